#include "support/dialoganswerer.h"

#include <gtest/gtest.h>

#include <QTest>

namespace qvtest {

namespace {

// Failures the running test has had so far: a check that fails inside the answer shows as
// a rise in this count, whether it was fatal or not.
int failuresSoFar() {
  const ::testing::TestInfo *test = ::testing::UnitTest::GetInstance()->current_test_info();
  if (!test) return 0;
  const ::testing::TestResult *result = test->result();
  int failed = 0;
  for (int i = 0; i < result->total_part_count(); ++i)
    if (result->GetTestPartResult(i).failed()) ++failed;
  return failed;
}

}  // namespace

DialogAnswerer::DialogAnswerer(Finder find, Answer answer, int timeoutMs)
    : m_find(std::move(find)), m_answer(std::move(answer)), m_timeoutMs(timeoutMs) {
  m_start.setSingleShot(true);
  m_start.setInterval(0);
  QObject::connect(&m_start, &QTimer::timeout, [this] { run(); });
  m_start.start();
  m_sweep.setInterval(20);
  QObject::connect(&m_sweep, &QTimer::timeout, [this] {
    if (QDialog *late = m_find()) late->done(QDialog::Rejected);
  });
}

DialogAnswerer::~DialogAnswerer() {
  m_start.stop();
  m_sweep.stop();
  if (!m_ran) ADD_FAILURE() << "the dialog to answer never showed";
}

void DialogAnswerer::run() {
  m_ran = true;
  if (!QTest::qWaitFor([this] { return (m_dialog = m_find()) != nullptr; }, m_timeoutMs)) {
    ADD_FAILURE() << "the dialog to answer did not show within " << m_timeoutMs << " ms";
    closeAfterFailure();
    return;
  }
  const int failuresBefore = failuresSoFar();
  m_answer(*m_dialog);
  if (failuresSoFar() != failuresBefore) {
    closeAfterFailure();
    return;
  }
  if (!QTest::qWaitFor([this] { return !m_dialog || !m_dialog->isVisible(); }, m_timeoutMs)) {
    ADD_FAILURE() << "the dialog stayed open after its answer";
    closeAfterFailure();
  }
}

void DialogAnswerer::closeAfterFailure() {
  // done() ends exec() even for a dialog that refuses Escape and its close button.
  if (m_dialog && m_dialog->isVisible()) m_dialog->done(QDialog::Rejected);
  m_sweep.start();
}

}  // namespace qvtest
