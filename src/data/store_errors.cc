/*
 * Formats the stores' shared error texts as "<component>: <message>" and throws them as Error.
 * FieldNotFoundText is exposed apart from its thrower, so callers can build the text without
 * throwing.
 */
#include "data/store_errors.h"

#include <string>

#include "data/error.h"

namespace lexmira {

namespace {

std::string StoreErrorText(std::string_view component, std::string_view message) {
  std::string text(component);
  text += ": ";
  text += message;
  return text;
}

}  // namespace

void ThrowStoreError(std::string_view component, std::string_view message) {
  throw Error(StoreErrorText(component, message));
}

// For example, "ADOTable2" and "time" give "ADOTable2: Field 'time' not found".
std::string FieldNotFoundText(std::string_view component, std::string_view column) {
  std::string message = "Field '";
  message += column;
  message += "' not found";
  return StoreErrorText(component, message);
}

void ThrowFieldNotFound(std::string_view component, std::string_view column) {
  throw Error(FieldNotFoundText(component, column));
}

}  // namespace lexmira
