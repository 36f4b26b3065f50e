// WindowFace: the main window's controls as it opens, built from the layout
// table: the top bar, the display panel with its three fields, the status
// bar, the main menu and the pop-up menus, placed, coloured and lettered.
// TFmain builds itself with it and wires what it built; the start-up floor
// benchmark draws the very same face with nothing behind it.
#pragma once

#include <QString>
#include <string_view>
#include <vector>

#include "appearance/display_looks.h"

class QAction;
class QComboBox;
class QFrame;
class QLabel;
class QMainWindow;
class QMenu;
class QMenuBar;
class QPushButton;
class QStatusBar;

namespace lexmira {

// The controls, addressed by these names from every part of the window.
// A restyling command of the display; every menu entry that runs the same
// command does exactly the same.
enum class Restyle { kTextColor, kFont, kBackground, kAlign };
struct RestyleCommand {
  Restyle command;
  DisplayTarget target;
  Qt::Alignment alignment = {};
};
struct RestyleEntry {
  QAction* entry;
  RestyleCommand command;
};

struct WindowControls {
  QFrame* Panel2 = nullptr;  // the top bar
  QLabel* Label1 = nullptr;
  QComboBox* ComboBox1 = nullptr;  // library selector
  QLabel* Label2 = nullptr;
  QComboBox* ComboBox2 = nullptr;  // interval selector, milliseconds
  QPushButton* BStart = nullptr;
  QPushButton* BStop = nullptr;
  QFrame* Panel1 = nullptr;  // the display panel
  QLabel* LWord = nullptr;
  QLabel* Lmean = nullptr;
  QLabel* LClass = nullptr;
  QStatusBar* StatusBar1 = nullptr;

  // The main menu and the entries the window's code names; the pop-up menus
  // of the three fields and the panel. Every entry carries its name as its
  // object name.
  QMenuBar* MainMenu1 = nullptr;
  QAction* NClose = nullptr;
  QAction* N7 = nullptr;  // 播放 ▸ 开始
  QAction* NStop = nullptr;
  QAction* NKnown = nullptr;      // 播放 ▸ 标为熟词: checked while the shown word is known
  QAction* NSkipKnown = nullptr;  // 播放 ▸ 跳过熟词
  QAction* NAutoSpeak = nullptr;  // exactly one of the two speaking entries is checked
  QAction* NStopSpeak = nullptr;
  QAction* Nhelp = nullptr;
  QAction* NAbout = nullptr;
  QMenu* PopupMenu1 = nullptr;  // LWord's
  QMenu* PopupMenu2 = nullptr;  // Lmean's
  QMenu* PopupMenu3 = nullptr;  // LClass's
  QMenu* PopupMenu4 = nullptr;  // Panel1's
  // Every restyling entry of the main and pop-up menus, with its command.
  std::vector<RestyleEntry> restyling;
};

// The looks of the display fields and the panel as the window opens.
DisplayLooks InitialDisplayLooks();

// Builds the controls into `window` (its central widget, menu bar and status
// bar), the display area in `looks`, and sizes the window. Nothing is
// connected but the pop-up menus to their controls.
void BuildWindowFace(QMainWindow* window, const DisplayLooks& looks, WindowControls* controls);

// Puts the look of `target` on its control; a panel colour reaches every
// field that shows the panel through.
void ApplyLook(const WindowControls& controls, const DisplayLooks& looks, DisplayTarget target);

// Shows a text in a box without running its change handling. A text that is
// one of the box's items also becomes its current item, so the open list
// marks it.
void SetBoxText(QComboBox* box, const QString& text);

// Text of the system's own, given as UTF-8.
QString FromUtf8(std::string_view utf8);

}  // namespace lexmira
