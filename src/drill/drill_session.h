// DrillSession: the two stores of a run. It opens words.mdb and set.mdb,
// shows the current row, saves each choice, and remembers the position when
// the window closes. What start-up restores from set.mdb is
// RestoreRememberedChoices's (remembered_choices.h).
#pragma once

#include <functional>
#include <string>

#include "data/error.h"
#include "data/message_sink.h"
#include "data/settings_store.h"
#include "data/word_store.h"
#include "drill/drill_view.h"

namespace lexmira {

// A choice that could not be written to the settings file; its text names
// the file and the reason, and says that changes are not remembered.
class SettingNotSaved : public Error {
 public:
  using Error::Error;
};

class DrillSession {
 public:
  // The library start-up opens, whatever library is remembered.
  static constexpr char kFirstLibraryTable[] = "0";

  // `view` and `messages` must outlive the session.
  DrillSession(DrillView& view, MessageSink& messages);
  DrillSession(const DrillSession&) = delete;
  DrillSession& operator=(const DrillSession&) = delete;

  // Opens the word database at `path` (a native path) on its first library.
  // A missing or unreadable file, or something that is no file (a broken
  // link, a pipe), throws Error with the text to show the learner (naming
  // the file and the reason) and leaves the word table closed; the session
  // goes on without words, so the window opens without one instead of
  // failing on every later read.
  void OpenWords(const std::string& path);

  // Opens the settings database at `path`, creating it empty (and its
  // folder) when it does not exist; an existing file is never written over.
  // A damaged one is renamed aside (see SetAsideDamagedFile) and a fresh one
  // made. A read-only file still gives its remembered choices. When the
  // file is read-only, was set aside, lacks a column, or can be neither
  // opened nor created, throws Error with the text to show the learner once;
  // the session goes on, the choices concerned are not remembered, and
  // saving them does nothing.
  void OpenSettings(const std::string& path);

  // Shows the current row with its word as stored (start-up does not trim).
  void ShowCurrentRow();

  // Writes `text` into the settings row's `column`, unless choices (or this
  // one) are not remembered (see OpenSettings). A failed write throws
  // SettingNotSaved once; later ones pass in silence until a write succeeds
  // again, so that a pace typed key by key raises one box, not one per key.
  void SaveSetting(const char* column, const std::string& text);
  // Runs `write`, a write to the settings file, with the same telling: its
  // Error becomes SettingNotSaved, thrown only while none has been since the
  // last write that worked.
  void Save(const std::function<void()>& write);

  // Remembers the shown row's "id" as the position; with no word table open,
  // or no row in it, there is no position, and the remembered one stays.
  void RememberPosition();

  // Whether the remembered choices could be read, and whether new ones are
  // written.
  bool settings_available() const { return settings_.IsOpen(); }
  bool remembers_choices() const { return settings_.IsOpen() && !settings_.read_only(); }
  WordStore& words() { return words_; }
  const WordStore& words() const { return words_; }
  const SettingsStore& settings() const { return settings_; }

 private:
  // Creates an empty set.mdb and its folders; throws Error.
  void CreateSettings(const std::string& path);
  // Sets the damaged file aside and opens a fresh one; throws Error with
  // what to tell, which is never nothing.
  [[noreturn]] void ReplaceDamagedSettings(const std::string& path, const std::string& reason);

  DrillView& view_;
  MessageSink& messages_;
  WordStore words_;         // ADOTable1
  SettingsStore settings_;  // ADOTable2
  std::string settings_path_;
  bool save_failure_told_ = false;
};

}  // namespace lexmira
