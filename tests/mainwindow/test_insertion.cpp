/*
 * Drives the frame's two insertion routines through real documents and checks the text, the
 * selection, the modified flag, the focus and undo afterwards. Einfuegen puts an opening and a
 * closing text around the selection, and EinfuegenOne puts a single text in its place. Every
 * document comes from document(), which numbers it, sets its text and selection and clears its
 * modified flag, so each check of isModified sees only what the insertion did. Further tests cover
 * placing text before the head end without touching the page's find options, the preview tab
 * giving way, errors when no document is open, and the Default tool bar's tag and brace boxes:
 * their lists are read from config files at the first drop-down, and the tests cover pasting,
 * choosing by keyboard, tool tips and settings. The shared entity table is reset around each test,
 * so no table built by an earlier test carries over.
 */
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QSignalBlocker>
#include <QTabBar>
#include <QTest>

#include "controls/twips.h"
#include "core/settingkeys.h"
#include "document/documentinsertion.h"
#include "document/frmdocument.h"
#include "document/htmtext.h"
#include "html/entitytable.h"
#include "mainwindow/framefixture.h"
#include "mainwindow/insertion/tagbox.h"
#include "mainwindow/insertion/tagboxes.h"

namespace {

using qv::frmDocument;
using qv::htmRange;

// ASSERT_TRUE in a void helper only returns from the helper, so the calling test goes on after a
// failed open. Truncate makes a rewritten list replace the old contents entirely.
void writeText(const QString &path, const QString &text) {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
  file.write(text.toUtf8());
}

// Turns a range into text so that a failed comparison prints both ranges readably; for example {3,
// 8, 3, 8} becomes "(3,8)-(3,8)".
QString range(const htmRange &r) {
  return QStringLiteral("(%1,%2)-(%3,%4)")
      .arg(r.StartLine)
      .arg(r.StartColumn)
      .arg(r.EndLine)
      .arg(r.EndColumn);
}

class InsertionTest : public qvtest::FrameTest {
 protected:
  void SetUp() override {
    FrameTest::SetUp();
    QDir(m_dir.path()).mkpath(QStringLiteral("config"));
    QFile::copy(QStringLiteral(QV_SOURCE_DIR "data/config/SpecChar.txt"),
                m_dir.path() + "/config/SpecChar.txt");
    qv::EntityTable::resetShared();
  }
  void TearDown() override {
    // Documents are closed without saving before the base TearDown, because every insertion leaves
    // its document modified.
    closeDocumentsUnsaved();
    FrameTest::TearDown();
    qv::EntityTable::resetShared();
  }

  QString configFile(const char *name) const { return m_dir.path() + QStringLiteral("/config/") + name; }

  // A new document holding text, with the given selection (start and end as the user made it).
  frmDocument *document(const QString &text, const htmRange &selection = {}) {
    // The frame is loaded on first use, so a test may ask for a document before calling load().
    if (!frame) load();
    // The pre-increment gives each new document its own number, starting at 1.
    frmDocument *doc = frmDocument::newDocument(*frame, ++m_number, QStringLiteral("htm"));
    doc->editor()->setText(text);
    doc->editor()->SetSel(selection);
    // The flag is cleared after setText, so a later isModified() reports only what the insertion
    // changed.
    doc->setModified(false);
    return doc;
  }

  qv::TagBoxes &boxes() { return *frame->tagBoxes(); }

  int m_number = 0;
};

// The house rules of both operations, one row per situation.
TEST_F(InsertionTest, InsertsTextAndPlacesCaretOrSelection) {
  // Wrap calls Einfuegen with the open and close texts; One calls EinfuegenOne with the open text
  // only, and its close is nullptr.
  enum Op { Wrap, One };
  const struct {
    const char *name;
    const char *text;
    // Start and end as the user made them; {0, 8, 0, 5} is a backwards selection, and it must give
    // the same result as the forward {0, 5, 0, 8}.
    htmRange selection;
    Op op;
    const char *open;
    const char *close;
    // In "lower case of one text", only the element name is lowered: "<HR NOSHADE>" becomes "<hr
    // NOSHADE>", and the caret ends at 0 plus its 12 characters.
    bool lowerCase;
    // In "indented block", the line has two blanks before the caret, so each CRLF in both texts is
    // followed by two blanks. With tabs before the caret, no blanks are added.
    const char *wantText;
    // The expected selection in worked form: a caret at (3,5) plus the three characters of "<B>"
    // gives (3,8). In "three lines collapse", (0,1)-(2,2) is replaced, leaving "a<HR>i" with the
    // caret at 1+4=5.
    htmRange wantSelection;
  } cases[] = {
      // clang-format off
      {"caret between the tags", "a\r\nb\r\nc\r\n0123456789", {3, 5, 3, 5}, Wrap, "<B>", "</B>", false,
       "a\r\nb\r\nc\r\n01234<B></B>56789", {3, 8, 3, 8}},
      {"selection wrapped and selected again", "a\r\nb\r\nc\r\n0123456789", {3, 5, 3, 8}, Wrap, "<B>", "</B>", false,
       "a\r\nb\r\nc\r\n01234<B>567</B>89", {3, 8, 3, 11}},
      {"selection made backwards", "0123456789", {0, 8, 0, 5}, Wrap, "<B>", "</B>", false,
       "01234<B>567</B>89", {0, 8, 0, 11}},
      {"lower case", "abc", {0, 0, 0, 3}, Wrap, "<B>", "</B>", true,
       "<b>abc</b>", {0, 3, 0, 6}},
      {"lower case leaves attributes", "x", {0, 1, 0, 1}, Wrap, "<FONT color=\"#FF0000\">", "</FONT>", true,
       "x<font color=\"#FF0000\"></font>", {0, 23, 0, 23}},
      {"lower case leaves non-markup", "x", {0, 0, 0, 1}, Wrap, "onClick=\"", "\" ID", true,
       "onClick=\"x\" ID", {0, 9, 0, 10}},
      {"indented block", "  xy", {0, 2, 0, 2}, Wrap, "<UL>\r\n", "\r\n</UL>", false,
       "  <UL>\r\n  \r\n  </UL>xy", {1, 2, 1, 2}},
      {"indented block round a selection", "  abc", {0, 2, 0, 5}, Wrap, "<UL>\r\n", "\r\n</UL>", true,
       "  <ul>\r\n  abc\r\n  </ul>", {1, 2, 1, 5}},
      {"tabs are no indentation", "\t\txy", {0, 2, 0, 2}, Wrap, "<UL>\r\n", "\r\n</UL>", false,
       "\t\t<UL>\r\n\r\n</UL>xy", {1, 0, 1, 0}},
      {"blanks before a tab count", "  \t x", {0, 2, 0, 2}, One, "<BR>\r\n", nullptr, false,
       "  <BR>\r\n  \t x", {1, 2, 1, 2}},
      {"selection over lines selected whole again", "abc\r\ndef", {0, 1, 1, 2}, Wrap, "<B>", "</B>", false,
       "a<B>bc\r\nde</B>f", {0, 4, 1, 2}},
      // Case first: the indentation's blanks must not end the element name early.
      {"lower case of an indented block", "  x", {0, 2, 0, 2}, One, "<TABLE>\r\n<TR>", nullptr, true,
       "  <table>\r\n  <tr>x", {1, 2, 1, 2}},
      {"caret after the text", "ab", {0, 1, 0, 1}, One, "&nbsp;", nullptr, false,
       "a&nbsp;b", {0, 7, 0, 7}},
      {"three lines collapse", "abc\r\ndef\r\nghi", {0, 1, 2, 2}, One, "<HR>", nullptr, false,
       "a<HR>i", {0, 5, 0, 5}},
      {"lower case of one text", "", {}, One, "<HR NOSHADE>", nullptr, true,
       "<hr NOSHADE>", {0, 12, 0, 12}},
      {"two line breaks", "   abc", {0, 3, 0, 3}, One, "<P>\r\n<BR>\r\n</P>", nullptr, false,
       "   <P>\r\n   <BR>\r\n   </P>abc", {2, 3, 2, 3}},
      // The starting column lies beyond the end of the line below: the caret stops at its end.
      {"column past the line end", "abcdef", {0, 6, 0, 6}, One, "<BR>\r\n", nullptr, false,
       "abcdef<BR>\r\n", {1, 0, 1, 0}},
      // clang-format on
  };
  // The frame is loaded once for all cases, and each case's checks read its own new document, so
  // every insertion must reach the newest document.
  load();
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    // Set in every case, since the frame keeps the option from one case to the next.
    frame->setLowerCaseTags(c.lowerCase);
    frmDocument *doc = document(QString::fromUtf8(c.text), c.selection);
    if (c.op == Wrap)
      frame->Einfuegen(QString::fromUtf8(c.open), QString::fromUtf8(c.close));
    else
      frame->EinfuegenOne(QString::fromUtf8(c.open));
    EXPECT_EQ(doc->editor()->Text(), QString::fromUtf8(c.wantText));
    EXPECT_EQ(range(doc->editor()->GetSel(false)), range(c.wantSelection));
    EXPECT_TRUE(doc->isModified());
    // The focus widget must be a direct child of the editor, so after inserting, the user can type
    // on at once.
    EXPECT_EQ(QApplication::focusWidget() ? QApplication::focusWidget()->parentWidget() : nullptr,
              static_cast<QWidget *>(doc->editor()));
  }
  // Reports collected by the fixture; no case may produce one.
  EXPECT_TRUE(errors.empty());
}

// Each routine must be one undo step. The block insertion adds indented lines at three places, yet
// a single Undo restores the original two lines.
TEST_F(InsertionTest, OneUndoStepRestoresTheText) {
  load();
  frmDocument *doc = document(QStringLiteral("  one\r\n  two"), {0, 2, 1, 5});
  frame->Einfuegen(QStringLiteral("<UL>\r\n<LI>"), QStringLiteral("\r\n</UL>"));
  ASSERT_EQ(doc->editor()->Text(), QStringLiteral("  <UL>\r\n  <LI>one\r\n  two\r\n  </UL>"));
  doc->editor()->Undo();
  EXPECT_EQ(doc->editor()->Text(), QStringLiteral("  one\r\n  two"));
  // Inserted over whatever selection the undo left; one Undo must again bring back the exact
  // original.
  frame->EinfuegenOne(QStringLiteral("<HR>"));
  doc->editor()->Undo();
  EXPECT_EQ(doc->editor()->Text(), QStringLiteral("  one\r\n  two"));
}

// placeBeforeHeadEnd must find the head end on its own terms and leave the editor's find text and
// all three find flags exactly as the user set them. The four rows mix the flags.
TEST_F(InsertionTest, PlacingAboveTheHeadEndSearchesWithItsOwnOptions) {
  load();
  const QString page =
      QStringLiteral("<!DOCTYPE html>\r\n<html><head>\r\n<title>x</title>\r\n</head>\r\n<body>");
  const QString placed = QStringLiteral(
      "<!DOCTYPE html>\r\n<html><head>\r\n<title>x</title>\r\n\r\n<META name=\"a\" content=\"b\">\r\n"
      "</head>\r\n<body>");
  // The options as the page's Find dialog leaves them: match case, whole word, pattern.
  const struct {
    bool matchCase, wholeWord, pattern;
  } cases[] = {{true, false, false}, {true, true, true}, {false, true, false}, {false, false, true}};
  for (const auto &c : cases) {
    SCOPED_TRACE(testing::Message() << c.matchCase << c.wholeWord << c.pattern);
    frmDocument *doc = document(page, {1, 2, 1, 2});
    qv::htmText *editor = doc->editor();
    // The find text is not in the page; it only has to survive the call.
    editor->setFindText(QStringLiteral("Needle"));
    editor->setSearchCaseSensitive(c.matchCase);
    editor->setSearchWholeWord(c.wholeWord);
    editor->setSearchRegExp(c.pattern);
    EXPECT_TRUE(frame->insertion().placeBeforeHeadEnd(QStringLiteral("<META name=\"a\" content=\"b\">\r\n"),
                                                      qv::TagCase::AsGiven, false));
    EXPECT_EQ(editor->Text(), placed);
    EXPECT_EQ(editor->FindText(), QStringLiteral("Needle"));
    EXPECT_EQ(editor->SearchCaseSensitive(), c.matchCase);
    EXPECT_EQ(editor->SearchWholeWord(), c.wholeWord);
    EXPECT_EQ(editor->SearchRegExp(), c.pattern);
    // Closed on every pass, so each case starts from a single fresh document.
    closeDocumentsUnsaved();
  }
}

// With the preview tab (index 1) current, an insertion must switch back to the source tab (index
// 0) and insert there.
TEST_F(InsertionTest, PreviewGivesWayToTheSource) {
  load();
  frmDocument *doc = document(QStringLiteral("abc"), {0, 3, 0, 3});
  {
    // Blocking the tab widget's signals means only the index changes, with no reaction to the
    // switch; the block ends with the scope, before the insertion.
    const QSignalBlocker still(doc->tabDoc());
    doc->tabDoc()->setCurrentIndex(1);
  }
  frame->EinfuegenOne(QStringLiteral("<BR>"));
  EXPECT_EQ(doc->tabDoc()->currentIndex(), 0);
  EXPECT_EQ(doc->editor()->Text(), QStringLiteral("abc<BR>"));
}

// With no document open, both routines must report an error (module frmMain plus the procedure's
// own name) rather than insert anything.
TEST_F(InsertionTest, WithoutADocumentTheFailureIsReported) {
  load();
  frame->Einfuegen(QStringLiteral("<B>"), QStringLiteral("</B>"));
  frame->EinfuegenOne(QStringLiteral("<HR>"));
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_EQ(errors[0].module, QStringLiteral("frmMain"));
  EXPECT_EQ(errors[0].procedure, QStringLiteral("Einfuegen"));
  EXPECT_EQ(errors[1].procedure, QStringLiteral("EinfuegenOne"));
}

// ---- The tag boxes of the Default tool bar ----

class TagBoxTest : public InsertionTest {
 protected:
  // Of these lines, the comment line, the empty lines and the line of blanks become no entries:
  // the expected list below has exactly the six real ones.
  void SetUp() override {
    InsertionTest::SetUp();
    writeText(configFile("Tags.txt"),
              QStringLiteral("// tags\r\n<TD>    </TD>\r\n\r\n<BR>\r\n   \r\n<A href=\"\">      </A>\r\n"
                             "&euro;\r\n<table>    </table>\r\n<B>    </B>\r\n"));
    writeText(configFile("braces.txt"), QStringLiteral("(    )\r\n[    ]\r\n{    }\r\n"));
  }
  // Reads the box's entries in display order.
  QStringList items(qv::TagBox *box) const {
    QStringList all;
    for (int i = 0; i < box->count(); ++i) all << box->itemText(i);
    return all;
  }
};

// The box stays empty until it is first dropped down. Entries are sorted without regard to case:
// '&' sorts before '<', and "<table>" comes before "<TD>" because 'a' is less than 'd'.
TEST_F(TagBoxTest, ListsLoadAtTheFirstDropDown) {
  load();
  qv::TagBox *tags = boxes().tagBox();
  qv::TagBox *braces = boxes().braceBox();
  EXPECT_EQ(tags->count(), 0);
  tags->showPopup();
  tags->hidePopup();
  braces->showPopup();
  braces->hidePopup();
  EXPECT_EQ(items(tags),
            (QStringList{QStringLiteral("&euro;"), QStringLiteral("<A href=\"\">      </A>"),
                         QStringLiteral("<B>    </B>"), QStringLiteral("<BR>"),
                         QStringLiteral("<table>    </table>"), QStringLiteral("<TD>    </TD>")}));
  EXPECT_EQ(items(braces),
            (QStringList{QStringLiteral("(    )"), QStringLiteral("[    ]"), QStringLiteral("{    }")}));
  // Loaded once: a changed file is not read again.
  writeText(configFile("braces.txt"), QStringLiteral("<    >\r\n"));
  braces->showPopup();
  braces->hidePopup();
  // Still the three braces, not the one rewritten entry.
  EXPECT_EQ(braces->count(), 3);
}

// A missing list raises a critical message naming the full path, leaves the box empty, and is
// looked for again at the next drop-down.
TEST_F(TagBoxTest, MissingListIsReportedAndTriedAgain) {
  QFile::remove(configFile("braces.txt"));
  load();
  // One Ok answer for the single not-found message.
  prompts.plan(qv::PromptAnswer::Ok);
  boxes().braceBox()->showPopup();
  boxes().braceBox()->hidePopup();
  ASSERT_EQ(prompts.texts().size(), 1);
  EXPECT_EQ(prompts.texts().at(0),
            QStringLiteral("File '") + configFile("braces.txt") + QStringLiteral("' not found."));
  EXPECT_EQ(prompts.requests().at(0).icon, qv::PromptIcon::Critical);
  EXPECT_EQ(boxes().braceBox()->count(), 0);
  // Written in capitals, yet found under the lower-case name the box asks for.
  writeText(configFile("BRACES.TXT"), QStringLiteral("(    )\r\n"));
  boxes().braceBox()->showPopup();
  boxes().braceBox()->hidePopup();
  EXPECT_EQ(items(boxes().braceBox()), QStringList{QStringLiteral("(    )")});
}

// A pair entry wraps the selection and selects it again; a single entry replaces it. For example,
// with "y" selected in "xy", "<TD>    </TD>" gives "x<TD>y</TD>" with "y" at (0,5)-(0,6).
TEST_F(TagBoxTest, PasteInsertsPairsAndSingleTexts) {
  load();
  qv::TagBox *tags = boxes().tagBox();
  tags->showPopup();
  tags->hidePopup();
  const struct {
    const char *entry;
    const char *wantText;
    htmRange wantSelection;
  } cases[] = {
      {"<TD>    </TD>", "x<TD>y</TD>", {0, 5, 0, 6}},
      {"<BR>", "x<BR>", {0, 5, 0, 5}},
      {"<A href=\"\">      </A>", "x<A href=\"\">y</A>", {0, 12, 0, 13}},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.entry);
    frmDocument *doc = document(QStringLiteral("xy"), {0, 1, 0, 2});
    // findText matches the whole entry, four blanks included.
    tags->setCurrentIndex(tags->findText(QString::fromUtf8(c.entry)));
    boxes().pasteTagButton()->trigger();
    EXPECT_EQ(doc->editor()->Text(), QString::fromUtf8(c.wantText));
    EXPECT_EQ(range(doc->editor()->GetSel(false)), range(c.wantSelection));
  }
  // A brace pair through its own button.
  frmDocument *doc = document(QStringLiteral("ab"), {0, 0, 0, 2});
  boxes().braceBox()->showPopup();
  boxes().braceBox()->hidePopup();
  // Index 1 of the sorted braces is "[    ]".
  boxes().braceBox()->setCurrentIndex(1);
  boxes().pasteBraceButton()->trigger();
  EXPECT_EQ(doc->editor()->Text(), QStringLiteral("[ab]"));
}

// A box that was never opened has no entry, yet pasting still marks the document modified and
// reports no error.
TEST_F(TagBoxTest, EmptyBoxOnlyMarksTheDocumentModified) {
  load();
  frmDocument *doc = document(QStringLiteral("abc"), {0, 1, 0, 1});
  boxes().PasteBrace();
  EXPECT_EQ(doc->editor()->Text(), QStringLiteral("abc"));
  EXPECT_TRUE(doc->isModified());
  EXPECT_TRUE(errors.empty());
}

// Enter in the closed box inserts the current entry. The caret is then moved to the start, so the
// pair lands before "a".
TEST_F(TagBoxTest, EnterInsertsTheChosenEntry) {
  load();
  qv::TagBox *tags = boxes().tagBox();
  tags->showPopup();
  tags->hidePopup();
  frmDocument *doc = document(QStringLiteral("ab"), {0, 1, 0, 1});
  tags->setCurrentIndex(tags->findText(QStringLiteral("<BR>")));
  QTest::keyClick(tags, Qt::Key_Return);
  EXPECT_EQ(doc->editor()->Text(), QStringLiteral("a<BR>b"));
  // Enter on a row of the open list takes that row, once.
  doc->editor()->SetSel({0, 0, 0, 0});
  tags->showPopup();
  tags->view()->setCurrentIndex(tags->model()->index(tags->findText(QStringLiteral("<B>    </B>")), 0));
  QTest::keyClick(tags->view(), Qt::Key_Return);
  // Taking the row also closes the list, and the row becomes the box's current text.
  EXPECT_FALSE(tags->isListOpen());
  EXPECT_EQ(tags->currentText(), QStringLiteral("<B>    </B>"));
  EXPECT_EQ(doc->editor()->Text(), QStringLiteral("<B></B>a<BR>b"));
}

// The frame is built anew on each pass, so "Insert immediately" is set on a fresh frame. A Down
// key moves from "(    )" to "[    ]", and only with the option on does that choice wrap "ab".
TEST_F(TagBoxTest, ChoosingInsertsAtOnceOnlyWhenAsked) {
  for (const bool immediately : {false, true}) {
    SCOPED_TRACE(immediately);
    load();
    boxes().insertImmediatelyBox()->setChecked(immediately);
    EXPECT_EQ(frame->insertImmediately(), immediately);
    qv::TagBox *braces = boxes().braceBox();
    braces->showPopup();
    braces->hidePopup();
    frmDocument *doc = document(QStringLiteral("ab"), {0, 0, 0, 2});
    braces->setFocus();
    QTest::keyClick(braces, Qt::Key_Down);
    EXPECT_EQ(braces->currentText(), QStringLiteral("[    ]"));
    EXPECT_EQ(doc->editor()->Text(), immediately ? QStringLiteral("[ab]") : QStringLiteral("ab"));
    // Destroys the frame so that the next pass's load() starts a new one.
    frame.reset();
  }
}

// Typing a letter jumps to an entry, preferring markup: 't' picks the table pair, '&' picks
// "&euro;", and 'x' matches nothing, so the choice stays. This works before any drop-down.
TEST_F(TagBoxTest, TypingSearchesForMarkupFirst) {
  load();
  qv::TagBox *tags = boxes().tagBox();
  frmDocument *doc = document(QStringLiteral("ab"), {0, 1, 0, 1});
  // Closed box, nothing inserted at once: the search only chooses.
  QTest::keyClick(tags, Qt::Key_T);
  EXPECT_EQ(tags->currentText(), QStringLiteral("<table>    </table>"));
  QTest::keyClick(tags, Qt::Key_Ampersand, Qt::NoModifier);
  EXPECT_EQ(tags->currentText(), QStringLiteral("&euro;"));
  QTest::keyClick(tags, Qt::Key_X);
  EXPECT_EQ(tags->currentText(), QStringLiteral("&euro;"));
  EXPECT_EQ(doc->editor()->Text(), QStringLiteral("ab"));

  // Open list with "Insert immediately": chosen, inserted, and the list is open again.
  boxes().insertImmediatelyBox()->setChecked(true);
  tags->showPopup();
  // With the option on, 'B' inserts the pair with the caret left between its tags, so the 't' that
  // follows lands inside it.
  QTest::keyClick(tags->view(), Qt::Key_B);
  EXPECT_EQ(tags->currentText(), QStringLiteral("<B>    </B>"));
  EXPECT_EQ(doc->editor()->Text(), QStringLiteral("a<B></B>b"));
  EXPECT_TRUE(tags->isListOpen());
  QTest::keyClick(tags->view(), Qt::Key_T);
  EXPECT_EQ(doc->editor()->Text(), QStringLiteral("a<B><table></table></B>b"));
  tags->hidePopup();
}

// The tool tip starts as "Tags". It shows an entry only when that entry is too wide for the box,
// and it is empty for a narrow one like "<BR>".
TEST_F(TagBoxTest, ToolTipShowsEntriesTooWideForTheBox) {
  const QString wide = QStringLiteral("<DIV class=\"a-rather-long-class-name another-one\">    </DIV>");
  writeText(configFile("Tags.txt"), QStringLiteral("<BR>\r\n") + wide + QStringLiteral("\r\n"));
  load();
  qv::TagBox *tags = boxes().tagBox();
  EXPECT_EQ(tags->toolTip(), QStringLiteral("Tags"));
  tags->showPopup();
  tags->hidePopup();
  tags->setFocus();
  // The sorted list is "<BR>" then the DIV entry, so Down reaches the wide one.
  QTest::keyClick(tags, Qt::Key_Down);
  EXPECT_EQ(tags->currentText(), wide);
  EXPECT_EQ(tags->toolTip(), wide);
  QTest::keyClick(tags, Qt::Key_Up);
  EXPECT_EQ(tags->toolTip(), QString());
}

// SofortTags and CboLines are read at load. Unticking the box is written back as "0" when the
// frame closes.
TEST_F(TagBoxTest, SettingsOfTheBoxes) {
  setting(QStringLiteral("Settings"), QStringLiteral("SofortTags"), QStringLiteral("1"));
  setting(QStringLiteral("Settings"), QStringLiteral("CboLines"), QStringLiteral("7"));
  load();
  EXPECT_TRUE(boxes().insertImmediatelyBox()->isChecked());
  EXPECT_EQ(boxes().tagBox()->maxVisibleItems(), 7);
  EXPECT_EQ(boxes().braceBox()->toolTip(), QString());
  EXPECT_EQ(boxes().insertImmediatelyBox()->text(), QStringLiteral("Insert immediately"));
  boxes().insertImmediatelyBox()->setChecked(false);
  frame->close();
  EXPECT_EQ(stored(QStringLiteral("Settings"), QStringLiteral("SofortTags")), QStringLiteral("0"));
}

// Keys written while the frame runs apply at once. With LowerCaseTags at 1, "<HR NOSHADE>" is
// lowered to "<hr NOSHADE>"; after it goes back to 0, "<BR>" keeps its case.
TEST_F(TagBoxTest, SettingsChangedWhileRunningTakeEffectAtOnce) {
  load();
  frmDocument *doc = document(QString());
  // As the options dialog writes them.
  qv::keys::LowerCaseTags.write(1L);
  qv::keys::InsertImmediately.write(1L);
  qv::keys::TagListLines.write(7L);
  EXPECT_TRUE(frame->insertImmediately());
  EXPECT_TRUE(boxes().insertImmediatelyBox()->isChecked());
  EXPECT_EQ(boxes().tagBox()->maxVisibleItems(), 7);
  frame->EinfuegenOne(QStringLiteral("<HR NOSHADE>"));
  qv::keys::LowerCaseTags.write(0L);
  frame->EinfuegenOne(QStringLiteral("<BR>"));
  EXPECT_EQ(doc->editor()->Text(), QStringLiteral("<hr NOSHADE><BR>"));
  EXPECT_TRUE(errors.empty());
}

}  // namespace
