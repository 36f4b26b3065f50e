#include "app/dialog_choosers.h"

#include <QColorDialog>
#include <QFontDialog>

#include "app/answered_box.h"

namespace lexmira {

std::optional<QColor> StandardColorDialog::ChooseColor(const QColor& initial) {
  QColorDialog dialog(initial, parent_);
  WaitForAnswer(dialog);
  if (dialog.result() != QDialog::Accepted) return std::nullopt;
  return dialog.selectedColor();
}

// No lower or upper size limit is set on the dialog.
std::optional<TextFont> StandardFontDialog::ChooseFont(const TextFont& initial) {
  QFontDialog dialog(initial.font, parent_);
  WaitForAnswer(dialog);
  if (dialog.result() != QDialog::Accepted) return std::nullopt;
  return TextFont{dialog.selectedFont(), initial.color};
}

}  // namespace lexmira
