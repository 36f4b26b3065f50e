#include "appearance/font_change.h"

#include <QFontInfo>
#include <QStringList>

namespace lexmira {

QFont DialogFontOf(const QFont& font) {
  const QFontInfo drawn(font);
  QFont shown(drawn.family());
  shown.setPointSizeF(drawn.pointSizeF());
  shown.setWeight(static_cast<QFont::Weight>(drawn.weight()));
  shown.setItalic(drawn.italic());
  // The dialog picks its style by name, and names it in the interface's
  // language unless told the face's own name: a bold font would open on the
  // first style listed. A face without a bold style of its own (drawn bold
  // by emboldening) opens on the style it has.
  shown.setStyleName(drawn.styleName());
  shown.setUnderline(font.underline());
  shown.setStrikeOut(font.strikeOut());
  return shown;
}

QFont WithChosenChanges(const QFont& font, const QFont& offered, const QFont& chosen) {
  QFont changed = font;
  if (chosen.family() != offered.family()) changed.setFamilies(QStringList{chosen.family()});
  if (chosen.pointSizeF() != offered.pointSizeF()) changed.setPointSizeF(chosen.pointSizeF());
  if (chosen.weight() != offered.weight()) changed.setWeight(chosen.weight());
  if (chosen.italic() != offered.italic()) changed.setItalic(chosen.italic());
  if (chosen.underline() != offered.underline()) changed.setUnderline(chosen.underline());
  if (chosen.strikeOut() != offered.strikeOut()) changed.setStrikeOut(chosen.strikeOut());
  return changed;
}

}  // namespace lexmira
