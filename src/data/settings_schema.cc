/*
 * Creates a fresh set.mdb. It refuses a path where anything already stands, builds table "main"
 * with three 255-character text columns in a partial file, and leaves BuildFileIntoPlace to move
 * that file to `path`.
 */
#include "data/settings_schema.h"

#include <sys/stat.h>

#include <memory>
#include <vector>

#include "data/columns.h"
#include "data/error.h"
#include "data/status_error.h"
#include "jet/database.h"
#include "jet/file_replace.h"

namespace lexmira {

namespace {

constexpr const char* kColumns[] = {setting_column::kLibrary, setting_column::kInterval,
                                     setting_column::kPosition};
constexpr uint16_t kSettingLength = 255;

}  // namespace

void CreateSettingsDatabase(const std::string& path) {
  struct stat info;
  // Any folder, file or link whose target exists makes stat succeed, so creation is refused.
  if (::stat(path.c_str(), &info) == 0) throw Error(path + ": file already exists");
  std::vector<jet::ColumnSpec> columns;
  for (const char* name : kColumns) {
    columns.push_back({name, jet::ColumnType::kText, kSettingLength});
  }
  // The callback receives the partial file's path. CreateTable runs only if the database was
  // created, and the first failing status is returned.
  ThrowIfFailed(jet::BuildFileIntoPlace(path, jet::Existing::kKeep, [&](const std::string& partial) {
    std::unique_ptr<jet::Database> db;
    jet::Status s = jet::Database::Create(partial, &db);
    if (s.ok()) s = db->CreateTable(kSettingsTable, columns);
    return s;
  }));
}

}  // namespace lexmira
