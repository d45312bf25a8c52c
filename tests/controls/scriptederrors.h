#pragma once
#include <gtest/gtest.h>

#include <deque>
#include <vector>

#include "core/errorreport.h"

namespace qvtest {

// Answers the error reporter from a plan and records every failure it was told about. A
// failure with no planned answer fails the test and leaves the procedure.
class ScriptedErrors {
 public:
  ScriptedErrors() {
    m_previous = qv::setErrorHandler([this](const qv::ErrorInfo &info) {
      m_reports.push_back(info);
      if (m_answers.empty()) {
        ADD_FAILURE() << "unplanned error report: " << info.module.toStdString() << "."
                      << info.procedure.toStdString() << ": " << info.description.toStdString();
        return qv::ErrAnswer::Leave;
      }
      const qv::ErrAnswer answer = m_answers.front();
      m_answers.pop_front();
      return answer;
    });
  }
  ~ScriptedErrors() { qv::setErrorHandler(m_previous); }
  ScriptedErrors(const ScriptedErrors &) = delete;
  ScriptedErrors &operator=(const ScriptedErrors &) = delete;

  void plan(qv::ErrAnswer answer) { m_answers.push_back(answer); }
  const std::vector<qv::ErrorInfo> &reports() const { return m_reports; }
  int unanswered() const { return static_cast<int>(m_answers.size()); }

 private:
  std::deque<qv::ErrAnswer> m_answers;
  std::vector<qv::ErrorInfo> m_reports;
  qv::ErrorHandler m_previous;
};

}  // namespace qvtest
