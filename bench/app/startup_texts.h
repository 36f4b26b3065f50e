// The texts Lexmira's start-up leaves on its window for a program folder: the
// start-up sequence's own data steps (both stores opened, the remembered
// choices restored, the remembered row shown) run against a recording view,
// so that the floor window can show exactly what Lexmira shows.
#pragma once

#include "data/database_locations.h"
#include "floor_window.h"

namespace lexmira::bench {

// Throws what the data steps throw; a problem the window would show in a box
// is thrown as std::runtime_error, since the floor must not differ.
FloorTexts StartupTexts(const DatabaseLocations& databases);

}  // namespace lexmira::bench
