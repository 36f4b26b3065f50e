// What screen readers are told beyond Qt's own accessibility: menu entries
// with a check mark say they are checkable, and an open pop-up menu is found
// in the tree under the control it belongs to (a pop-up window is no child
// of anything in Qt's tree otherwise).
#pragma once

namespace lexmira {

// Installs the interfaces above for every window of the application. Call
// once, before the first window is created.
void InstallAccessibility();

}  // namespace lexmira
