// A set.mdb holding as many known marks as a learner's might after months of
// drilling, for the benchmarks that read or skip them.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace lexmira::bench {

// Into the existing set.mdb at `settings`: the choice to skip known words
// and `total` marks, the first `marked` of them on `ids` (the "id"s of
// library `library`, a catalogue name) from its second row on, the rest in
// another library. Returns false when they cannot be written.
bool WriteKnownMarks(const std::string& settings, const std::string& library,
                     const std::vector<std::string>& ids, size_t marked, size_t total);

}  // namespace lexmira::bench
