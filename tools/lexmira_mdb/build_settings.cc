// lexmira-mdb build-settings OUT: an empty settings database.
#include "commands.h"
#include "data/error.h"
#include "data/settings_schema.h"

namespace lexmira_mdb {

int RunBuildSettings(const Args& args) {
  try {
    lexmira::CreateSettingsDatabase(args[0]);
  } catch (const lexmira::Error& error) {
    return Fail(error.what());
  }
  return 0;
}

}  // namespace lexmira_mdb
