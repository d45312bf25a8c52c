// The tag list and the typed entities of a document window, driven with keys.
#include <gtest/gtest.h>

#include <QAbstractScrollArea>
#include <QApplication>
#include <QDir>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QListWidget>
#include <QTest>

#include "core/settingkeys.h"
#include "document/frmdocument.h"
#include "document/frmintelli.h"
#include "document/htmtext.h"
#include "document/tagcompletion.h"
#include "mainwindow/framefixture.h"

namespace {

using qv::frmDocument;
using qv::frmIntelli;

const char kTags[] =
    "// a few tags\r\n"
    "<TABLE>    </TABLE>\r\n"
    "<TD>    </TD>\r\n"
    "<BR>\r\n"
    "<!--    -->\r\n"
    "<A href=\"\">    </A>\r\n";

class TypingAidsTest : public qvtest::FrameTest {
 protected:
  void SetUp() override {
    FrameTest::SetUp();
    // The tag file goes into config/, which has to exist before writeTags opens the file for
    // writing. Otherwise the ASSERT in writeTags fails.
    QDir(m_dir.path()).mkpath(QStringLiteral("config"));
    writeTags(kTags);
    load();
  }
  void TearDown() override {
    // Every document the test opened is closed without saving before the frame is torn down.
    // Completions leave documents modified.
    closeDocumentsUnsaved();
    FrameTest::TearDown();
  }

  void writeTags(const QByteArray &bytes) {
    QFile file(m_dir.path() + QStringLiteral("/config/tags.txt"));
    // On failure this ASSERT returns only from writeTags. The test goes on, with the failure
    // recorded.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
  }

  frmDocument *newDoc(const QString &extension = QStringLiteral("htm")) {
    // The pre-increment gives each document of a test its own number: 1, 2, 3 and so on.
    frmDocument *doc = frmDocument::newDocument(*frame, ++m_number, extension);
    doc->editor()->SetFocus();
    // The list goes when its editor loses the keyboard: the keyboard must have settled first.
    EXPECT_TRUE(QTest::qWaitFor([&] { return input(doc)->hasFocus(); }));
    return doc;
  }
  // This is the widget that holds the keyboard focus, so every simulated key and input-method
  // event is sent here and not to the editor object.
  QWidget *input(frmDocument *doc) const { return doc->editor()->editorWidget(); }
  void type(frmDocument *doc, const QString &text) {
    for (const QChar c : text) {
      // Characters below 0x80 go through keyClick, which can map a char to a key code. Anything
      // else is sent as press and release events that carry only the text.
      if (c.unicode() < 0x80) {
        QTest::keyClick(input(doc), char(c.unicode()));
        continue;
      }
      // A key of a keyboard layout with the letter on it: no key code of its own, just the text.
      QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
      // sendEvent delivers at once, so the character is in the editor before type() moves on to
      // the next one.
      QApplication::sendEvent(input(doc), &press);
      QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
      QApplication::sendEvent(input(doc), &release);
    }
  }
  void key(frmDocument *doc, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(input(doc), key, modifiers);
  }
  // The entry chosen in the list on show; "" when the list is hidden.
  QString chosen() const {
    frmIntelli *list = frmIntelli::existing();
    // A list object can exist while hidden. Checking isVisible keeps a stale selection from
    // counting as chosen.
    return list && list->isVisible() ? list->selectedEntry() : QString();
  }
  bool listShown() const { return frmIntelli::existing() && frmIntelli::existing()->isVisible(); }

  // This counter lives for one test and feeds newDoc.
  int m_number = 0;
};

// Each case types into a fresh document and reads the entry the list has selected. "<tD" selects
// <TD> in any letter case. "<a h" still matches because the blank is part of the entry "<A href".
// "<x", "<t/" and "a < b" match nothing, so the list hides.
TEST_F(TypingAidsTest, TheListNarrowsInAnyLetterCaseAndGoesWhenNothingMatches) {
  const struct {
    const char *typed;
    const char *chosen;  // "" : the list is hidden
  } cases[] = {
      {"<", "<TABLE>    </TABLE>"},
      {"<t", "<TABLE>    </TABLE>"},
      {"<tD", "<TD>    </TD>"},
      {"<b", "<BR>"},
      {"<a h", "<A href=\"\">    </A>"},
      {"<x", ""},
      {"<t/", ""},
      {"<br>", ""},
      {"<!--", ""},  // the pair's opening text typed out
      {"a < b", ""},
      {"<A href=\"\"", "<A href=\"\">    </A>"},
  };
  for (const auto &c : cases) {
    frmDocument *doc = newDoc();
    type(doc, QString::fromUtf8(c.typed));
    EXPECT_EQ(chosen(), QString::fromUtf8(c.chosen)) << c.typed;
    // The list only proposes. Until Tab or Enter, the text is exactly what was typed.
    EXPECT_EQ(doc->editor()->Text(), QString::fromUtf8(c.typed)) << "typing alone never changes the text";
    // The list is hidden so that the next case's fresh document starts without one.
    doc->hideCompletion();
  }

  // Deleting back past the "<" empties the tag, and the list goes.
  frmDocument *doc = newDoc();
  type(doc, QStringLiteral("<t"));
  ASSERT_TRUE(listShown());
  // The first Backspace leaves "<", which still matches all five entries. The second removes the
  // "<" itself.
  key(doc, Qt::Key_Backspace);
  EXPECT_TRUE(listShown());
  key(doc, Qt::Key_Backspace);
  EXPECT_FALSE(listShown());
}

// Tab inserts the chosen entry with the blanks between a pair's tags dropped. Enter puts the line
// end where those blanks were. Without a chosen entry, Enter and Escape behave as usual: "if (a <
// b) {" plus Enter only adds "\r\n", and Escape leaves "<t".
TEST_F(TypingAidsTest, TabAndEnterTakeOnlyASelectedMatchingEntryAndOtherwiseDoWhatTheyAlwaysDo) {
  const struct {
    const char *typed;
    Qt::Key key;
    const char *text;
  } cases[] = {
      {"<t", Qt::Key_Tab, "<TABLE></TABLE>"},
      {"<t", Qt::Key_Return, "<TABLE>\r\n</TABLE>"},  // the line break follows the entry
      {"<b", Qt::Key_Tab, "<BR>"},
      {"x <tD", Qt::Key_Tab, "x <TD></TD>"},
      {"if (a < b) {", Qt::Key_Return, "if (a < b) {\r\n"},
      {"<t", Qt::Key_Escape, "<t"},
  };
  for (const auto &c : cases) {
    frmDocument *doc = newDoc();
    type(doc, QString::fromUtf8(c.typed));
    key(doc, c.key);
    EXPECT_EQ(doc->editor()->Text(), QString::fromUtf8(c.text)) << c.typed << " " << c.key;
    // Whichever key was pressed, the list is gone afterwards.
    EXPECT_FALSE(listShown()) << c.typed << " " << c.key;
  }

  // Enter writes the document's own line end after the entry.
  frmDocument *lfPage = newDoc();
  // With LF line ends, the same Enter completion puts "\n" between the tags instead of "\r\n".
  lfPage->editor()->setLineEnds(qv::LineEnds::Lf);
  type(lfPage, QStringLiteral("<t"));
  key(lfPage, Qt::Key_Return);
  EXPECT_EQ(lfPage->editor()->Text(), QStringLiteral("<TABLE>\n</TABLE>"));

  // Nothing chosen: Tab is the editor's own.
  frmDocument *doc = newDoc();
  type(doc, QStringLiteral("<x"));
  key(doc, Qt::Key_Tab);
  const QString text = doc->editor()->Text();
  // The editor's own Tab output is not pinned down here. The check is only that it added something
  // after "<x".
  EXPECT_TRUE(text.startsWith(QStringLiteral("<x")) && text.size() > 2) << text.toStdString();

  // A pair leaves the caret between its tags.
  doc = newDoc();
  type(doc, QStringLiteral("<t"));
  key(doc, Qt::Key_Tab);
  // An empty range at 7 on the first line sits right after the seven characters of "<TABLE>",
  // which is between the opening and closing tag.
  EXPECT_EQ(doc->editor()->GetSel(), (qv::htmRange{0, 7, 0, 7}));
  EXPECT_TRUE(doc->isModified());
}

TEST_F(TypingAidsTest, ArrowAndPageKeysMoveInTheListWhileTheEditorKeepsTheKeyboard) {
  frmDocument *doc = newDoc();
  type(doc, QStringLiteral("<"));
  ASSERT_TRUE(listShown());
  frmIntelli *list = frmIntelli::existing();
  // The list's window is a ToolTip shown without activating, parented to the editor's window. That
  // is why focus stays on the input, as checked below.
  EXPECT_EQ(list->parentWidget(), doc->editor()->window()) << "a popup of the editor's window";
  EXPECT_EQ(list->windowType(), Qt::ToolTip);
  EXPECT_TRUE(list->testAttribute(Qt::WA_ShowWithoutActivating));
  // Under the caret's line.
  const QRect caret = doc->editor()->CaretRect();
  // Both positions are global: the caret's bottom left is mapped to the screen before comparing.
  EXPECT_GE(list->y(), doc->editor()->mapToGlobal(caret.bottomLeft()).y());

  // Two Downs from the first entry step TABLE, then TD, then BR. The Up after them goes back to
  // TD.
  key(doc, Qt::Key_Down);
  key(doc, Qt::Key_Down);
  EXPECT_EQ(chosen(), QStringLiteral("<BR>"));
  key(doc, Qt::Key_Up);
  EXPECT_EQ(chosen(), QStringLiteral("<TD>    </TD>"));
  // PageDown jumps further than the five entries, so it stops at the last one. PageUp likewise
  // stops at the first.
  key(doc, Qt::Key_PageDown);
  EXPECT_EQ(chosen(), QStringLiteral("<A href=\"\">    </A>")) << "not beyond the last";
  key(doc, Qt::Key_PageUp);
  EXPECT_EQ(chosen(), QStringLiteral("<TABLE>    </TABLE>")) << "not beyond the first";
  EXPECT_EQ(QApplication::focusWidget(), input(doc));
  EXPECT_EQ(doc->editor()->Text(), QStringLiteral("<")) << "the keys went to the list";

  key(doc, Qt::Key_Down);
  // One Down from TABLE selects TD, and Return inserts that pair with the document's CRLF between
  // the tags.
  key(doc, Qt::Key_Return);
  EXPECT_EQ(doc->editor()->Text(), QStringLiteral("<TD>\r\n</TD>"));
}

TEST_F(TypingAidsTest, CompletionIsOneUndoStepFollowsTheCaseOptionAndWrapsASelection) {
  frmDocument *doc = newDoc();
  type(doc, QStringLiteral("x<t"));
  key(doc, Qt::Key_Tab);
  ASSERT_EQ(doc->editor()->Text(), QStringLiteral("x<TABLE></TABLE>"));
  // A single Undo removes the whole completion and restores the typed "<t", which shows it was one
  // undo step.
  doc->editor()->Undo();
  EXPECT_EQ(doc->editor()->Text(), QStringLiteral("x<t"));

  // The setting persists beyond this document, so it is written back to "0" once the case is done.
  qv::keys::LowerCaseTags.write(QStringLiteral("1"));
  doc = newDoc();
  type(doc, QStringLiteral("<a"));
  key(doc, Qt::Key_Tab);
  EXPECT_EQ(doc->editor()->Text(), QStringLiteral("<a href=\"\"></a>")) << "the element names only";
  qv::keys::LowerCaseTags.write(QStringLiteral("0"));

  // The selection after the caret goes between the pair's tags and stays selected.
  doc = newDoc();
  type(doc, QStringLiteral("<td"));
  // Two Shift+Left select "td" backwards and leave the caret right after "<". The typed prefix is
  // then only "<", so the list widens and selects its first entry, TABLE, and Tab wraps "td" in
  // it.
  key(doc, Qt::Key_Left, Qt::ShiftModifier);
  key(doc, Qt::Key_Left, Qt::ShiftModifier);
  ASSERT_EQ(chosen(), QStringLiteral("<TABLE>    </TABLE>"));
  key(doc, Qt::Key_Tab);
  EXPECT_EQ(doc->editor()->Text(), QStringLiteral("<TABLE>td</TABLE>"));
  EXPECT_EQ(doc->editor()->SelText(), QStringLiteral("td"));
}

// The tag file is removed after load(), yet the list still shows a single "File not Found" item.
// That item is never selected, so Return falls through to a plain line break.
TEST_F(TypingAidsTest, AMissingTagsFileIsShownButNothingCanBeInserted) {
  QFile::remove(m_dir.path() + QStringLiteral("/config/tags.txt"));
  frmDocument *doc = newDoc();
  type(doc, QStringLiteral("<t"));
  ASSERT_TRUE(listShown());
  const QListWidget *items = frmIntelli::existing()->lvIntelliSense();
  ASSERT_EQ(items->count(), 1);
  EXPECT_EQ(items->item(0)->text(), QStringLiteral("File not Found"));
  EXPECT_EQ(chosen(), QString());
  key(doc, Qt::Key_Return);
  EXPECT_EQ(doc->editor()->Text(), QStringLiteral("<t\r\n"));
  EXPECT_TRUE(prompts.texts().isEmpty()) << "no message box takes the keyboard from the typing";
}

// A .txt document never shows the list. The IntelliSense setting is read at typing time, so
// turning it off affects a document that is already open.
TEST_F(TypingAidsTest, TheSwitchAndTheDocumentsModeDecide) {
  frmDocument *text = newDoc(QStringLiteral("txt"));
  type(text, QStringLiteral("<"));
  EXPECT_FALSE(listShown());

  frmDocument *doc = newDoc();
  qv::keys::IntelliSense.write(QStringLiteral("0"));
  type(doc, QStringLiteral("<"));
  EXPECT_FALSE(listShown()) << "the switch reaches windows already open";
  qv::keys::IntelliSense.write(QStringLiteral("1"));
  type(doc, QStringLiteral("<"));
  EXPECT_TRUE(listShown());
}

// A typed non-ASCII character becomes its named entity in markup and after a closing </script> or
// "%>". It is kept as typed inside script, style, "<% ... " and "<?php" blocks.
TEST_F(TypingAidsTest, TypedCharactersBecomeEntitiesOutsideCodeAndOneUndoGivesThemBack) {
  const struct {
    const char *before;
    const char *typed;
    const char *text;
  } cases[] = {
      {"<p>", "\u00e4", "<p>&auml;"},
      {"<script>var s = '", "\u00e4", "<script>var s = '\u00e4"},
      {"<script>x</script>", "\u00fc", "<script>x</script>&uuml;"},
      {"<style>p { content: '", "\u00d6", "<style>p { content: '\u00d6"},
      {"<% s = \"", "\u00df", "<% s = \"\u00df"},
      {"<?php echo '", "\u00a7", "<?php echo '\u00a7"},
      {"<%= s %>", "\u00a7", "<%= s %>&sect;"},
  };
  for (const auto &c : cases) {
    frmDocument *doc = newDoc();
    doc->editor()->setText(QString::fromUtf8(c.before));
    // The column 999 is past the end of every case's single line. As the expected texts show, the
    // typed character lands at the end.
    doc->editor()->SetSel(qv::htmRange{0, 999, 0, 999});
    type(doc, QString::fromUtf8(c.typed));
    EXPECT_EQ(doc->editor()->Text(), QString::fromUtf8(c.text)) << c.before;
  }

  frmDocument *doc = newDoc();
  type(doc, QStringLiteral("Gr\u00fc"));
  ASSERT_EQ(doc->editor()->Text(), QStringLiteral("Gr&uuml;"));
  // Undo brings back "Grü" rather than "Gr", so the conversion is an undo step of its own, after
  // the typing.
  doc->editor()->Undo();
  EXPECT_EQ(doc->editor()->Text(), QStringLiteral("Gr\u00fc")) << "the typed character comes back";

  // What an input method or a dead key hands over is converted as a key is.
  doc = newDoc();
  // This is a commit string with no key event, as an input method or a dead key sends it.
  QInputMethodEvent commit;
  commit.setCommitString(QStringLiteral("\u00f6"));
  QApplication::sendEvent(input(doc), &commit);
  EXPECT_EQ(doc->editor()->Text(), QStringLiteral("&ouml;"));

  // The switch reaches windows already open.
  qv::keys::ConvertSpecialCharacters.write(QStringLiteral("0"));
  type(doc, QStringLiteral("\u00e4"));
  EXPECT_EQ(doc->editor()->Text(), QStringLiteral("&ouml;\u00e4"));
  qv::keys::ConvertSpecialCharacters.write(QStringLiteral("1"));
}

}  // namespace
