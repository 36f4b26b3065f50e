// TextHash: hashes std::string keys so that a set or map of them can be
// searched with a std::string_view, without making a string of it first.
#pragma once

#include <cstddef>
#include <functional>
#include <string_view>

namespace lexmira {

struct TextHash {
  using is_transparent = void;
  size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
};

}  // namespace lexmira
