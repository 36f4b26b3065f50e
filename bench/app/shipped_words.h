// What the window benchmarks measure over: a program folder holding a copy
// of the built words.mdb, and the "id"s of a shipped library.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "data/library_catalog.h"
#include "scratch_dir.h"

namespace lexmira::bench {

// 托福词汇, the largest shipped library: the one whose rows take longest to
// pass.
inline constexpr const LibraryEntry& kLargestLibrary = kLibraryCatalog.back();

class ShippedProgramDir {
 public:
  // A scratch folder with the built words.mdb copied in; ends the benchmark
  // program with a message when it cannot be made, as nothing can be
  // measured then.
  ShippedProgramDir();

  const std::string& path() const { return dir_.path(); }
  std::string File(const std::string& name) const { return dir_.File(name); }
  std::string words() const { return File("words.mdb"); }

 private:
  test_support::ScratchDir dir_;
};

// Every "id" of the library in table `table` of `words_mdb`, in table order.
std::vector<std::string> LibraryIds(const std::string& words_mdb, std::string_view table);

}  // namespace lexmira::bench
