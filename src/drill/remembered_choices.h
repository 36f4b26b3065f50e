// Start-up's restoring of the learner's remembered choices from set.mdb into
// the drill: the library, the interval and the position.
#pragma once

#include "drill/drill_session.h"
#include "drill/drill_timer.h"
#include "drill/drill_view.h"

namespace lexmira {

// Restores each remembered choice whose text is not empty: the library text
// into the library box, and that library opened for real when it names one;
// the interval text into the interval box, and into `timer` when it is a
// whole number of 0 or more; the position found in the open library. Without
// a settings file nothing is restored. The drill stays stopped.
void RestoreRememberedChoices(DrillSession& session, DrillTimer& timer, DrillView& view);

}  // namespace lexmira
