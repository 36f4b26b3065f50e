// Boxes and dialogs that wait for the learner's answer without trapping them.
#pragma once

class QDialog;

namespace lexmira {

// Shows `dialog` and returns once it is answered (or closed). Until then the
// learner's clicks and keys reach only it, or a box opened over it, and a
// click elsewhere brings it to the front, as with a modal dialog. Unlike Qt's
// modal dialogs it leaves the windows beneath able to receive the window
// system's close request, which Qt would drop: closing the window closes the
// dialog, so the learner can always end the program.
void WaitForAnswer(QDialog& dialog);

}  // namespace lexmira
