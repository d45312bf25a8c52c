#include "controls/messagebox.h"

#include <QAbstractButton>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QMessageBox>
#include <QScreen>
#include <QTextEdit>

#include "core/prompt.h"

namespace qv {

namespace {
QMessageBox::StandardButton toButton(PromptAnswer answer) {
  switch (answer) {
    case PromptAnswer::Ok:
      return QMessageBox::Ok;
    case PromptAnswer::Cancel:
      return QMessageBox::Cancel;
    case PromptAnswer::Abort:
      return QMessageBox::Abort;
    case PromptAnswer::Retry:
      return QMessageBox::Retry;
    case PromptAnswer::Ignore:
      return QMessageBox::Ignore;
    case PromptAnswer::Yes:
      return QMessageBox::Yes;
    case PromptAnswer::No:
      return QMessageBox::No;
  }
  return QMessageBox::Ok;
}

QMessageBox::Icon toIcon(PromptIcon icon) {
  switch (icon) {
    case PromptIcon::None:
      return QMessageBox::NoIcon;
    case PromptIcon::Critical:
      return QMessageBox::Critical;
    case PromptIcon::Question:
      return QMessageBox::Question;
    case PromptIcon::Exclamation:
      return QMessageBox::Warning;
    case PromptIcon::Information:
      return QMessageBox::Information;
  }
  return QMessageBox::NoIcon;
}
}  // namespace

void installMessageBoxPrompts(QWidget *parent) {
  setPromptHandler([parent](const PromptRequest &request) {
    QMessageBox box(toIcon(request.icon),
                    request.caption.isEmpty() ? QStringLiteral("Quorvel") : request.caption,
                    // Texts are written with CR LF line ends; a label breaks lines at LF.
                    QString(request.text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")),
                    QMessageBox::NoButton, parent);
    const auto answers = promptAnswers(request.buttons);
    for (size_t i = 0; i < answers.size(); ++i) {
      box.addButton(toButton(answers[i]));
      if (static_cast<int>(i) == request.defaultButton) box.setDefaultButton(toButton(answers[i]));
    }
    if (!request.details.isEmpty()) {
      box.setDetailedText(request.details);
      // The list is what the message is about: it shows at once rather than behind a button.
      for (QAbstractButton *button : box.buttons())
        if (box.buttonRole(button) == QMessageBox::ActionRole) button->click();
      // Wide enough for the lines of the list, up to a good part of the screen, so paths are
      // read whole rather than cut at the box's narrow default.
      if (auto *list = box.findChild<QTextEdit *>()) {
        const QFontMetrics metrics(list->font());
        int widest = 0;
        for (const QString &line : request.details.split(QLatin1Char('\n')))
          widest = qMax(widest, metrics.horizontalAdvance(line));
        const QScreen *screen = parent ? parent->screen() : QGuiApplication::primaryScreen();
        const int most = screen ? screen->availableGeometry().width() * 2 / 3 : 800;
        list->setMinimumWidth(qMin(widest + 2 * metrics.averageCharWidth() + 24, most));
      }
    }
    const int pressed = box.exec();
    for (const PromptAnswer answer : answers)
      if (toButton(answer) == pressed) return answer;
    return promptCloseAnswer(request.buttons);
  });
}

}  // namespace qv
