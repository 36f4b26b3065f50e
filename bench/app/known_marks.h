// A set.mdb holding as many known marks as a learner's might after months of
// drilling, for the benchmarks that read or skip them.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace lexmira::bench {

// How many marks, and how many of them on the measured library's rows.
inline constexpr size_t kStoredMarks = 10000;
inline constexpr size_t kMarkedRows = 9000;

// Into the existing set.mdb at `settings`: the choice to skip known words
// and kStoredMarks marks, kMarkedRows of them on `ids` (the "id"s of
// library `library`, a catalogue name) from its second row on, the rest in
// another library. Returns false when they cannot be written.
bool WriteKnownMarks(const std::string& settings, std::string_view library,
                     const std::vector<std::string>& ids);

}  // namespace lexmira::bench
