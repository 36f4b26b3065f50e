/*
 * Builds the Chinese texts shown to the learner when words.mdb or set.mdb cannot be used, read or
 * written. Each public function joins the file's path, the store's reason and a closing hint. The
 * file-local helpers supply the shared pieces: WhyNotAFile finishes a sentence that starts with
 * the path, WhatColumnRemembers names a settings column for the learner, and DamagedSettingsKept
 * holds the common text for a damaged set.mdb left in place. Texts that leave choices unremembered
 * end with kChoicesNotRemembered from the header, while a failed write ends with the local
 * kChangesNotRemembered instead.
 */
#include "drill/store_messages.h"

#include "data/columns.h"
#include "data/store_errors.h"
#include "data/settings_store.h"

namespace lexmira::store_messages {

namespace {

// Closing hint appended by SettingsFileUnusable (except for a dangling link), by
// DamagedSettingsKept and by SettingsColumnsMissing.
constexpr char kRemakeSettings[] = "删除或改名这个文件后，Lexmira 下次启动时会新建一个设置文件。";
constexpr char kChangesNotRemembered[] = "\n在能够写入之前，所做的更改将不会被记住。";

// Why `state` is no file to open, as the rest of a sentence that begins
// with the file's name.
std::string WhyNotAFile(const PathState& state) {
  // Only kDanglingLink, kNotAFile and kUnreachable use state.detail; kRegularFile, and any kind
  // outside the listed cases, reach the generic text after the switch.
  switch (state.kind) {
    case PathState::kDanglingLink:
      return "是一个符号链接，但它指向的“" + state.detail + "”不存在";
    case PathState::kLinkLoop:
      return "是一个符号链接，但链接绕成了一个圈，找不到真正的文件";
    case PathState::kNotAFile:
      return "不是普通文件，而是一个" + state.detail;
    case PathState::kMissing:
      return "不存在";
    case PathState::kUnreachable:
      return "无法访问（" + state.detail + "）";
    case PathState::kRegularFile:
      break;
  }
  return "是一个文件";
}

// What a settings column remembers, for the learner.
std::string WhatColumnRemembers(const std::string& column) {
  if (column == setting_column::kLibrary) return "所选的词库";
  if (column == setting_column::kInterval) return "时间间隔";
  if (column == setting_column::kPosition) return "学习位置";
  return "“" + column + "”";
}

// set.mdb could not be read and was left where it is (`problem`: why it
// could not be set aside).
std::string DamagedSettingsKept(const std::string& path, const std::string& reason,
                                const std::string& problem) {
  return "设置文件“" + path + "”已损坏，无法读取（" + reason + "）。\n它没有被改动：" + problem + "。" +
         kChoicesNotRemembered + "\n" + kRemakeSettings;
}

}  // namespace

std::string WordsFileUnusable(const std::string& path, const PathState& state) {
  // A missing file gets its own text without the replacement hint; every other kind goes through
  // WhyNotAFile.
  if (state.kind == PathState::kMissing) {
    return "找不到词库文件“" + path + "”：文件不存在。没有单词可以显示。";
  }
  return "无法打开词库文件“" + path + "”：它" + WhyNotAFile(state) +
         "。没有单词可以显示。请把它换成真正的词库文件 words.mdb。";
}

std::string WordsFileNotOpened(const std::string& path, const std::string& reason) {
  return "无法打开词库文件“" + path + "”：" + reason;
}

std::string SettingsFileUnusable(const std::string& path, const PathState& state) {
  std::string text = "无法使用设置文件“" + path + "”：它" + WhyNotAFile(state) +
                     "，既不能读取，也不能在那里新建设置文件。" + kChoicesNotRemembered;
  // A dangling link gets advice to repoint or delete the link; every other kind gets the usual
  // hint that deleting or renaming the file lets Lexmira make a new one.
  if (state.kind == PathState::kDanglingLink) {
    return text + "\n请让这个链接指向一个存在的设置文件，或者删除它（Lexmira 下次启动时会新建设置文件）。";
  }
  return text + "\n" + kRemakeSettings;
}

std::string SettingsFileNotOpened(const std::string& path, bool existed,
                                  const std::string& reason) {
  // `existed` picks between the open and the create wording; both end with kChoicesNotRemembered.
  const std::string problem = existed ? "无法打开设置文件“" : "无法创建设置文件“";
  return problem + path + "”：" + reason + kChoicesNotRemembered;
}

std::string SettingsFileReadOnly(const std::string& path) {
  return "设置文件“" + path + "”是只读的。" + kChoicesNotRemembered;
}

std::string SettingNotWritten(const std::string& path, const std::string& reason) {
  return "无法写入设置文件“" + path + "”：" + reason + kChangesNotRemembered;
}

std::string DamagedSettingsSetAside(const std::string& path, const std::string& reason,
                                    const std::string& aside) {
  return "设置文件“" + path + "”已损坏，无法读取（" + reason + "）。\n原来的文件没有被改动，已改名保存为“" +
         aside +
         "”；Lexmira 新建了一个设置文件，以前记住的词库、时间间隔和学习位置已丢失，从现在起会重新记住。";
}

std::string DamagedSettingsNotReplaced(const std::string& path, const std::string& reason,
                                       const std::string& aside, const std::string& problem) {
  // Extends the set-aside text, so the learner first reads that the damaged file was renamed and
  // then that no new one could be made.
  return DamagedSettingsSetAside(path, reason, aside) + "\n但无法新建设置文件（" + problem + "）。" +
         kChoicesNotRemembered;
}

std::string DamagedSettingsKeptReadOnly(const std::string& path, const std::string& reason) {
  return DamagedSettingsKept(path, reason, "这个文件是只读的");
}

std::string DamagedSettingsKeptNotRenamed(const std::string& path, const std::string& reason,
                                          const std::string& problem) {
  return DamagedSettingsKept(path, reason, "无法把它改名保存（" + problem + "）");
}

std::string KnownMarksNotRead(const std::string& reason) {
  return reason + "\n熟词标记无法读取，本次标记的熟词将不会被记住。";
}

std::string SettingsColumnsMissing(const std::string& path,
                                   const std::vector<std::string>& columns) {
  std::string names, remembered, errors;
  for (size_t i = 0; i < columns.size(); ++i) {
    // Three lists are built side by side: names quoted and joined by 、, descriptions joined by 、
    // except for 和 before the last one, and the store's error texts joined by "; ". For columns
    // {A, B, C} the descriptions come out as A、B和C; two columns use only 和, and a single column
    // gets no separator.
    const char* separator = i == 0 ? "" : (i + 1 == columns.size() ? "和" : "、");
    names += (i == 0 ? "“" : std::string("、“")) + columns[i] + "”";
    remembered += separator + WhatColumnRemembers(columns[i]);
    errors += (i == 0 ? "" : "; ") + FieldNotFoundText(SettingsStore::kComponentName, columns[i]);
  }
  return "设置文件“" + path + "”的“" + std::string(SettingsStore::kTableName) + "”表缺少" + names +
         "列（" + errors + "），" + remembered + "将不会被记住。\n" + kRemakeSettings;
}

}  // namespace lexmira::store_messages
