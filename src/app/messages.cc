#include "app/messages.h"

#include <QMessageBox>
#include <QString>
#include <exception>

#include "app/answered_box.h"

namespace lexmira {
namespace {

// Data and typed text reach the boxes, so nothing in them is read as markup.
void ShowBox(QMessageBox::Icon icon, const std::string& text) {
  QMessageBox box(icon, QString::fromUtf8(kApplicationTitle), QString::fromStdString(text),
                  QMessageBox::Ok);
  box.setTextFormat(Qt::PlainText);
  WaitForAnswer(box);
}

}  // namespace

void DialogMessages::ShowMessage(const std::string& text) { ShowBox(QMessageBox::NoIcon, text); }

void DialogMessages::ShowError(const std::string& text) { ShowBox(QMessageBox::Critical, text); }

std::string ErrorBoxText(const std::string& error_text) {
  if (!error_text.empty() && static_cast<unsigned char>(error_text.back()) > '.') {
    return error_text + '.';
  }
  return error_text;
}

bool RunHandler(Messages& messages, const std::function<void()>& handler) {
  try {
    handler();
    return true;
  } catch (const std::exception& error) {
    // lexmira::Error and whatever else escapes a handler: one box, go on.
    messages.ShowError(ErrorBoxText(error.what()));
  }
  return false;
}

}  // namespace lexmira
