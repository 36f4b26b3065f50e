// StoredRow: one row of a store's table as the store holds it: a value per
// column in column order, each text or null. It is the engine's own row
// (store_table.h checks that), named here so that the stores' headers need
// none of the engine's.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace lexmira {

using StoredRow = std::vector<std::optional<std::string>>;

}  // namespace lexmira
