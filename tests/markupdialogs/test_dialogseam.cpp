/*
 * Tests the seam between the markup dialogs and the insertion interface, where each dialog hands
 * over its markup together with a TagCase. The first test drives five dialogs against a
 * FakeInsertion that records every insertion. It runs once in each case mode and checks the order,
 * kind, opening text and case of each insertion. The second test uses the real frame to check that
 * an explicit TagCase converts the inserted markup while the frame's lowerCaseTags option keeps
 * the value the user set. That holds for direct wraps and for modal and non-modal dialogs alike.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QToolBar>
#include <vector>

#include "mainwindow/insertion/markupcommands.h"
#include "markupdialogs/dialogfixture.h"
#include "markupdialogs/fakeinsertion.h"
#include "markupdialogs/frmdocbody.h"
#include "markupdialogs/frmfootnotes.h"
#include "markupdialogs/frmframes.h"
#include "markupdialogs/frmmetatags.h"
#include "markupdialogs/frmtabwiz.h"
#include "markupdialogs/frmtargets.h"
#include "support/dialoganswerer.h"

namespace {

using qv::htmRange;
using qv::TagCase;
using qvtest::FakeInsertion;
using Kind = FakeInsertion::Kind;

// Empty. The helpers and objects used below (doc, frame, place, text, child) come from
// MarkupDialogFixture.
class DialogSeamTest : public qvtest::MarkupDialogFixture {};

// Builders that name their elements after the option want them inserted as built; markup the
// user typed or the program holds goes in with the user's case.
TEST_F(DialogSeamTest, DialogsHandTheirMarkupOverWithTheCaseItNeeds) {
  // Runs the whole sequence twice, so every expectation below picks its text by `lower`.
  for (const bool lower : {false, true}) {
    SCOPED_TRACE(lower ? "lower case" : "as written");
    const TagCase userCase = lower ? TagCase::Lower : TagCase::AsGiven;
    FakeInsertion document;
    document.lowerCase = lower;
    document.page = QStringLiteral("<HEAD></HEAD><BODY bgcolor=\"red\">");

    qv::frmTabWiz wizard(document, 1, 1);
    child<QPushButton>(wizard, "cmdOK")->click();

    qv::frmFootNotes notes(document);
    // Index 0 is the superscript style, as the expected "<SUP><A name=" prefix shows.
    notes.style()->setCurrentIndex(0);
    notes.insertReference();

    qv::frmTargets targets(document);
    // A reference typed in upper case. It must reach the document with userCase, not marked as
    // already built.
    targets.newReference()->setText(QStringLiteral("<A href=\"#top\">"));
    child<QPushButton>(targets, "cmdInsertR")->click();

    qv::frmMetaTags meta(document);
    // The name "expires" produces an http-equiv meta element, which arrives as a BeforeHeadEnd
    // insertion.
    child<QComboBox>(meta, "cboMetaName")->setEditText(QStringLiteral("expires"));
    meta.findChild<QToolBar *>(QStringLiteral("tbMetaTag"))->actions().at(0)->trigger();
    child<QPushButton>(meta, "cmdOK")->click();

    qv::frmDocBody body(document);
    child<QPushButton>(body, "cmdOK")->click();

    // The expected insertions in call order. The table and footnote builders already write the
    // requested case and pass AsGiven. Typed or read markup passes userCase, and so does the meta
    // element, even though its own case already follows `lower`.
    const struct {
      Kind kind;
      const char *startsWith;
      TagCase tagCase;
    } expected[] = {
        {Kind::Text, lower ? "<table>" : "<TABLE>", TagCase::AsGiven},
        {Kind::Text, lower ? "<sup><a name=" : "<SUP><A name=", TagCase::AsGiven},
        {Kind::Wrap, "<A href=\"#top\">", userCase},
        {Kind::BeforeHeadEnd, lower ? "\r\n<meta http-equiv" : "\r\n<META http-equiv", userCase},
        {Kind::Text, "<BODY bgcolor=\"red\">", userCase},
    };
    // ASSERT rather than EXPECT, so that the indexing below, including insertions[2], stays in
    // bounds.
    ASSERT_EQ(document.insertions.size(), std::size(expected));
    for (size_t i = 0; i < std::size(expected); ++i) {
      const FakeInsertion::Insertion &got = document.insertions[i];
      EXPECT_EQ(got.kind, expected[i].kind) << i;
      // Only the start of each insertion is compared. The failure message prints the index and the
      // text actually received.
      EXPECT_TRUE(got.open.startsWith(QLatin1String(expected[i].startsWith))) << i << got.open.toStdString();
      EXPECT_EQ(got.tagCase, expected[i].tagCase) << i;
    }
    // The closing tag stays upper case even in the lower pass. The case is applied by the
    // receiver, not by the dialog.
    EXPECT_EQ(document.insertions[2].close, QStringLiteral("</A>"));
    // The body dialog replaces the tag it read: that is what it selected.
    EXPECT_EQ(document.selected, (htmRange{0, 13, 0, 33}));
  }
}

// The case travels with the insertion: the frame's option is what the user set, all along.
TEST_F(DialogSeamTest, TheFrameOptionStaysAsTheUserSetItWhileMarkupGoesIn) {
  // Records the option at each selection change, so that a temporary flip during any insertion
  // would show up in `seen`.
  std::vector<bool> seen;
  QObject::connect(doc->editor(), &qv::htmText::SelChange, frame.get(),
                   [&] { seen.push_back(frame->lowerCaseTags()); });
  qv::DocumentInsertion &insertion = frame->insertion();
  // An explicit case wins over the option in both directions: Lower with the option off gives
  // lower-case tags, and AsGiven with the option on keeps "<B>".
  const struct {
    bool option;
    TagCase tagCase;
    const char *after;
  } explicitCases[] = {
      {false, TagCase::Lower, "<b>x</b>"},
      {true, TagCase::AsGiven, "<B>x</B>"},
  };
  for (const auto &c : explicitCases) {
    frame->setLowerCaseTags(c.option);
    place(QStringLiteral("x"), htmRange{0, 0, 0, 1});
    insertion.wrap(QStringLiteral("<B>"), QStringLiteral("</B>"), c.tagCase);
    EXPECT_EQ(text(), QLatin1String(c.after));
    EXPECT_EQ(frame->lowerCaseTags(), c.option);
  }

  frame->setLowerCaseTags(true);
  place(QString());
  // Cleared after the setup, so only selection changes made by the dialogs below are checked.
  seen.clear();
  {
    // The callback answers the dialog when the command opens it modally. `answer` lives only
    // within this block, so the next block can answer a different dialog.
    const auto answer = qvtest::answerModal<qv::frmFrames>([&](qv::frmFrames &dialog) {
      dialog.list()->setCurrentRow(4);
      child<QPushButton>(dialog, "cmdOK")->click();
    });
    frame->markupCommands()->frames();
  }
  EXPECT_TRUE(text().startsWith(QStringLiteral("<frameset cols=")));
  {
    const auto answer = qvtest::answerModal<qv::frmTabWiz>(
        [&](qv::frmTabWiz &wizard) { child<QPushButton>(wizard, "cmdOK")->click(); });
    frame->markupCommands()->tableWizard();
  }
  EXPECT_TRUE(text().contains(QStringLiteral("<table>")));
  // The footnotes dialog is not modal. It is driven directly and closed with reject.
  auto *notes = new qv::frmFootNotes(frame->insertion());
  notes->style()->setCurrentIndex(0);
  notes->insertReference();
  notes->reject();
  EXPECT_TRUE(text().contains(QStringLiteral("<sup><a name=\"fn1\">")));

  // Guards the loop below against passing with no recorded changes.
  ASSERT_FALSE(seen.empty());
  for (const bool option : seen) EXPECT_TRUE(option);
  EXPECT_TRUE(frame->lowerCaseTags());
  // Resets the option to off, as the other tests in these files do at their end.
  frame->setLowerCaseTags(false);
}

}  // namespace
