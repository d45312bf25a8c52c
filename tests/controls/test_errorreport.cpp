/*
 * Checks how a Procedure runs its steps and reports failures, with scripted answers standing in
 * for the user and each planned answer consumed by one report. A table drives three steps A, B and
 * C, where only B may throw. Each row is checked for the trace of steps run, B's result, whether
 * the procedure was left and how often the end handler fired. Further tests check what ErrorInfo
 * records for each kind of exception, a hand-written catch block that calls OnError, and the
 * answer given when no handler is installed.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <stdexcept>
#include <vector>

#include "controls/scriptederrors.h"
#include "core/errorreport.h"

using qv::ErrAnswer;

namespace {

// One row of the table; trace lists the letters of the steps in the order they ran.
struct StepCase {
  const char *name;
  qv::Procedure::Mode mode;
  std::vector<ErrAnswer> answers;
  int failures;  // how often the middle step throws before it succeeds
  const char *trace;
  bool middleSucceeded;
  bool left;
  int endRequests;
};

class ProcedureSteps : public ::testing::TestWithParam<StepCase> {};

TEST_P(ProcedureSteps, ActsOnTheAnswer) {
  const StepCase &c = GetParam();
  qvtest::ScriptedErrors errors;
  for (ErrAnswer answer : c.answers) errors.plan(answer);
  int endRequests = 0;
  qv::setEndProgramHandler([&](const QString &module) {
    EXPECT_EQ(module, QStringLiteral("mTest"));
    ++endRequests;
  });

  QString trace;
  int failuresLeft = c.failures;
  qv::Procedure procedure(QStringLiteral("mTest"), QStringLiteral("Run"), c.mode);
  procedure.step([&] { trace += QLatin1Char('A'); });
  const bool middle = procedure.step([&] {
    trace += QLatin1Char('B');
    // This is a post-decrement: with failures 1, the first run compares 1 and throws, and the
    // retry compares 0 and passes, which gives the trace ABBC.
    if (failuresLeft-- > 0) throw qv::QvError(QStringLiteral("Type mismatch"), 13);
  });
  procedure.step([&] { trace += QLatin1Char('C'); });
  // The handler is cleared right after the steps because it captures the local counter by
  // reference and must not outlive it.
  qv::setEndProgramHandler(nullptr);

  EXPECT_EQ(trace, QString::fromLatin1(c.trace));
  EXPECT_EQ(middle, c.middleSucceeded);
  EXPECT_EQ(procedure.left(), c.left);
  EXPECT_EQ(endRequests, c.endRequests);
  EXPECT_EQ(errors.unanswered(), 0);
  // Quiet mode asks nobody, so it records no reports; otherwise there is one report per planned
  // answer.
  const size_t expectedReports = c.mode == qv::Procedure::Mode::Quiet ? 0 : c.answers.size();
  ASSERT_EQ(errors.reports().size(), expectedReports);
  for (const qv::ErrorInfo &info : errors.reports()) {
    EXPECT_EQ(info.module, QStringLiteral("mTest"));
    EXPECT_EQ(info.procedure, QStringLiteral("Run"));
    EXPECT_EQ(info.description, QStringLiteral("Type mismatch"));
    EXPECT_EQ(info.number, 13);
  }
}

const qv::Procedure::Mode Report = qv::Procedure::Mode::Report;
const qv::Procedure::Mode Quiet = qv::Procedure::Mode::Quiet;

// In PersistentFailureAsksEachTime, B would throw five times, but the third answer, Leave, stops
// it after three runs, so the trace is ABBB and C never runs. An answer outside the enum behaves
// like Leave.
INSTANTIATE_TEST_SUITE_P(
    Answers, ProcedureSteps,
    ::testing::Values(
        StepCase{"RetryRunsTheStepAgain", Report, {ErrAnswer::Retry}, 1, "ABBC", true, false, 0},
        StepCase{"PersistentFailureAsksEachTime",
                 Report,
                 {ErrAnswer::Retry, ErrAnswer::Retry, ErrAnswer::Leave},
                 5,
                 "ABBB",
                 false,
                 true,
                 0},
        StepCase{"ContinueGoesOn", Report, {ErrAnswer::Continue}, 1, "ABC", false, false, 0},
        StepCase{"LeaveSkipsTheRest", Report, {ErrAnswer::Leave}, 1, "AB", false, true, 0},
        StepCase{"EndRequestsTheEnd", Report, {ErrAnswer::End}, 1, "AB", false, true, 1},
        StepCase{"UnknownAnswerLeaves", Report, {static_cast<ErrAnswer>(7)}, 1, "AB", false, true, 0},
        StepCase{"QuietAsksNobody", Quiet, {}, 1, "ABC", false, false, 0}),
    [](const ::testing::TestParamInfo<StepCase> &info) { return std::string(info.param.name); });

TEST(ErrorInfo, DescribesTheExceptionBeingHandled) {
  qvtest::ScriptedErrors errors;
  errors.plan(ErrAnswer::Continue);
  errors.plan(ErrAnswer::Continue);
  errors.plan(ErrAnswer::Continue);
  // The two-argument constructor reports each failure, since three reports are expected. Answering
  // Continue each time lets the next throwing step still run.
  qv::Procedure procedure(QStringLiteral("frmMain"), QStringLiteral("MDIForm_Load"));
  procedure.step([] { throw qv::QvError(QStringLiteral("Overflow"), 6); });
  procedure.step([] {
    // errno is set just before the throw so that lastError can be seen to hold it.
    errno = ENOENT;
    throw std::runtime_error("no such thing");
  });
  procedure.step([] { throw 42; });

  ASSERT_EQ(errors.reports().size(), 3u);
  EXPECT_EQ(errors.reports()[0].source, QStringLiteral("Quorvel"));
  EXPECT_EQ(errors.reports()[0].number, 6);
  EXPECT_EQ(errors.reports()[1].description, QStringLiteral("no such thing"));
  EXPECT_EQ(errors.reports()[1].source, QStringLiteral("std::runtime_error"));
  EXPECT_EQ(errors.reports()[1].lastError, ENOENT);
  EXPECT_FALSE(errors.reports()[2].description.isEmpty());
}

TEST(ErrorInfo, HandWrittenCatchReportsUnderItsNames) {
  qvtest::ScriptedErrors errors;
  errors.plan(ErrAnswer::Leave);
  ErrAnswer answer = ErrAnswer::Retry;
  try {
    throw qv::QvError(QStringLiteral("Bad file name"), 52, QStringLiteral("Settings"));
  } catch (...) {
    // Called inside the catch block, OnError describes the exception in flight. Module and
    // procedure come from the call, while description and source come from the QvError's text and
    // third argument.
    answer = qv::OnError(QStringLiteral("mDateien"), QStringLiteral("ReadList"));
  }
  EXPECT_EQ(answer, ErrAnswer::Leave);
  ASSERT_EQ(errors.reports().size(), 1u);
  EXPECT_EQ(errors.reports()[0].module, QStringLiteral("mDateien"));
  EXPECT_EQ(errors.reports()[0].description, QStringLiteral("Bad file name"));
  EXPECT_EQ(errors.reports()[0].source, QStringLiteral("Settings"));
}

TEST(ErrorInfo, WithoutReporterTheAnswerIsContinue) {
  // setErrorHandler returns the previous handler, which is put back so later tests keep their
  // reporter.
  const qv::ErrorHandler previous = qv::setErrorHandler(nullptr);
  EXPECT_EQ(qv::OnError(qv::ErrorInfo{}), ErrAnswer::Continue);
  qv::setErrorHandler(previous);
}

}  // namespace
