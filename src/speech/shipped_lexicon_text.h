// The text of data/pronunciation/lexicon.txt, built into the program so that
// the voice never depends on finding a file at run time.
#pragma once

#include <string_view>

namespace lexmira {

extern const std::string_view kShippedLexiconText;

}  // namespace lexmira
