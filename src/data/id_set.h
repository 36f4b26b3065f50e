// IdSet: a set of word-row ids, as the text Field reads. Ids that are whole
// numbers in their plain decimal form are also kept as numbers, so a scan
// over a number "id" column asks without making text of each row's id and
// without chasing hash-table nodes.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "data/text_hash.h"

namespace lexmira {

class IdSet {
 public:
  void Insert(std::string_view id);
  void Erase(std::string_view id);
  bool empty() const { return size_ == 0; }

  bool Contains(std::string_view id) const;
  // Whether the decimal text of `id` is in the set.
  bool ContainsNumber(int64_t id) const {
    if (id >= 0 && static_cast<uint64_t>(id) < kDenseLimit) {
      const auto n = static_cast<uint64_t>(id);
      return n / 64 < dense_.size() && (dense_[n / 64] >> (n % 64) & 1) != 0;
    }
    return sparse_.count(id) != 0;
  }

 private:
  // Ids below this are bits (at most 128 KiB); word ids are row counts.
  static constexpr uint64_t kDenseLimit = uint64_t{1} << 20;
  // Sets or clears number `id`; false when it was already so.
  bool SetNumber(int64_t id, bool member);

  std::vector<uint64_t> dense_;
  std::unordered_set<int64_t> sparse_;
  std::unordered_set<std::string, TextHash, std::equal_to<>> texts_;  // the other ids
  size_t size_ = 0;
};

}  // namespace lexmira
