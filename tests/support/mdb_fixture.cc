/*
 * Builds a test database by creating the file and then each fixture table in turn, inserting its
 * rows. Everything stops at the first failing status, and that status is returned. CreateDatabase
 * turns such a failure into a fatal assertion.
 */
#include "mdb_fixture.h"

#include <gtest/gtest.h>

#include <memory>

namespace test_support {

jet::Status WriteDatabase(const std::string& path, const std::vector<TableFixture>& tables) {
  std::unique_ptr<jet::Database> db;
  jet::Status status = jet::Database::Create(path, &db);
  // The status check in the loop condition ends the loop after any failure. The continue below
  // skips opening a table that has no rows.
  for (auto table = tables.begin(); status.ok() && table != tables.end(); ++table) {
    status = db->CreateTable(table->name, table->columns);
    if (!status.ok() || table->rows.empty()) continue;
    std::unique_ptr<jet::Table> open;
    status = db->OpenTable(table->name, &open);
    if (status.ok()) status = open->Insert(table->rows);
  }
  return status;
}

void CreateDatabase(const std::string& path, const std::vector<TableFixture>& tables) {
  const jet::Status status = WriteDatabase(path, tables);
  // ASSERT_TRUE returns only from this helper, so a calling test goes on unless it checks for a
  // fatal failure itself.
  ASSERT_TRUE(status.ok()) << status.message();
}

}  // namespace test_support
