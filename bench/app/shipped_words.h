// What the window benchmarks measure over: a program folder holding a copy
// of the built words.mdb, and the "id"s of a shipped library.
#pragma once

#include <string>
#include <vector>

#include "scratch_dir.h"

namespace lexmira::bench {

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
std::vector<std::string> LibraryIds(const std::string& words_mdb, const char* table);

}  // namespace lexmira::bench
