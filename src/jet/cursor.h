// Cursor: walks a table's live rows forward and reads their values as text;
// it can also skip ahead to a row by a number key.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "jet/status.h"
#include "jet/table.h"

namespace jet {

class Cursor {
 public:
  virtual ~Cursor() = default;

  // Moves to the next live row, skipping deleted ones and following moved
  // ones. Returns false at the end or on error; status() tells which.
  virtual bool Next() = 0;
  virtual const Status& status() const = 0;

  // Valid after Next() or a seek returned true.
  virtual RowId row_id() const = 0;
  // The current row's value of column `index` (TableDef::columns order) as
  // text: UTF-8 for text, decimal for numbers; *is_null tells null apart from
  // empty text (both give "").
  virtual Status Value(size_t index, std::string* text, bool* is_null) = 0;

  // Moves to the next live row whose whole-number column `index` holds
  // `wanted`, as repeated Next() would, but reading nothing of the rows it
  // passes over besides that column. Returns false at the end or on error;
  // status() tells which. For finding a row by a number key.
  virtual bool SeekNumber(size_t index, int64_t wanted) = 0;

  // Like SeekNumber, but stops on the next live row whose whole-number
  // column `index` holds a value `wanted` accepts (nullopt for null); while
  // `wanted` runs, row_id() is the row it is asked about. For passing over
  // rows by a set of number keys.
  using NumberTest = std::function<bool(std::optional<int64_t> value)>;
  virtual bool SeekNumberWhere(size_t index, const NumberTest& wanted) = 0;
};

}  // namespace jet
