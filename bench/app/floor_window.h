// FloorWindow: Lexmira's window as it first paints, built by the window's own
// face code and showing given texts, with no database and no voice behind
// it. It is the floor that Lexmira's start-up is measured against: whatever
// Lexmira costs beyond it is the cost of the program, not of its face.
#pragma once

#include <QMainWindow>
#include <optional>
#include <string>

#include "app/window_face.h"
#include "appearance/display_looks.h"

namespace lexmira::bench {

// What the window shows at start-up (UTF-8). The box texts are those the
// settings row restores; nullopt leaves the box as the window opens.
struct FloorTexts {
  std::string word;
  std::string meaning;
  std::string word_class;
  std::optional<std::string> library;
  std::optional<std::string> interval;
};

class FloorWindow : public QMainWindow, public WindowControls {
 public:
  explicit FloorWindow(const FloorTexts& texts);

 private:
  DisplayLooks looks_;
};

}  // namespace lexmira::bench
