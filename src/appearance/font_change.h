// What the font dialog is shown and what of its answer reaches a field. A
// field's font names its faces in order of preference at a pixel size; the
// dialog knows one face at a point size. So the dialog opens on the face the
// field is really drawn in, and only what the learner changed there is
// applied: confirming without a change leaves the field as it was.
#pragma once

#include <QFont>

namespace lexmira {

// The face `font` is drawn in, its size in points, its style (by the face's
// own style name), weight and slant.
QFont DialogFontOf(const QFont& font);

// `font` with each of face, size, weight, slant, underline and strike-out
// taken from `chosen` where it differs from `offered` (the dialog's own
// reading of the font it was opened on).
QFont WithChosenChanges(const QFont& font, const QFont& offered, const QFont& chosen);

}  // namespace lexmira
