/*
 * Drives qv::Prompt through the message-box handler that installMessageBoxPrompts puts in place,
 * and checks which answer each pressed button gives. showAndPress arms a modal answerer for the
 * next QMessageBox before calling Prompt, because Prompt blocks inside the box. The answerer
 * records the box's text, caption and default button, then clicks the named button or presses
 * Escape. Each test installs the handler first and clears it afterwards with
 * setPromptHandler(nullptr).
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

#include "controls/messagebox.h"
#include "core/prompt.h"
#include "support/dialoganswerer.h"

namespace {

using qv::PromptAnswer;
using qv::PromptButtons;

// Shows a real message box and presses one of its buttons, or Escape when button is empty.
struct Shown {
  PromptAnswer answer;
  QString text;
  QString caption;
  QString defaultButton;
};

Shown showAndPress(const QString &text, PromptButtons buttons, int defaultButton, const QString &press) {
  Shown shown{};
  const auto answerer = qvtest::answerModal<QMessageBox>([&](QMessageBox &box) {
    shown.text = box.text();
    shown.caption = box.windowTitle();
    // Captions carry '&' mnemonic markers, so they are stripped before comparing: "&No" compares
    // as "No".
    shown.defaultButton =
        box.defaultButton() ? box.defaultButton()->text().remove(QLatin1Char('&')) : QString();
    if (press.isEmpty()) {
      QTest::keyClick(&box, Qt::Key_Escape);
      return;
    }
    QAbstractButton *pressed = nullptr;
    for (QAbstractButton *button : box.buttons())
      if (button->text().remove(QLatin1Char('&')) == press) pressed = button;
    // A fatal assertion here returns only from the lambda, not from showAndPress.
    ASSERT_NE(pressed, nullptr) << "no button " << press.toStdString();
    QTest::mouseClick(pressed, Qt::LeftButton);
  });
  shown.answer = qv::Prompt(text, qv::PromptIcon::Question, buttons, defaultButton);
  return shown;
}

TEST(MessageBoxPrompts, AnswerTheButtonPressed) {
  qv::installMessageBoxPrompts(nullptr);
  // The tables show defaultButton counting buttons from zero: in YesNoCancel, 1 makes "No" the
  // default and 0 makes "Yes" the default. An empty press means Escape, which answers Cancel.
  const struct {
    PromptButtons buttons;
    int defaultButton;
    const char *press;
    PromptAnswer expected;
    const char *defaultText;
  } cases[] = {
      {PromptButtons::YesNoCancel, 1, "No", PromptAnswer::No, "No"},
      {PromptButtons::YesNoCancel, 0, "", PromptAnswer::Cancel, "Yes"},
      {PromptButtons::YesNo, 0, "Yes", PromptAnswer::Yes, "Yes"},
      {PromptButtons::RetryCancel, 0, "Retry", PromptAnswer::Retry, "Retry"},
      {PromptButtons::Ok, 0, "OK", PromptAnswer::Ok, "OK"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.press);
    const Shown shown =
        showAndPress(QStringLiteral("x"), c.buttons, c.defaultButton, QString::fromLatin1(c.press));
    EXPECT_EQ(shown.answer, c.expected);
    EXPECT_EQ(shown.defaultButton, QString::fromLatin1(c.defaultText));
  }
  qv::setPromptHandler(nullptr);
}

TEST(MessageBoxPrompts, TextLinesShowAsLinesUnderTheProgramsName) {
  qv::installMessageBoxPrompts(nullptr);
  const Shown shown =
      showAndPress(QStringLiteral("first\r\nsecond"), PromptButtons::Ok, 0, QStringLiteral("OK"));
  qv::setPromptHandler(nullptr);
  // The "\r\n" line break reaches the box as a single "\n".
  EXPECT_EQ(shown.text, QStringLiteral("first\nsecond"));
  // The caption is the program's name, not anything passed to Prompt.
  EXPECT_EQ(shown.caption, QStringLiteral("Quorvel"));
}

}  // namespace
