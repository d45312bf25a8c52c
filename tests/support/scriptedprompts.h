#pragma once
#include <QString>
#include <QStringList>
#include <deque>

#include "core/prompt.h"

namespace qvtest {

// Answers the program's message boxes from a plan and records what they said. A prompt
// with no planned answer fails the test instead of waiting for a click.
class ScriptedPrompts {
 public:
  ScriptedPrompts();
  ~ScriptedPrompts();
  ScriptedPrompts(const ScriptedPrompts &) = delete;
  ScriptedPrompts &operator=(const ScriptedPrompts &) = delete;

  void plan(qv::PromptAnswer answer) { m_answers.push_back(answer); }
  const QStringList &texts() const { return m_texts; }
  const std::vector<qv::PromptRequest> &requests() const { return m_requests; }
  int unanswered() const { return static_cast<int>(m_answers.size()); }

 private:
  std::deque<qv::PromptAnswer> m_answers;
  QStringList m_texts;
  std::vector<qv::PromptRequest> m_requests;
  qv::PromptHandler m_previous;
};

}  // namespace qvtest
