// Small .mdb files for tests, written with the engine: each table with its
// columns and rows, in the order given.
#pragma once

#include <string>
#include <vector>

#include "jet/database.h"
#include "jet/status.h"
#include "jet/table.h"

namespace test_support {

struct TableFixture {
  std::string name;
  std::vector<jet::ColumnSpec> columns;
  std::vector<jet::RowValues> rows;
};

inline jet::ColumnSpec Text(const std::string& name) { return {name, jet::ColumnType::kText}; }
inline jet::ColumnSpec Number(const std::string& name) {
  return {name, jet::ColumnType::kLongInteger};
}

// Creates the file at `path`, which must not exist, with `tables`.
jet::Status WriteDatabase(const std::string& path, const std::vector<TableFixture>& tables);

// WriteDatabase, failing the running test when it cannot.
void CreateDatabase(const std::string& path, const std::vector<TableFixture>& tables);

}  // namespace test_support
