/*
 * Exercises htmText, an editor built on a QScintilla widget, through its own interface and through
 * real key, mouse, drop and input-method events sent to the widget it shows. Positions are
 * htmRange values of zero-based line and column, with columns counted in characters, so many cases
 * use non-ASCII text to catch byte offsets leaking out. Each test builds a fresh editor with
 * makeEditor and checks its text, selection and signals. EditorProbe reaches the lexer and the
 * Scintilla widget where the public interface does not show them. Several tests run twice, once in
 * normal mode and once in plain mode.
 */
#include <Qsci/qscilexer.h>
#include <Qsci/qsciscintilla.h>

#include <QApplication>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMimeData>
#include <QPrinter>
#include <QSignalSpy>
#include <QTest>
#include <QUrl>

#include "document/editorfixture.h"
#include "document/editorprobe.h"
#include "document/htmtext.h"
#include "document/lexerbasic.h"

using qv::htmRange;
using qv::htmText;
using qvtest::EditorProbe;

namespace {

class HtmTextTest : public qvtest::EditorTest {
 protected:
  // Types text key by key; QTest's own typing knows only ASCII.
  static void type(QWidget *target, const QString &text) {
    // Sends each UTF-16 unit as its own press and release, with key code 0 and the character as
    // the event text. A character outside the BMP would therefore arrive as two halves.
    for (QChar c : text) {
      QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
      QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
      QApplication::sendEvent(target, &press);
      QApplication::sendEvent(target, &release);
    }
  }
};

TEST_F(HtmTextTest, ColumnsCountCharactersNotBytes) {
  // Umlauts take two bytes, the euro sign three, the smiley four (two UTF-16 units).
  auto ed = makeEditor(QStringLiteral("\u00e4\u00f6\u00fc x\r\n\u20acuro \U0001F600z\r\nend"));
  EXPECT_EQ(ed->LineCount(), 3);
  EXPECT_EQ(ed->GetLine(1), QStringLiteral("\u20acuro \U0001F600z"));

  ed->SetSel(htmRange{0, 1, 1, 2});
  EXPECT_EQ(ed->SelText(), QStringLiteral("\u00f6\u00fc x\r\n\u20acu"));
  ed->SetSel(htmRange{1, 7, 1, 8});
  EXPECT_EQ(ed->SelText(), QStringLiteral("z"));
  EXPECT_EQ(ed->GetSel(), (htmRange{1, 7, 1, 8}));

  // A selection made backwards keeps its direction unless asked for normalized.
  ed->SetSel(htmRange{2, 2, 0, 3});
  EXPECT_EQ(ed->GetSel(false), (htmRange{2, 2, 0, 3}));
  EXPECT_EQ(ed->GetSel(true), (htmRange{0, 3, 2, 2}));

  // Columns beyond the line end stop at it instead of running into the next line.
  ed->SetSel(htmRange{0, 40, 0, 40});
  EXPECT_EQ(ed->GetSel(), (htmRange{0, 5, 0, 5}));
  ed->SetSel(htmRange{9, 0, 9, 0});
  EXPECT_EQ(ed->GetSel(), (htmRange{2, 3, 2, 3}));
}

TEST_F(HtmTextTest, TextAndSelectionWrites) {
  auto ed = makeEditor(QStringLiteral("one two three"));
  ed->SetSel(htmRange{0, 4, 0, 7});
  EXPECT_EQ(ed->GetWord(ed->GetSel()), QStringLiteral("two"));
  ed->setSelText(QStringLiteral("2\u00df"));
  EXPECT_EQ(ed->Text(), QStringLiteral("one 2\u00df three"));
  // Two characters replace the three-character selection, leaving the caret after them at column 4
  // + 2 = 6.
  EXPECT_EQ(ed->GetSel(), (htmRange{0, 6, 0, 6}));
  EXPECT_EQ(ed->SelText(), QString());

  ed->setSelText(QStringLiteral("!"));  // no selection: inserted at the caret
  EXPECT_EQ(ed->Text(), QStringLiteral("one 2\u00df! three"));

  ed->SelectLine(0);
  EXPECT_EQ(ed->SelText(), ed->Text());

  ed->setText(QStringLiteral("new"));
  EXPECT_EQ(ed->Text(), QStringLiteral("new"));
  // setText can be undone: one Undo brings back the text it replaced.
  ed->Undo();
  EXPECT_EQ(ed->Text(), QStringLiteral("one 2\u00df! three"));
}

TEST_F(HtmTextTest, LineEndsStayAsGivenAndTypedOnesFollowTheMode) {
  const QString mixed = QStringLiteral("a\rb\nc\r\nd");
  auto ed = makeEditor(mixed);
  // Bare CR, bare LF and CR LF are kept exactly as given, and each counts as a line break, which
  // gives 4 lines.
  EXPECT_EQ(ed->Text(), mixed);
  EXPECT_EQ(ed->LineCount(), 4);

  struct Case {
    bool crlf;
    QString expected;
  } cases[] = {{true, QStringLiteral("x\r\n")}, {false, QStringLiteral("x\n")}};
  for (const Case &c : cases) {
    // The mode decides only which line break the Return key inserts.
    ed->setEnableCRLF(c.crlf);
    ed->setText(QStringLiteral("x"));
    ed->ExecuteCmd(qv::cmdDocumentEnd);
    QTest::keyClick(ed->editorWidget(), Qt::Key_Return);
    EXPECT_EQ(ed->Text(), c.expected) << c.crlf;
    EXPECT_EQ(ed->EnableCRLF(), c.crlf);
  }
}

TEST_F(HtmTextTest, LoadingInPiecesReplacesTheTextAndLeavesNothingToUndo) {
  for (bool plain : {false, true}) {
    auto ed = makeEditor(QStringLiteral("old text"));
    ed->setPlainMode(plain);
    ed->SetSel(htmRange{0, 3, 0, 3});
    // The edit before loading puts a step on the undo stack and moves the selection, so the checks
    // below show that the load clears both.
    ed->setSelText(QStringLiteral("!"));
    QSignalSpy selections(ed.get(), &htmText::SelChange);
    {
      htmText::Loader loader(*ed);
      // append takes a byte count, so the pieces are raw UTF-8 bytes rather than strings.
      loader.append("first\r\nsec", 10);
      // restart throws away the 10 bytes appended before it, so none of that text reaches the
      // result.
      loader.restart();  // as when a file turns out not to be UTF-8
      for (const char *piece : {"gr\xC3\xBC", "\xC3\x9F\x65\r\n", "zwei"}) loader.append(piece, qstrlen(piece));
    }
    EXPECT_EQ(ed->Text(), QStringLiteral("gr\u00fc\u00dfe\r\nzwei")) << plain;
    EXPECT_EQ(ed->textBytes(), QByteArrayView("gr\xC3\xBC\xC3\x9F\x65\r\nzwei")) << plain;
    // textLength counts bytes: 13 here, while the text holds 11 characters.
    EXPECT_EQ(ed->textLength(), 13) << plain;
    EXPECT_EQ(ed->LineCount(), 2) << plain;
    EXPECT_FALSE(ed->CanUndo()) << plain;  // a loaded file is where undo stops
    EXPECT_EQ(ed->GetSel(false), htmRange{}) << plain;
    EXPECT_EQ(selections.count(), 1) << plain;  // the editor caught up once, at the end

    // What is typed afterwards can be undone again.
    ed->SetSel(htmRange{1, 4, 1, 4});
    ed->setSelText(QStringLiteral("!"));
    ASSERT_TRUE(ed->CanUndo()) << plain;
    ed->Undo();
    EXPECT_EQ(ed->Text(), QStringLiteral("gr\u00fc\u00dfe\r\nzwei")) << plain;
  }
}

TEST_F(HtmTextTest, AnUndoGroupIsUndoneAsOneStep) {
  for (bool plain : {false, true}) {
    auto ed = makeEditor(QStringLiteral("a"));
    ed->setPlainMode(plain);
    ed->EmptyUndoBuffer();
    // The caret goes to the end first, so b is appended after a.
    ed->ExecuteCmd(qv::cmdDocumentEnd);
    {
      const htmText::UndoGroup group(*ed);
      ed->setSelText(QStringLiteral("b"));
      ed->SetSel(htmRange{});
      ed->setSelText(QStringLiteral("c"));
    }
    EXPECT_EQ(ed->Text(), QStringLiteral("cab")) << plain;
    ed->Undo();
    EXPECT_EQ(ed->Text(), QStringLiteral("a")) << plain;
    // The undo buffer was emptied before the group, so after the one Undo nothing is left to undo.
    EXPECT_FALSE(ed->CanUndo()) << plain;
  }
}

TEST_F(HtmTextTest, Printing) {
  auto ed = makeEditor(QStringLiteral("gr\u00fc\u00dfe\r\n"));
  QPrinter printer;
  printer.setOutputFormat(QPrinter::PdfFormat);
  // PDF output to a file in the fixture's temporary folder needs no printer, and printNoDialog
  // keeps the print dialog from opening.
  printer.setOutputFileName(m_dir.path() + QStringLiteral("/page.pdf"));
  EXPECT_TRUE(ed->PrintContents(&printer, qv::printNoDialog));
  EXPECT_GT(QFileInfo(printer.outputFileName()).size(), 0);
}

TEST_F(HtmTextTest, ModifiedFlagAndItsEvent) {
  auto ed = makeEditor();
  ed->setModified(false);
  QSignalSpy spy(ed.get(), &htmText::ModifiedChange);
  ed->setSelText(QStringLiteral("x"));
  EXPECT_TRUE(ed->Modified());
  ed->setModified(false);
  EXPECT_FALSE(ed->Modified());
  ed->setModified(true);  // the program may mark a text changed that the user did not touch
  EXPECT_TRUE(ed->Modified());
  // Setting true while already true sends no signal, so four calls give three signals.
  ed->setModified(true);
  ASSERT_EQ(spy.count(), 3);
  EXPECT_EQ(spy.at(0).at(0).toBool(), true);
  EXPECT_EQ(spy.at(1).at(0).toBool(), false);
  EXPECT_EQ(spy.at(2).at(0).toBool(), true);
}

TEST_F(HtmTextTest, NumberedCommands) {
  struct Case {
    const char *name;
    QString text;
    htmRange sel;
    int command;
    int argument;
    QString expectedText;
    htmRange expectedSel;
  };
  const Case cases[] = {
      {"upper", "abc d\u00e4f", {0, 0, 0, 7}, qv::cmdUppercaseSelection, -1, "ABC D\u00c4F", {0, 0, 0, 7}},
      {"lower", "ABC D\u00c4F", {0, 4, 0, 7}, qv::cmdLowercaseSelection, -1, "ABC d\u00e4f", {0, 4, 0, 7}},
      {"indent", "a\r\nb\r\nc", {0, 0, 2, 0}, qv::cmdIndentSelection, -1, "  a\r\n  b\r\nc", {0, 0, 1, 3}},
      {"unindent", "    a\r\n  b", {0, 1, 1, 1}, qv::cmdUnindentSelection, -1, "  a\r\nb", {0, 0, 1, 1}},
      {"select all", "ab\r\ncd", {0, 1, 0, 1}, qv::cmdSelectAll, -1, "ab\r\ncd", {0, 0, 1, 2}},
      {"text end", "ab\r\ncd", {0, 1, 0, 1}, qv::cmdDocumentEnd, -1, "ab\r\ncd", {1, 2, 1, 2}},
      {"delete selection", "abcd", {0, 1, 0, 3}, qv::cmdDelete, -1, "ad", {0, 1, 0, 1}},
      {"delete at caret", "abcd", {0, 1, 0, 1}, qv::cmdDelete, -1, "acd", {0, 1, 0, 1}},
      {"go to line", "a\r\nb\r\nc", {0, 1, 0, 1}, qv::cmdGotoLine, 2, "a\r\nb\r\nc", {2, 0, 2, 0}},
      {"go past the end", "a\r\nb", {0, 1, 0, 1}, qv::cmdGotoLine, 9, "a\r\nb", {1, 0, 1, 0}},
  };
  for (const Case &c : cases) {
    auto ed = makeEditor(c.text);
    ed->setTabSize(2);
    ed->setExpandTabs(true);
    ed->SetSel(c.sel);
    EXPECT_TRUE(ed->ExecuteCmd(c.command, c.argument)) << c.name;
    EXPECT_EQ(ed->Text(), c.expectedText) << c.name;
    EXPECT_EQ(ed->GetSel(), c.expectedSel) << c.name;
  }

  auto ed = makeEditor();
  QSignalSpy failures(ed.get(), &htmText::CmdFailure);
  // An unknown command number fails and emits CmdFailure with that number as its first argument.
  EXPECT_FALSE(ed->ExecuteCmd(9999));
  ASSERT_EQ(failures.count(), 1);
  EXPECT_EQ(failures.at(0).at(0).toInt(), 9999);
}

TEST_F(HtmTextTest, FindNextWithFlags) {
  auto ed = makeEditor(QStringLiteral("Cat concat\r\ncat CAT"));
  QSignalSpy failures(ed.get(), &htmText::CmdFailure);
  ed->setFindText(QStringLiteral("cat"));

  // Case-insensitive by default; each find goes on from the last match and wraps at the end.
  const htmRange expected[] = {{0, 0, 0, 3}, {0, 7, 0, 10}, {1, 0, 1, 3}, {1, 4, 1, 7}, {0, 0, 0, 3}};
  for (const htmRange &r : expected) {
    ASSERT_TRUE(ed->ExecuteCmd(qv::cmdFindNext));
    EXPECT_EQ(ed->GetSel(), r);
  }

  ed->SetSel(htmRange{});
  ed->setSearchCaseSensitive(true);
  ed->setSearchWholeWord(true);
  ASSERT_TRUE(ed->ExecuteCmd(qv::cmdFindNext));
  EXPECT_EQ(ed->GetSel(), (htmRange{1, 0, 1, 3}));

  EXPECT_TRUE(failures.isEmpty());
  ed->setFindText(QStringLiteral("dog"));
  EXPECT_FALSE(ed->ExecuteCmd(qv::cmdFindNext));
  ASSERT_EQ(failures.count(), 1);
  EXPECT_EQ(failures.at(0).at(0).toInt(), int(qv::cmdFindNext));
  EXPECT_EQ(failures.at(0).at(1).toInt(), int(qv::cmdErrNotFound));
  EXPECT_EQ(ed->GetSel(), (htmRange{1, 0, 1, 3}));  // a failed find leaves the selection alone
}

TEST_F(HtmTextTest, BookmarkNavigationWrapsAround) {
  auto ed = makeEditor(QStringLiteral("0\n1\n2\n3\n4\n5\n6\n7\n8\n9"));
  // The comma operator runs both calls on each pass: go to the line, then toggle a bookmark there.
  for (int line : {1, 4, 7}) ed->ExecuteCmd(qv::cmdGotoLine, line), ed->ExecuteCmd(qv::cmdBookmarkToggle);
  EXPECT_EQ(ed->Bookmarks(), (QVector<int>{1, 4, 7}));

  struct Step {
    int command;
    int line;
  } steps[] = {{qv::cmdBookmarkNext, 7}, {qv::cmdBookmarkNext, 1},  {qv::cmdBookmarkPrev, 7},
               {qv::cmdBookmarkPrev, 4}, {qv::cmdBookmarkFirst, 1}, {qv::cmdBookmarkLast, 7}};
  ed->ExecuteCmd(qv::cmdGotoLine, 5);
  for (const Step &s : steps) {
    EXPECT_TRUE(ed->ExecuteCmd(s.command));
    EXPECT_EQ(ed->GetSel(), (htmRange{s.line, 0, s.line, 0})) << s.command;
  }

  ed->ExecuteCmd(qv::cmdBookmarkToggle);  // on line 7: removes it
  EXPECT_EQ(ed->Bookmarks(), (QVector<int>{1, 4}));
  ed->ExecuteCmd(qv::cmdBookmarkClearAll);
  EXPECT_TRUE(ed->Bookmarks().isEmpty());
  ed->ExecuteCmd(qv::cmdGotoLine, 5);
  EXPECT_TRUE(ed->ExecuteCmd(qv::cmdBookmarkNext));  // nothing to go to: the caret stays
  EXPECT_EQ(ed->GetSel(), (htmRange{5, 0, 5, 0}));
}

TEST_F(HtmTextTest, TypedChangesReachWhatWaitsForThem) {
  // Keys reach the editor with its change notices cut down to the coming ones; the columns
  // counted along a long line before a key and the signals sent after it must still follow
  // the text.
  auto ed = makeEditor(QStringLiteral("kurz\r\n") + QString(10000, QChar(0x00e4)) + QStringLiteral("ENDE\r\nletzte"));
  auto *sci = qobject_cast<QsciScintilla *>(ed->editorWidget());
  ASSERT_NE(sci, nullptr);
  ed->SetSel(htmRange{1, 10000, 1, 10004});  // counts along the line up to there
  ASSERT_EQ(ed->SelText(), QStringLiteral("ENDE"));

  QSignalSpy changed(sci, &QsciScintilla::textChanged);
  QSignalSpy lines(sci, &QsciScintilla::linesChanged);
  ed->SetSel(htmRange{1, 0, 1, 0});
  type(ed->editorWidget(), QStringLiteral("xx"));  // one byte a column, unlike the line
  // One textChanged per typed character, and no linesChanged because no line break was typed.
  EXPECT_EQ(changed.count(), 2);
  EXPECT_EQ(lines.count(), 0);
  // The two x shift ENDE right by two columns, to 10002, so finding it there shows the column
  // counting was brought up to date.
  ed->SetSel(htmRange{1, 10002, 1, 10006});
  EXPECT_EQ(ed->SelText(), QStringLiteral("ENDE"));

  ed->SetSel(htmRange{1, 1, 1, 1});
  QTest::keyClick(ed->editorWidget(), Qt::Key_Return);
  EXPECT_EQ(lines.count(), 1);
  EXPECT_EQ(ed->LineCount(), 4);
  ed->SetSel(htmRange{2, 10001, 2, 10005});
  EXPECT_EQ(ed->SelText(), QStringLiteral("ENDE"));
  ed->SetSel(htmRange{2, 0, 2, 0});
  QTest::keyClick(ed->editorWidget(), Qt::Key_Backspace);
  EXPECT_EQ(lines.count(), 2);
  ed->SetSel(htmRange{1, 10002, 1, 10006});
  EXPECT_EQ(ed->SelText(), QStringLiteral("ENDE"));
}

TEST_F(HtmTextTest, InputMethodsAreShownTheCaretsLineNotTheWholeText) {
  const QString longLine = QString(3000, QChar(0x00e4));
  auto ed = makeEditor(QStringLiteral("erste \u00e4 Zeile\r\n") + longLine + QStringLiteral("\r\nletzte"));
  QWidget *input = ed->editorWidget();

  // After erste, a blank and the umlaut the caret is 7 characters in, where a byte offset would be
  // 8.
  ed->SetSel(htmRange{0, 7, 0, 7});
  EXPECT_EQ(input->inputMethodQuery(Qt::ImSurroundingText).toString(), QStringLiteral("erste \u00e4 Zeile"));
  EXPECT_EQ(input->inputMethodQuery(Qt::ImCursorPosition).toInt(), 7);  // characters, not bytes
  ed->SetSel(htmRange{0, 2, 0, 7});
  EXPECT_EQ(input->inputMethodQuery(Qt::ImAnchorPosition).toInt(), 2);

  // In a long line only a stretch around the caret, cut between characters.
  ed->SetSel(htmRange{1, 1500, 1, 1500});
  const QString around = input->inputMethodQuery(Qt::ImSurroundingText).toString();
  EXPECT_LT(around.size(), 1100);
  EXPECT_EQ(around, QString(around.size(), QChar(0x00e4)));
  // The stretch starts 512 characters before the caret at column 1500, so the cursor position
  // reported within it is 512.
  EXPECT_EQ(input->inputMethodQuery(Qt::ImCursorPosition).toInt(), 512);
}

TEST_F(HtmTextTest, KeyEventsCanDropTypedCharacters) {
  auto ed = makeEditor(QStringLiteral("ab"));
  ed->ExecuteCmd(qv::cmdDocumentEnd);
  QStringList typed;
  QObject::connect(ed.get(), &htmText::KeyPress, ed.get(), [&](const QString &text, bool *cancel) {
    // Every typed character is offered to KeyPress first. Setting cancel for the umlaut keeps that
    // character out of the text.
    typed << text;
    *cancel = text == QStringLiteral("\u00e4");
  });
  QSignalSpy selections(ed.get(), &htmText::SelChange);
  type(ed->editorWidget(), QStringLiteral("x\u00e4y"));
  EXPECT_EQ(typed, (QStringList{"x", "\u00e4", "y"}));
  EXPECT_EQ(ed->Text(), QStringLiteral("abxy"));
  EXPECT_EQ(selections.count(), 2);  // the caret moved twice

  QSignalSpy overtype(ed.get(), &htmText::OvertypeChange);
  // The Insert key toggles overtype and sends OvertypeChange, and so does setOvertype called from
  // code.
  QTest::keyClick(ed->editorWidget(), Qt::Key_Insert);
  ASSERT_EQ(overtype.count(), 1);
  EXPECT_TRUE(ed->Overtype());
  ed->setOvertype(false);
  EXPECT_EQ(overtype.count(), 2);
}

TEST_F(HtmTextTest, DroppedFilesAreHandedOnNotOpened) {
  auto ed = makeEditor(QStringLiteral("text"));
  QSignalSpy dropped(ed.get(), &htmText::FilesDropped);
  QMimeData data;
  data.setUrls({QUrl::fromLocalFile(QStringLiteral("/tmp/a b.htm")),
                QUrl::fromLocalFile(QStringLiteral("/tmp/c.gif"))});
  QWidget *target = ed->editorWidget()->viewport();
  // Sends a drag enter and then a drop to the viewport, and returns whether the enter was
  // accepted.
  auto drop = [&] {
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    QDropEvent event(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &event);
    return enter.isAccepted();
  };

  EXPECT_FALSE(drop());  // not a drop target for files until asked
  EXPECT_TRUE(dropped.isEmpty());
  EXPECT_EQ(ed->Text(), QStringLiteral("text"));
  ed->setAcceptFileDrops(true);
  EXPECT_TRUE(drop());
  ASSERT_EQ(dropped.count(), 1);
  // The paths arrive as local file names in the order they were dropped, the blank kept, and the
  // text stays unchanged.
  EXPECT_EQ(dropped.at(0).at(0).toStringList(), (QStringList{"/tmp/a b.htm", "/tmp/c.gif"}));
  EXPECT_EQ(ed->Text(), QStringLiteral("text"));
}

TEST_F(HtmTextTest, MacroRecordedInOneEditorPlaysInAnother) {
  auto first = makeEditor();
  first->SetFocus();
  EXPECT_TRUE(first->ExecuteCmd(qv::cmdRecordMacro));
  EXPECT_TRUE(htmText::IsRecording());
  QTest::keyClicks(first->editorWidget(), QStringLiteral("ab"));
  // The same command ends the recording that it started.
  EXPECT_TRUE(first->ExecuteCmd(qv::cmdRecordMacro));
  EXPECT_FALSE(htmText::IsRecording());
  // KeepRecording(0) stores the recording in the slot that cmdPlayMacro1 plays, which the second
  // editor then reaches.
  ASSERT_TRUE(htmText::KeepRecording(0));

  auto second = makeEditor(QStringLiteral("-"));
  second->ExecuteCmd(qv::cmdDocumentEnd);
  EXPECT_TRUE(second->ExecuteCmd(qv::cmdPlayMacro1));
  EXPECT_EQ(second->Text(), QStringLiteral("-ab"));
  EXPECT_FALSE(second->ExecuteCmd(qv::cmdPlayMacro1 + 9));  // an empty slot
}

TEST_F(HtmTextTest, LanguagesChooseTheirLexers) {
  struct Case {
    QString language;
    QString canonical;
    const char *lexer;
  } cases[] = {{"HTML", "HTML", "hypertext"}, {"xml", "XML", "xml"},     {"Java", "Java", "cpp"},
               {"Basic", "Basic", "vb"},      {"C/C++", "C/C++", "cpp"}, {"Pascal", "Pascal", "pascal"},
               {"SQL", "SQL", "sql"},         {"", "", nullptr},         {"Perl", "", nullptr}};
  auto ed = makeEditor();
  // Names are matched without regard to case and given back in canonical form. An empty name and
  // an unknown one such as Perl leave no lexer and an empty Language.
  for (const Case &c : cases) {
    ed->setLanguage(c.language);
    EXPECT_EQ(ed->Language(), c.canonical) << qPrintable(c.language);
    QsciLexer *lexer = EditorProbe::lexer(*ed);
    if (!c.lexer) {
      EXPECT_EQ(lexer, nullptr) << qPrintable(c.language);
      continue;
    }
    ASSERT_NE(lexer, nullptr) << qPrintable(c.language);
    EXPECT_STREQ(lexer->lexer(), c.lexer);
  }

  // Scintilla really styles Basic, which has no QScintilla wrapper of its own.
  ed->setLanguage(QStringLiteral("Basic"));
  ed->setText(QStringLiteral("Dim x"));
  QsciScintilla *sci = EditorProbe::scintilla(*ed);
  // Colours the whole text at once; in Scintilla, -1 as the end position means the end of the
  // document.
  sci->SendScintilla(QsciScintillaBase::SCI_COLOURISE, 0UL, -1L);
  // Dim at position 0 is styled as Keyword, and x at position 4 as Identifier.
  EXPECT_EQ(sci->SendScintilla(QsciScintillaBase::SCI_GETSTYLEAT, 0UL), long(qv::LexerBasic::Keyword));
  EXPECT_EQ(sci->SendScintilla(QsciScintillaBase::SCI_GETSTYLEAT, 4UL), long(qv::LexerBasic::Identifier));

  // Colouring off and the plain mode for huge texts both drop the lexer and bring it back.
  ed->setLanguage(QStringLiteral("HTML"));
  ed->setColorSyntax(false);
  EXPECT_EQ(EditorProbe::lexer(*ed), nullptr);
  ed->setColorSyntax(true);
  ed->setPlainMode(true);
  EXPECT_EQ(EditorProbe::lexer(*ed), nullptr);
  ed->setPlainMode(false);
  // Leaving plain mode with colouring on brings the lexer back.
  EXPECT_NE(EditorProbe::lexer(*ed), nullptr);
}

}  // namespace

TEST_F(HtmTextTest, RealClicksReportEditorCoordinatesAndMoveTheCaret) {
  auto ed = makeEditor(QStringLiteral("first line\nsecond line\n"));
  QSignalSpy downs(ed.get(), &htmText::MouseDown);
  QSignalSpy ups(ed.get(), &htmText::MouseUp);
  QWidget *viewport = ed->editorWidget()->viewport();
  // Inside the fourth character of the second line.
  const QPoint inViewport = viewport->mapFrom(ed.get(), ed->PointFromPosition(1, 3) + QPoint(2, 4));
  QTest::mouseClick(viewport, Qt::LeftButton, Qt::NoModifier, inViewport);
  QTest::mouseMove(viewport, inViewport + QPoint(5, 0));
  ASSERT_EQ(downs.count(), 1);
  ASSERT_EQ(ups.count(), 1);
  // MouseUp carries the point, mapped from the viewport into the editor's own coordinates, as its
  // third argument.
  EXPECT_EQ(ups.first().at(2).toPoint(), viewport->mapTo(ed.get(), inViewport));
  htmRange range;
  ASSERT_TRUE(ed->PositionFromPoint(viewport->mapTo(ed.get(), inViewport), range));
  EXPECT_EQ(range.StartLine, 1);
  EXPECT_EQ(range.StartColumn, 3);
  // The click itself moved the caret to that position.
  const htmRange caret = ed->GetSel();
  EXPECT_EQ(caret.EndLine, 1);
  EXPECT_EQ(caret.EndColumn, 3);
}
