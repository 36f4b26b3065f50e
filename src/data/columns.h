// The column names of the two databases, which the program reads and writes
// by name: the word tables of words.mdb and the tables of set.mdb.
#pragma once

namespace lexmira {

// Every word library table of words.mdb.
namespace word_column {
inline constexpr char kId[] = "id";        // the row's key, remembered as the position
inline constexpr char kWord[] = "word";    // the English headword
inline constexpr char kMeaning[] = "mean"; // the enciphered meaning
inline constexpr char kClass[] = "class";  // a short classification text
}  // namespace word_column

// The table of set.mdb that holds the remembered choices.
inline constexpr char kSettingsTable[] = "main";

// Table "main" of set.mdb: one row of remembered choices, all text.
namespace setting_column {
inline constexpr char kLibrary[] = "class";  // the chosen library's catalogue name
inline constexpr char kInterval[] = "time";  // the interval box's trimmed text
inline constexpr char kPosition[] = "id";    // the shown word row's "id"
}  // namespace setting_column

// The tables of set.mdb that hold the known-word marks and the choice to
// skip them.
inline constexpr char kKnownWordsTable[] = "known";
inline constexpr char kSkipKnownTable[] = "knownskip";

// Table "known" of set.mdb: one row per word marked as known, all text.
namespace known_column {
inline constexpr char kLibrary[] = "class";  // the library's catalogue name
inline constexpr char kId[] = "id";          // the word row's "id"
}  // namespace known_column

// Table "knownskip" of set.mdb: one row, whether the drill skips known words.
namespace known_choice_column {
inline constexpr char kSkip[] = "skip";  // "1" when it does, else "0"
}  // namespace known_choice_column

}  // namespace lexmira
