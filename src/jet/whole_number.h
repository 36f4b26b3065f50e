// WholeNumber: a Byte, Integer or Long Integer field read as a number, for
// code that compares stored numbers and has no use for their text.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "jet/little_endian.h"
#include "jet/row_decoder.h"
#include "jet/status.h"
#include "jet/table_def.h"

namespace jet {

// Sets *value to the number `field` of `column` holds, nullopt for null.
// InvalidArgument for a column of another type; Corruption for a field too
// short for its type.
Status WholeNumber(const ColumnDef& column, const FieldBytes& field,
                   std::optional<int64_t>* value);

// The number a Byte, Integer or Long Integer column of `type` stores in
// `bytes` (as many as the type's size); other types read as Long Integer.
// Inline: scans read a number from every row they pass.
inline int64_t StoredNumber(ColumnType type, const uint8_t* bytes) {
  switch (type) {
    case ColumnType::kByte: return bytes[0];
    case ColumnType::kInteger: return static_cast<int16_t>(LoadU16(bytes));
    default: return static_cast<int32_t>(LoadU32(bytes));
  }
}

// The bytes a Byte, Integer or Long Integer column stores `value` as, in
// *stored (fixed_size() of them); false when the column's type cannot hold
// it, or holds no whole numbers. For scans that compare stored bytes.
bool StoredWholeNumber(const ColumnDef& column, int64_t value, std::vector<uint8_t>* stored);

}  // namespace jet
