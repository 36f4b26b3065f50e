/*
 * Sorts each id into one of three stores by its text alone. Plain decimal numbers in 0 … 2^20−1
 * become bits in dense_, other plain numbers go to sparse_, and every other id is kept as text in
 * texts_. Because PlainNumber decides the store, Insert, Erase and Contains always look in the
 * same place for a given id. size_ counts members across all three stores, so empty() needs no
 * scan.
 */
#include "data/id_set.h"

#include <charconv>
#include <optional>

namespace lexmira {
namespace {

// The number whose plain decimal text `id` is ("12", "-3"; not "012" or "+3").
std::optional<int64_t> PlainNumber(std::string_view id) {
  int64_t value = 0;
  const auto [end, error] = std::from_chars(id.data(), id.data() + id.size(), value);
  // from_chars rejects a leading "+" or space; text left after the digits, as in "12a", fails the
  // end check.
  if (error != std::errc() || end != id.data() + id.size()) return std::nullopt;
  char digits[24];  // room for any int64_t
  const std::string_view plain(digits, std::to_chars(digits, digits + sizeof digits, value).ptr -
                                           digits);
  // The round trip rejects non-canonical forms: "012" parses to 12, which prints as "12", and "-0"
  // prints as "0", so both stay text ids.
  if (plain != id) return std::nullopt;
  return value;
}

}  // namespace

void IdSet::Insert(std::string_view id) {
  bool added;
  if (const std::optional<int64_t> number = PlainNumber(id)) {
    added = SetNumber(*number, true);
  } else {
    added = texts_.emplace(id).second;
  }
  if (added) ++size_;
}

void IdSet::Erase(std::string_view id) {
  bool removed;
  if (const std::optional<int64_t> number = PlainNumber(id)) {
    removed = SetNumber(*number, false);
  } else {
    const auto found = texts_.find(id);
    removed = found != texts_.end();
    if (removed) texts_.erase(found);
  }
  if (removed) --size_;
}

bool IdSet::Contains(std::string_view id) const {
  if (const std::optional<int64_t> number = PlainNumber(id)) return ContainsNumber(*number);
  return texts_.find(id) != texts_.end();
}

bool IdSet::SetNumber(int64_t id, bool member) {
  // This early return makes the XOR below a pure set or a pure clear, and it leaves size_
  // unchanged for duplicate inserts and absent erases.
  if (ContainsNumber(id) == member) return false;
  if (id < 0 || static_cast<uint64_t>(id) >= kDenseLimit) {
    if (member) {
      sparse_.insert(id);
    } else {
      sparse_.erase(id);
    }
    return true;
  }
  const auto n = static_cast<uint64_t>(id);
  // Id 130 lands in word 2, bit 2. The vector grows to reach that word and is never shrunk when
  // bits are cleared.
  if (n / 64 >= dense_.size()) dense_.resize(n / 64 + 1);
  dense_[n / 64] ^= uint64_t{1} << (n % 64);
  return true;
}

}  // namespace lexmira
