/*
 * The constructor installs a handler that logs each prompt and hands out planned answers first in,
 * first out; the destructor puts back the handler that was there before.
 */
#include "support/scriptedprompts.h"

#include <gtest/gtest.h>

namespace qvtest {

ScriptedPrompts::ScriptedPrompts() {
  m_previous = qv::setPromptHandler([this](const qv::PromptRequest &request) {
    m_texts << request.text;
    m_requests.push_back(request);
    if (m_answers.empty()) {
      ADD_FAILURE() << "unplanned prompt: " << request.text.toStdString();
      // Without a plan, the prompt gets the answer that closing it gives for its buttons.
      return qv::promptCloseAnswer(request.buttons);
    }
    const qv::PromptAnswer answer = m_answers.front();
    m_answers.pop_front();
    return answer;
  });
}

ScriptedPrompts::~ScriptedPrompts() { qv::setPromptHandler(m_previous); }

}  // namespace qvtest
