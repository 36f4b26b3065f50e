// The engine's failures raised as the data layer's errors: the one place a
// jet::Status becomes an Error, so that nothing above this layer sees one.
#pragma once

#include <string_view>

#include "jet/status.h"

namespace lexmira {

// Throws `status`'s message: a DamagedFileError when the status says the
// file's bytes are damaged, else an Error. `status` must not be ok.
[[noreturn]] void ThrowStatus(const jet::Status& status);

// The same with "<component>: " in front of the message.
[[noreturn]] void ThrowStoreStatus(std::string_view component, const jet::Status& status);

// Throws as ThrowStatus when `status` is not ok.
inline void ThrowIfFailed(const jet::Status& status) {
  if (!status.ok()) ThrowStatus(status);
}

}  // namespace lexmira
