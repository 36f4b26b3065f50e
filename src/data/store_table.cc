/*
 * Finds column positions in an engine table and reads the cursor's current row as optional text,
 * raising engine failures as store errors tagged with the component name. Callers look up an index
 * once with StoreColumnIndex, then read values by that index.
 */
#include "data/store_table.h"

#include "data/status_error.h"
#include "data/store_errors.h"
#include "jet/cursor.h"

namespace lexmira {

size_t StoreColumnIndex(std::string_view component, const jet::Table* table,
                        const std::string& column) {
  if (table == nullptr) ThrowFieldNotFound(component, column);
  const jet::TableDef& def = table->def();
  const jet::ColumnDef* found = def.FindColumn(column);
  if (found == nullptr) ThrowFieldNotFound(component, column);
  // FindColumn's result is taken as an element of def.columns, so its distance from the first
  // element is the column's index.
  return static_cast<size_t>(found - def.columns.data());
}

std::optional<std::string> ReadStoreValue(std::string_view component, jet::Cursor& cursor,
                                          size_t index) {
  bool is_null = false;
  std::string text;
  const jet::Status status = cursor.Value(index, &text, &is_null);
  if (!status.ok()) ThrowStoreStatus(component, status);
  if (is_null) return std::nullopt;
  return text;
}

void ReadStoreRow(std::string_view component, jet::Cursor& cursor, jet::RowValues* row) {
  // Element i is filled from column i, so *row must already be sized to the table's column count.
  for (size_t i = 0; i < row->size(); ++i) (*row)[i] = ReadStoreValue(component, cursor, i);
}

}  // namespace lexmira
