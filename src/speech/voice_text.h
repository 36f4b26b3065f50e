// The clean-up a text goes through before the voice reads it. Flite reads
// only ASCII well: it splits an accented letter into bytes and spells out
// words its rules cannot say, so a word like "cliché" or "thousandth" comes
// out as noise. Here such a text becomes one Flite says the way a dictionary
// does; real initialisms (TV, DNA) are left to be spelled.
#pragma once

#include <string>
#include <string_view>

namespace lexmira {

// `text` (UTF-8) with accented Latin letters folded to their plain letters,
// typographic quotes and dashes made ASCII, any other non-ASCII character
// made a space, and the words Flite would misread respelled.
std::string CleanUpForVoice(std::string_view text);

}  // namespace lexmira
