#include "app/dialog_choosers.h"

#include <QColorDialog>
#include <QFontDialog>

#include "app/answered_box.h"
#include "appearance/font_change.h"

namespace lexmira {

std::optional<QColor> StandardColorDialog::ChooseColor(const QColor& initial) {
  QColorDialog dialog(initial, parent_);
  WaitForAnswer(dialog);
  if (dialog.result() != QDialog::Accepted) return std::nullopt;
  return dialog.selectedColor();
}

// No lower or upper size limit is set on the dialog. What the dialog makes
// of the font it opens on (a style it lacks, a rounded size) is no change of
// the learner's, so it is compared with what the dialog then shows.
std::optional<TextFont> StandardFontDialog::ChooseFont(const TextFont& initial) {
  QFontDialog dialog(DialogFontOf(initial.font), parent_);
  const QFont offered = dialog.currentFont();
  WaitForAnswer(dialog);
  if (dialog.result() != QDialog::Accepted) return std::nullopt;
  return TextFont{WithChosenChanges(initial.font, offered, dialog.selectedFont()), initial.color};
}

}  // namespace lexmira
