/*
 * Gives the bytes each fixed-size column type takes in a row's fixed area, sorts types into
 * whole-number and long-value kinds, and finds a table's column by name.
 */
#include "jet/table_def.h"

#include "jet/name_fold.h"

namespace jet {

std::optional<uint16_t> FixedTypeSize(ColumnType type) {
  switch (type) {
    case ColumnType::kBoolean: return 0;
    case ColumnType::kByte: return 1;
    case ColumnType::kInteger: return 2;
    case ColumnType::kLongInteger:
    case ColumnType::kSingle: return 4;
    case ColumnType::kCurrency:
    case ColumnType::kDouble:
    case ColumnType::kDateTime: return 8;
    case ColumnType::kGuid: return 16;
    case ColumnType::kDecimal: return 17;
    default: return std::nullopt;
  }
}

bool IsWholeNumberType(ColumnType type) {
  return type == ColumnType::kByte || type == ColumnType::kInteger ||
         type == ColumnType::kLongInteger;
}

bool IsLongValueType(ColumnType type) {
  return type == ColumnType::kMemo || type == ColumnType::kOle;
}

// Walks the columns in order and returns the first one NamesEqual matches, so with two matching
// names the earlier one wins; nullptr when no column matches.
const ColumnDef* TableDef::FindColumn(const std::string& name) const {
  for (const ColumnDef& column : columns) {
    if (NamesEqual(column.name, name)) return &column;
  }
  return nullptr;
}

}  // namespace jet
