/*
 * Turns a failed jet::Status into an exception: kCorruption becomes a DamagedFileError and every
 * other code a plain Error, both carrying the status's message.
 */
#include "data/status_error.h"

#include <string>

#include "data/error.h"

namespace lexmira {

void ThrowStatus(const jet::Status& status) {
  if (status.code() == jet::Status::Code::kCorruption) throw DamagedFileError(status.message());
  throw Error(status.message());
}

void ThrowStoreStatus(std::string_view component, const jet::Status& status) {
  ThrowStatus(status.WithContext(std::string(component)));
}

}  // namespace lexmira
