/*
 * Tests the schedule that decides when the live preview renders, along with two helpers:
 * InsideOpenTag, which finds a caret inside an unfinished tag, and FitsInlinePage, which sizes
 * inline pages. The Schedule fixture uses a 30 ms pause and counts renderDue signals with a
 * QSignalSpy. It plays the page view's part by calling renderFinished with the number carried in
 * the last signal, so each test can set exactly when a render ends.
 */
#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>

#include "document/livepreviewschedule.h"

namespace {

using qv::LivePreviewSchedule;

// A pos of -1 means the end of the text. The cases show that a '<' followed by a blank or '='
// counts as a comparison, not a tag.
TEST(InsideOpenTag, TheCaretOrTheEndInsideAnUnclosedTag) {
  const struct {
    const char *text;
    qsizetype pos;  // -1: the end
    bool inside;
  } cases[] = {
      {"<p>Hi</p>", -1, false},
      {"<p>Hi</p", -1, true},
      {"<H1>Hi</H1", -1, true},
      {"<h1", -1, true},
      {"<", -1, true},  // just typed
      {"a <", -1, true},
      {"<!-- note", -1, true},
      {"<?xml", -1, true},
      {"a < b", -1, false},  // a comparison, not a tag
      {"a <= b and c > d", -1, false},
      {"", -1, false},
      {"plain words", -1, false},
      {"<p>a<b>c</b></p>", 6, true},  // the caret between "<b" and ">"
      {"<p>a<b>c</b></p>", 7, false},
      {"<body>\n<\n</body>", 8, true},  // '<' just typed in the middle
      {"<body>\n< \n</body>", 9, false},
      {"<a href=\"x\"", 4, true},
  };
  for (const auto &c : cases) {
    const QByteArrayView text(c.text);
    const qsizetype pos = c.pos < 0 ? text.size() : c.pos;
    EXPECT_EQ(qv::InsideOpenTag(text, pos), c.inside) << c.text << " at " << pos;
  }
}

// A position past the end acts as the end, so 99 on "<p" is inside; a negative one acts as the
// start, with nothing before it.
TEST(InsideOpenTag, PlacesOutsideTheTextAreClamped) {
  EXPECT_TRUE(qv::InsideOpenTag("<p", 99));
  EXPECT_FALSE(qv::InsideOpenTag("<p", -3));
}

// By the test's name, the limit sits between 1500 KB (about 2.05 MB as base64, fits) and 1600 KB
// (about 2.18 MB, refused), against 2 MiB.
TEST(FitsInlinePage, UpToTwoMegabytesOfBase64) {
  EXPECT_TRUE(qv::FitsInlinePage(0));
  EXPECT_TRUE(qv::FitsInlinePage(200 * 1024));
  EXPECT_TRUE(qv::FitsInlinePage(1500 * 1024));
  EXPECT_FALSE(qv::FitsInlinePage(1600 * 1024));
  EXPECT_FALSE(qv::FitsInlinePage(8 * 1024 * 1024));
}

// A schedule whose text is inside a tag while insideTag says so; renders are counted and
// finished by hand, as the page view would.
class Schedule : public ::testing::Test {
 protected:
  // The spy is connected to the schedule before anything can emit, then a short pause is set and
  // rendering is enabled.
  Schedule() : due(&schedule, &LivePreviewSchedule::renderDue) {
    schedule.setPause(kPauseMs);
    schedule.setEnabled(true);
  }
  // Waits until a render falls due; false when none came within a generous time.
  bool waitForRender() { return !due.isEmpty() || due.wait(5000); }
  // Gives the render number from the last signal's first argument, or 0 if none came.
  int lastNumber() const { return due.isEmpty() ? 0 : due.last().at(0).toInt(); }
  // Lets more than a pause go by, so a render that would fall due does.
  void letPausePass() { QTest::qWait(kPauseMs * 4); }

  static constexpr int kPauseMs = 30;
  bool insideTag = false;
  // insideTag is declared first and the spy after the schedule, so member order guarantees the
  // schedule exists before due connects to it. Tests flip insideTag to put the caret inside a tag.
  LivePreviewSchedule schedule{[this] { return insideTag; }};
  QSignalSpy due;
};

// Five changes within one pause give a single render, which stays running because the test never
// finishes it.
TEST_F(Schedule, ABurstOfTypingRendersOnceAfterItPauses) {
  for (int i = 0; i < 5; ++i) schedule.textChanged();
  EXPECT_EQ(due.count(), 0) << "nothing renders while typing goes on";
  ASSERT_TRUE(waitForRender());
  letPausePass();
  EXPECT_EQ(due.count(), 1);
  EXPECT_TRUE(schedule.rendering());
}

TEST_F(Schedule, ARenderDueWhileOneRunsWaitsForItAndNeverQueuesMore) {
  // renderSoon signals at once, without waiting for a pause.
  schedule.renderSoon();
  ASSERT_EQ(due.count(), 1);
  for (int burst = 0; burst < 3; ++burst) {
    schedule.textChanged();
    letPausePass();
  }
  EXPECT_EQ(due.count(), 1) << "no second render starts while the first runs";
  EXPECT_TRUE(schedule.waiting());
  schedule.renderFinished(lastNumber());
  ASSERT_EQ(due.count(), 2) << "the waiting render starts as the running one ends";
  schedule.renderFinished(lastNumber());
  letPausePass();
  EXPECT_EQ(due.count(), 2) << "the three pauses made one render, not three";
}

// A change made while a render waits cancels it; the new text then needs its own pause.
TEST_F(Schedule, TypingDropsAWaitingRender) {
  schedule.renderSoon();
  schedule.textChanged();
  letPausePass();
  ASSERT_TRUE(schedule.waiting());
  schedule.textChanged();  // overtakes the waiting render
  EXPECT_FALSE(schedule.waiting());
  schedule.renderFinished(lastNumber());
  EXPECT_EQ(due.count(), 1) << "the overtaken render was dropped";
  ASSERT_TRUE(due.wait(5000)) << "the newer text renders after its own pause";
  EXPECT_EQ(due.count(), 2);
}

// Inside a tag neither a pause nor renderSoon signals anything.
TEST_F(Schedule, InsideATagTheLastRenderStays) {
  insideTag = true;
  schedule.textChanged();
  letPausePass();
  schedule.renderSoon();
  EXPECT_EQ(due.count(), 0);
  insideTag = false;
  schedule.textChanged();
  EXPECT_TRUE(waitForRender()) << "the closed tag renders";
}

// Switching off and on forgets the running render, so finishing it by its old number leaves the
// new one running.
TEST_F(Schedule, AnOldRendersEndIsIgnored) {
  schedule.renderSoon();
  const int first = lastNumber();
  schedule.setEnabled(false);
  schedule.setEnabled(true);
  schedule.renderSoon();
  ASSERT_EQ(due.count(), 2);
  schedule.renderFinished(first);
  EXPECT_TRUE(schedule.rendering()) << "the end of a forgotten render does not end the new one";
  schedule.renderFinished(lastNumber());
  EXPECT_FALSE(schedule.rendering());
}

// While disabled, neither typing nor renderSoon signals anything.
TEST_F(Schedule, OffNothingRenders) {
  schedule.setEnabled(false);
  schedule.textChanged();
  schedule.renderSoon();
  letPausePass();
  EXPECT_EQ(due.count(), 0);
}

}  // namespace
