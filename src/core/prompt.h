#pragma once
#include <QString>
#include <functional>
#include <vector>

namespace qv {

// The one road every message box takes, so tests can answer them without a window.
enum class PromptIcon { None, Critical, Question, Exclamation, Information };
enum class PromptButtons { Ok, OkCancel, AbortRetryIgnore, YesNoCancel, YesNo, RetryCancel };
enum class PromptAnswer { Ok, Cancel, Abort, Retry, Ignore, Yes, No };

struct PromptRequest {
  QString text;
  PromptIcon icon = PromptIcon::None;
  PromptButtons buttons = PromptButtons::Ok;
  int defaultButton = 0;  // index into the buttons of the set, from 0
  QString caption;        // empty: the program's name
  // A long list behind the message (the names of many files), shown in a box of its own that
  // scrolls; empty: none.
  QString details;
};

using PromptHandler = std::function<PromptAnswer(const PromptRequest &)>;

// Shows the message through the installed handler. Without one (a console run of the
// core library) the default button is taken.
PromptAnswer Prompt(const QString &text, PromptIcon icon = PromptIcon::None,
                    PromptButtons buttons = PromptButtons::Ok, int defaultButton = 0,
                    const QString &caption = QString());

PromptAnswer Prompt(const PromptRequest &request);

// Installs a handler and returns the one it replaces.
PromptHandler setPromptHandler(PromptHandler handler);

// The answers of a button set, in the order the buttons stand.
std::vector<PromptAnswer> promptAnswers(PromptButtons buttons);

// What the close box of a message box answers: Cancel where the set has it, else the last
// button.
PromptAnswer promptCloseAnswer(PromptButtons buttons);

}  // namespace qv
