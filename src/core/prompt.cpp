/*
 * Routes every message box through one handler kept in a function-local static; with no handler
 * installed, Prompt picks the default button of the set itself. promptAnswers gives each button
 * set its answers in button order, and both that fallback and promptCloseAnswer read from it.
 */
#include "core/prompt.h"

#include <algorithm>
#include <utility>

namespace qv {

namespace {
PromptHandler &handlerSlot() {
  static PromptHandler handler;
  return handler;
}
}  // namespace

std::vector<PromptAnswer> promptAnswers(PromptButtons buttons) {
  switch (buttons) {
    case PromptButtons::Ok:
      return {PromptAnswer::Ok};
    case PromptButtons::OkCancel:
      return {PromptAnswer::Ok, PromptAnswer::Cancel};
    case PromptButtons::AbortRetryIgnore:
      return {PromptAnswer::Abort, PromptAnswer::Retry, PromptAnswer::Ignore};
    case PromptButtons::YesNoCancel:
      return {PromptAnswer::Yes, PromptAnswer::No, PromptAnswer::Cancel};
    case PromptButtons::YesNo:
      return {PromptAnswer::Yes, PromptAnswer::No};
    case PromptButtons::RetryCancel:
      return {PromptAnswer::Retry, PromptAnswer::Cancel};
  }
  // Reached only for a value outside the listed sets, which then acts like a lone Ok button.
  return {PromptAnswer::Ok};
}

PromptAnswer promptCloseAnswer(PromptButtons buttons) {
  const auto answers = promptAnswers(buttons);
  if (std::find(answers.begin(), answers.end(), PromptAnswer::Cancel) != answers.end())
    return PromptAnswer::Cancel;
  // With no Cancel in the set, the last button answers: YesNo gives No, AbortRetryIgnore gives
  // Ignore.
  return answers.back();
}

PromptAnswer Prompt(const QString &text, PromptIcon icon, PromptButtons buttons, int defaultButton,
                    const QString &caption) {
  return Prompt(PromptRequest{text, icon, buttons, defaultButton, caption, QString()});
}

PromptAnswer Prompt(const PromptRequest &request) {
  if (handlerSlot()) return handlerSlot()(request);
  const auto answers = promptAnswers(request.buttons);
  // An index outside the set falls back to the first button: YesNo with defaultButton 2 gives Yes,
  // as does -1.
  if (request.defaultButton < 0 || request.defaultButton >= static_cast<int>(answers.size()))
    return answers.front();
  return answers[static_cast<size_t>(request.defaultButton)];
}

PromptHandler setPromptHandler(PromptHandler handler) {
  // Installing an empty handler brings back the default-button answer.
  return std::exchange(handlerSlot(), std::move(handler));
}

}  // namespace qv
