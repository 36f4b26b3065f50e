// The error texts the two stores share, each raised with the store's
// component name in front ("ADOTable1: Field 'word' not found").
#pragma once

#include <string>
#include <string_view>

#include "jet/status.h"

namespace lexmira {

inline constexpr std::string_view kClosedDatasetMessage =
    "Cannot perform this operation on a closed dataset";

// Throws Error "<component>: <message>".
[[noreturn]] void ThrowStoreError(std::string_view component, std::string_view message);

// Throws "<component>: <status message>": a DamagedFileError when the
// status says the file's bytes are damaged, else an Error.
[[noreturn]] void ThrowStoreStatus(std::string_view component, const jet::Status& status);

// "<component>: Field '<column>' not found".
std::string FieldNotFoundText(std::string_view component, std::string_view column);

// Throws Error FieldNotFoundText(component, column).
[[noreturn]] void ThrowFieldNotFound(std::string_view component, std::string_view column);

}  // namespace lexmira
