/*
 * Reads a Byte, Integer or Long Integer field as a signed 64-bit number, and turns a number back
 * into the bytes such a column stores, so scans can compare either numbers or raw bytes.
 * WholeNumber checks the column's type and the field's length before StoredNumber decodes, and
 * StoredWholeNumber checks the range before it encodes.
 */
#include "jet/whole_number.h"

#include <cstdint>
#include <string>

namespace jet {

Status WholeNumber(const ColumnDef& column, const FieldBytes& field,
                   std::optional<int64_t>* value) {
  if (!IsWholeNumberType(column.type)) {
    return Status::InvalidArgument("column \"" + column.name + "\" does not hold whole numbers");
  }
  // Cleared first, so a null field or a field that is too short leaves nullopt rather than a value
  // from an earlier call.
  value->reset();
  if (field.is_null) return Status::OK();
  if (field.size < column.fixed_size()) {
    return Status::Corruption("column \"" + column.name + "\" holds " + std::to_string(field.size) +
                              " bytes, too few for its type");
  }
  *value = StoredNumber(column.type, field.data);
  return Status::OK();
}

bool StoredWholeNumber(const ColumnDef& column, int64_t value, std::vector<uint8_t>* stored) {
  int64_t low, high;
  switch (column.type) {
    case ColumnType::kByte: low = 0, high = UINT8_MAX; break;
    case ColumnType::kInteger: low = INT16_MIN, high = INT16_MAX; break;
    case ColumnType::kLongInteger: low = INT32_MIN, high = INT32_MAX; break;
    default: return false;
  }
  if (value < low || value > high) return false;
  // Two's complement, least significant byte first, as the types store them.
  const auto bits = static_cast<uint64_t>(value);
  stored->resize(column.fixed_size());
  // For example, -2 in a two-byte Integer has bits ending in ...FE, so it is stored as FE FF;
  // higher bytes of the 64-bit value are dropped.
  for (size_t i = 0; i < stored->size(); ++i) (*stored)[i] = static_cast<uint8_t>(bits >> (8 * i));
  return true;
}

}  // namespace jet
