#include <Qsci/qsciscintilla.h>
#include <gtest/gtest.h>

#include <QAbstractScrollArea>
#include <QClipboard>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QImage>
#include <QLayout>
#include <QMouseEvent>
#include <QPrinter>
#include <QScrollBar>
#include <QTest>
#include <functional>
#include <random>

#include "document/editorfixture.h"
#include "document/editorprobe.h"
#include "document/htmtext.h"
#include "document/plainview.h"

namespace {

using qv::htmRange;
using qv::htmText;
using qv::PlainView;

class PlainViewTest : public qvtest::EditorTest {
 protected:
  std::unique_ptr<htmText> makePlainEditor(const QString &text) {
    auto editor = makeEditor(text);
    editor->setTabSize(4);
    editor->setPlainMode(true);
    editor->layout()->activate();  // the view takes the editor's size now, not at the next event
    editor->EmptyUndoBuffer();
    editor->SetFocus();
    return editor;
  }
  static PlainView *view(htmText &editor) { return qobject_cast<PlainView *>(editor.editorWidget()); }
};

// A key as written in the cases: a name from the table, or else text to type.
void press(QWidget *target, const char *key) {
  static const struct {
    const char *name;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
  } keys[] = {
      {"Left", Qt::Key_Left, Qt::NoModifier},
      {"Right", Qt::Key_Right, Qt::NoModifier},
      {"Up", Qt::Key_Up, Qt::NoModifier},
      {"Down", Qt::Key_Down, Qt::NoModifier},
      {"Home", Qt::Key_Home, Qt::NoModifier},
      {"End", Qt::Key_End, Qt::NoModifier},
      {"S-Right", Qt::Key_Right, Qt::ShiftModifier},
      {"S-End", Qt::Key_End, Qt::ShiftModifier},
      {"S-Down", Qt::Key_Down, Qt::ShiftModifier},
      {"C-End", Qt::Key_End, Qt::ControlModifier},
      {"C-Right", Qt::Key_Right, Qt::ControlModifier},
      {"C-Left", Qt::Key_Left, Qt::ControlModifier},
      {"BS", Qt::Key_Backspace, Qt::NoModifier},
      {"Del", Qt::Key_Delete, Qt::NoModifier},
      {"Enter", Qt::Key_Return, Qt::NoModifier},
      {"Tab", Qt::Key_Tab, Qt::NoModifier},
      {"Ins", Qt::Key_Insert, Qt::NoModifier},
      {"C-a", Qt::Key_A, Qt::ControlModifier},
  };
  for (const auto &k : keys) {
    if (qstrcmp(k.name, key) == 0) {
      QTest::keyClick(target, k.key, k.modifiers);
      return;
    }
  }
  // All in one key event, as an input method hands over a composed text.
  QKeyEvent typed(QEvent::KeyPress, 0, Qt::NoModifier, QString::fromUtf8(key));
  QApplication::sendEvent(target, &typed);
}

TEST_F(PlainViewTest, KeysEditAndMoveTheCaret) {
  const struct {
    const char *text;
    htmRange start;
    std::vector<const char *> keys;
    const char *result;
    htmRange sel;  // anchor first, caret second
  } cases[] = {
      {"xy", {0, 1, 0, 1}, {"a", "b"}, "xaby", {0, 3, 0, 3}},
      {"hello", {0, 1, 0, 4}, {"E"}, "hEo", {0, 2, 0, 2}},
      {"ab\r\ncd", {1, 0, 1, 0}, {"BS"}, "abcd", {0, 2, 0, 2}},
      {"ab\r\ncd", {0, 2, 0, 2}, {"Del"}, "abcd", {0, 2, 0, 2}},
      {"ab\r\ncd", {1, 0, 1, 0}, {"Left"}, "ab\r\ncd", {0, 2, 0, 2}},
      {"ab\r\ncd", {0, 2, 0, 2}, {"Right"}, "ab\r\ncd", {1, 0, 1, 0}},
      {"ab", {0, 1, 0, 1}, {"Enter"}, "a\r\nb", {1, 0, 1, 0}},
      {"abcdef\r\nxy\r\nabcdef", {0, 4, 0, 4}, {"Down"}, "abcdef\r\nxy\r\nabcdef", {1, 2, 1, 2}},
      {"abcdef\r\nxy\r\nabcdef", {0, 4, 0, 4}, {"Down", "Down"}, "abcdef\r\nxy\r\nabcdef", {2, 4, 2, 4}},
      // A tab reaches the next stop of four cells, so the cell after it is column 4 below.
      {"\tx\r\nabcdefgh", {0, 1, 0, 1}, {"Down"}, "\tx\r\nabcdefgh", {1, 4, 1, 4}},
      {"abcdefgh\r\n\tx", {0, 5, 0, 5}, {"Down"}, "abcdefgh\r\n\tx", {1, 2, 1, 2}},
      {"abcdefgh\r\n\tx", {0, 2, 0, 2}, {"Down"}, "abcdefgh\r\n\tx", {1, 0, 1, 0}},
      {"ab", {0, 2, 0, 2}, {"Tab"}, "ab  ", {0, 4, 0, 4}},
      {"abc", {0, 1, 0, 1}, {"S-End"}, "abc", {0, 1, 0, 3}},
      {"abc\r\ndef", {0, 1, 0, 1}, {"S-Down", "x"}, "axef", {0, 2, 0, 2}},
      {"abc\r\ndef", {0, 2, 0, 2}, {"Home"}, "abc\r\ndef", {0, 0, 0, 0}},
      {"abc\r\ndef", {0, 1, 0, 1}, {"C-End"}, "abc\r\ndef", {1, 3, 1, 3}},
      {"abc", {0, 1, 0, 2}, {"Left"}, "abc", {0, 1, 0, 1}},
      {"foo bar", {0, 0, 0, 0}, {"C-Right"}, "foo bar", {0, 4, 0, 4}},
      {"foo bar", {0, 7, 0, 7}, {"C-Left"}, "foo bar", {0, 4, 0, 4}},
      {"abc\r\nd", {0, 0, 0, 0}, {"Ins", "Z", "Y", "X", "W", "Ins"}, "ZYXW\r\nd", {0, 4, 0, 4}},
      {"ab", {0, 0, 0, 0}, {"C-a", "q"}, "q", {0, 1, 0, 1}},
      // The count of columns before the caret changes when a character of one unit but two
      // bytes is typed over with three.
      {"\u00e4b", {0, 0, 0, 0}, {"S-Right", "xyz"}, "xyzb", {0, 3, 0, 3}},
      // Columns count UTF-16 units; a character is never split.
      {"\u00e4b", {0, 0, 0, 0}, {"Right", "Del"}, "\u00e4", {0, 1, 0, 1}},
      {"\U0001F600b", {0, 0, 0, 0}, {"Right"}, "\U0001F600b", {0, 2, 0, 2}},
      {"\U0001F600b", {0, 2, 0, 2}, {"BS"}, "b", {0, 0, 0, 0}},
      {"\u00e4\u00f6\r\nabc", {1, 2, 1, 2}, {"Up", "x"}, "\u00e4\u00f6x\r\nabc", {0, 3, 0, 3}},
  };
  for (const auto &c : cases) {
    auto editor = makePlainEditor(QString::fromUtf8(c.text));
    editor->SetSel(c.start);
    for (const char *key : c.keys) press(editor->editorWidget(), key);
    EXPECT_EQ(editor->Text(), QString::fromUtf8(c.result)) << c.text;
    EXPECT_EQ(editor->GetSel(false), c.sel) << c.text;
    editor->setOvertype(false);
  }
}

TEST_F(PlainViewTest, TypingIsOneUndoStepAndReadOnlyRefusesIt) {
  auto editor = makePlainEditor(QStringLiteral("<p></p>"));
  editor->SetSel(htmRange{0, 3, 0, 3});
  QTest::keyClicks(editor->editorWidget(), QStringLiteral("word"));
  EXPECT_EQ(editor->Text(), QStringLiteral("<p>word</p>"));
  EXPECT_TRUE(editor->Modified());
  editor->Undo();
  EXPECT_EQ(editor->Text(), QStringLiteral("<p></p>"));
  EXPECT_EQ(editor->GetSel(), (htmRange{0, 3, 0, 3}));

  editor->setReadOnly(true);
  QTest::keyClicks(editor->editorWidget(), QStringLiteral("x"));
  QTest::keyClick(editor->editorWidget(), Qt::Key_Backspace);
  QTest::keyClick(editor->editorWidget(), Qt::Key_Return);
  EXPECT_EQ(editor->Text(), QStringLiteral("<p></p>"));
}

TEST_F(PlainViewTest, ClicksLandOnTheCellUnderThePointer) {
  auto editor = makePlainEditor(QStringLiteral("abc\r\n\tdef\r\n\u00e4\u00f6\u00fc"));
  PlainView *v = view(*editor);
  ASSERT_NE(v, nullptr);
  const auto caretPos = [&] { return v->caret(); };
  const QPoint quarter(int(v->cellWidth() / 4) + 1, v->lineHeight() / 2);
  const QPoint threeQuarters(int(v->cellWidth() * 3 / 4), v->lineHeight() / 2);
  // The left part of a cell puts the caret before its character, the right part after it.
  const struct {
    htmRange target;
    QPoint offset;
    htmRange expected;
  } clicks[] = {
      {{0, 0, 0, 0}, quarter, {0, 0, 0, 0}}, {{0, 0, 0, 0}, threeQuarters, {0, 1, 0, 1}},
      {{0, 2, 0, 2}, quarter, {0, 2, 0, 2}}, {{1, 0, 1, 0}, quarter, {1, 0, 1, 0}},
      {{1, 1, 1, 1}, quarter, {1, 1, 1, 1}}, {{1, 3, 1, 3}, threeQuarters, {1, 4, 1, 4}},
      {{2, 1, 2, 1}, quarter, {2, 1, 2, 1}}, {{2, 2, 2, 2}, threeQuarters, {2, 3, 2, 3}},
  };
  for (const auto &c : clicks) {
    editor->SetSel(c.target);
    const QPoint at = v->pointOf(caretPos()) + c.offset;
    editor->SetSel(htmRange{});
    QTest::mouseClick(v->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    EXPECT_EQ(editor->GetSel(false), c.expected) << c.target.StartLine << "," << c.target.StartColumn;

    htmRange found;
    ASSERT_TRUE(editor->PositionFromPoint(v->viewport()->mapTo(editor.get(), at), found));
    EXPECT_EQ(found, c.expected);
  }

  // Far right of a line, or below the last one, is beyond the text.
  htmRange found;
  const QPoint farRight(v->viewport()->width() - 2, v->lineHeight() / 2);
  EXPECT_FALSE(editor->PositionFromPoint(v->viewport()->mapTo(editor.get(), farRight), found));
  const QPoint below(4, v->lineHeight() * 3 + 2);
  EXPECT_FALSE(editor->PositionFromPoint(v->viewport()->mapTo(editor.get(), below), found));

  // A double click takes the word; Shift with a click stretches the selection.
  QTest::mouseDClick(v->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(int(v->cellWidth() * 1.5), 2));
  EXPECT_EQ(editor->GetSel(false), (htmRange{0, 0, 0, 3}));
  editor->SetSel(htmRange{0, 1, 0, 1});
  editor->SetSel(htmRange{2, 2, 2, 2});
  const QPoint target = v->pointOf(caretPos()) + quarter;
  editor->SetSel(htmRange{0, 1, 0, 1});
  QTest::mouseClick(v->viewport(), Qt::LeftButton, Qt::ShiftModifier, target);
  EXPECT_EQ(editor->GetSel(false), (htmRange{0, 1, 2, 2}));
}

// Counts the pixels of a band of the view that differ from the paper colour.
int inkIn(QWidget *viewport, const QRect &band) {
  const QImage image = viewport->grab().toImage();
  const QRgb paper = image.pixel(image.width() - 1, image.height() - 1);
  int ink = 0;
  for (int y = qMax(0, band.top()); y <= band.bottom() && y < image.height(); ++y)
    for (int x = qMax(0, band.left()); x <= band.right() && x < image.width(); ++x)
      if (image.pixel(x, y) != paper) ++ink;
  return ink;
}

TEST_F(PlainViewTest, AHugeLineIsDrawnWhereTheCaretIs) {
  const QString huge = QString(2'000'000, QLatin1Char('x')) + QStringLiteral("END");
  auto editor = makePlainEditor(QStringLiteral("<p>\r\n") + huge + QStringLiteral("\r\n</p>"));
  PlainView *v = view(*editor);
  ASSERT_NE(v, nullptr);
  EXPECT_GE(v->widestLine(), huge.size());
  const auto caretPos = [&] { return v->caret(); };

  editor->SetSel(htmRange{1, 0, 1, 0});
  QTest::keyClick(editor->editorWidget(), Qt::Key_End);
  EXPECT_EQ(editor->GetSel(), (htmRange{1, int(huge.size()), 1, int(huge.size())}));
  const QPoint caret = v->pointOf(caretPos());
  EXPECT_TRUE(v->viewport()->rect().contains(caret)) << caret.x() << "," << caret.y();
  // "END" stands just left of the caret; the line's start is far off screen.
  const QRect end(caret.x() - int(3 * v->cellWidth()), caret.y(), int(3 * v->cellWidth()), v->lineHeight());
  EXPECT_GT(inkIn(v->viewport(), end), 0);
  const QRect beyond(caret.x() + int(2 * v->cellWidth()), caret.y(), int(3 * v->cellWidth()),
                     v->lineHeight());
  EXPECT_EQ(inkIn(v->viewport(), beyond), 0);

  QTest::keyClicks(editor->editorWidget(), QStringLiteral("!"));
  EXPECT_TRUE(editor->Text().endsWith(QStringLiteral("END!\r\n</p>")));

  // A command that moves the caret far away brings the view along.
  editor->setFindText(QStringLiteral("<p>"));
  ASSERT_TRUE(editor->ExecuteCmd(qv::cmdFindNext));
  EXPECT_EQ(editor->GetSel(), (htmRange{0, 0, 0, 3}));
  EXPECT_TRUE(v->viewport()->rect().contains(v->pointOf(caretPos())));
  EXPECT_EQ(v->horizontalScrollBar()->value(), 0);
}

TEST_F(PlainViewTest, DraggingPastTheEdgeKeepsScrolling) {
  QStringList lines;
  for (int i = 0; i < 200; ++i) lines << QStringLiteral("line %1").arg(i);
  auto editor = makePlainEditor(lines.join(QStringLiteral("\r\n")));
  PlainView *v = view(*editor);
  ASSERT_NE(v, nullptr);
  QTest::mousePress(v->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(4, 4));
  QMouseEvent away(QEvent::MouseMove, QPointF(4, v->viewport()->height() + 20), QPointF(), Qt::NoButton,
                   Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(v->viewport(), &away);
  const int afterMove = v->verticalScrollBar()->value();
  // Held below the view, the selection goes on growing and the view scrolling.
  QElapsedTimer held;
  held.start();
  EXPECT_TRUE(QTest::qWaitFor([&] { return v->verticalScrollBar()->value() > afterMove + 1; }));
  const int twoLines = int(held.elapsed());
  QTest::mouseRelease(v->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(4, v->viewport()->height() + 20));
  const int afterRelease = v->verticalScrollBar()->value();
  const htmRange sel = editor->GetSel(false);
  EXPECT_EQ(sel.StartLine, 0);
  EXPECT_GT(sel.EndLine, afterMove);
  // Released, it stops: in twice the time the held button took for two lines, not one more.
  EXPECT_FALSE(
      QTest::qWaitFor([&] { return v->verticalScrollBar()->value() != afterRelease; }, 2 * twoLines));
}

TEST_F(PlainViewTest, MarginsMarkersAndBlanksAreShown) {
  auto editor = makePlainEditor(QStringLiteral("first\r\na b\r\nthird"));
  PlainView *v = view(*editor);
  ASSERT_NE(v, nullptr);
  const int lh = v->lineHeight();
  EXPECT_GT(v->marginWidth(), 16);
  EXPECT_EQ(v->viewport()->geometry().left(), v->marginWidth() + v->frameWidth());

  // As in the usual editor, a click on the symbols sets a bookmark on its line; one on the
  // numbers selects the line.
  QWidget *margin = v->childAt(QPoint(v->frameWidth() + 2, v->frameWidth() + lh + lh / 2));
  ASSERT_NE(margin, nullptr);
  ASSERT_NE(margin, v->viewport());
  QTest::mouseClick(margin, Qt::LeftButton, Qt::NoModifier, QPoint(margin->width() - 6, lh + lh / 2));
  EXPECT_EQ(editor->Bookmarks(), QVector<int>{1});
  QTest::mouseClick(margin, Qt::LeftButton, Qt::NoModifier, QPoint(4, lh / 2));
  EXPECT_EQ(editor->GetSel(false), (htmRange{0, 0, 1, 0}));
  EXPECT_EQ(editor->Bookmarks(), QVector<int>{1});

  // The highlighted line takes its colour right across the view.
  editor->setHighlightedLine(2);
  const long colour = editor->GetColor(qv::clrHighlightedLine);
  const QColor highlight(int(colour & 0xff), int((colour >> 8) & 0xff), int((colour >> 16) & 0xff));
  const QImage image = v->viewport()->grab().toImage();
  EXPECT_EQ(QColor(image.pixel(image.width() - 4, 2 * lh + lh / 2)), highlight);
  EXPECT_NE(QColor(image.pixel(image.width() - 4, lh + lh / 2)), highlight);

  // Blanks show only when asked for.
  const QRect blank(int(v->cellWidth()), lh, int(v->cellWidth()), lh);
  EXPECT_EQ(inkIn(v->viewport(), blank), 0);
  editor->setDisplayWhitespace(true);
  EXPECT_GT(inkIn(v->viewport(), blank), 0);

  // Without numbers and symbols the text starts at the left edge.
  editor->setLineNumbering(false);
  editor->setDisplayLeftMargin(false);
  EXPECT_EQ(v->marginWidth(), 0);
  EXPECT_EQ(v->viewport()->geometry().left(), v->frameWidth());
}

TEST_F(PlainViewTest, TheUsualEditorComesBack) {
  auto editor = makePlainEditor(QStringLiteral("<p>text</p>"));
  // One editor on screen at a time: the plain view in place of the usual one.
  const auto shown = [&] {
    QList<QAbstractScrollArea *> visible;
    for (QAbstractScrollArea *area : editor->findChildren<QAbstractScrollArea *>())
      if (area->isVisible()) visible << area;
    return visible;
  };
  EXPECT_EQ(shown(), QList<QAbstractScrollArea *>{view(*editor)});
  editor->setPlainMode(false);
  EXPECT_EQ(view(*editor), nullptr);
  EXPECT_EQ(shown(), QList<QAbstractScrollArea *>{editor->editorWidget()});
  EXPECT_EQ(editor->Text(), QStringLiteral("<p>text</p>"));
}

// The editor's commands on a selection, as the menus and the insertion give them.
TEST_F(PlainViewTest, CommandsReplaceTheSelection) {
  const struct {
    const char *name;
    std::function<void(htmText &)> command;
    const char *result;
    htmRange sel;
  } cases[] = {
      {"insertion",
       [](htmText &e) { e.setSelText(QStringLiteral("<b>2</b>")); },
       "one <b>2</b> three",
       {0, 12, 0, 12}},
      {"cut", [](htmText &e) { e.Cut(); }, "one  three", {0, 4, 0, 4}},
      {"paste",
       [](htmText &e) {
         QApplication::clipboard()->setText(QStringLiteral("a\nb"));
         e.Paste();
       },
       "one a\r\nb three",
       {1, 1, 1, 1}},
      {"delete", [](htmText &e) { e.ExecuteCmd(qv::cmdDelete); }, "one  three", {0, 4, 0, 4}},
      {"upper case",
       [](htmText &e) { e.ExecuteCmd(qv::cmdUppercaseSelection); },
       "one TWO three",
       {0, 4, 0, 7}},
  };
  for (const auto &c : cases) {
    auto editor = makePlainEditor(QStringLiteral("one two three"));
    editor->SetSel(htmRange{0, 4, 0, 7});
    c.command(*editor);
    EXPECT_EQ(editor->Text(), QString::fromUtf8(c.result)) << c.name;
    EXPECT_EQ(editor->GetSel(false), c.sel) << c.name;
    editor->Undo();
    EXPECT_EQ(editor->Text(), QStringLiteral("one two three")) << c.name;
    // Undo hides the text from the editor's layout for a moment only.
    QsciScintilla *sci = qvtest::EditorProbe::scintilla(*editor);
    EXPECT_EQ(sci->SendScintilla(QsciScintillaBase::SCI_STYLEGETVISIBLE, 0UL), 1) << c.name;
  }
  QApplication::clipboard()->clear();
}

TEST_F(PlainViewTest, PrintedPagesShowTheText) {
  // The editor prints through its own layout, while the plain view draws the screen; pages
  // without text would come out smaller than the usual editor's (by a fifth here).
  const QString text = QStringLiteral("<p>Printed in plain view.</p>\r\n").repeated(40);
  const auto printedSize = [&](bool plain) {
    auto editor = plain ? makePlainEditor(text) : makeEditor(text);
    QPrinter printer;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(m_dir.path() +
                              (plain ? QStringLiteral("/plain.pdf") : QStringLiteral("/usual.pdf")));
    EXPECT_TRUE(editor->PrintContents(&printer, qv::printNoDialog));
    return QFileInfo(printer.outputFileName()).size();
  };
  const qint64 usual = printedSize(false);
  const qint64 plain = printedSize(true);
  EXPECT_GT(plain, usual * 9 / 10) << plain << " " << usual;
}

TEST_F(PlainViewTest, LeadingSpacesStopAtTheFirstOtherCharacter) {
  auto editor = makeEditor(QStringLiteral("    <p>\r\n  \t  <p>\r\n\t<p>\r\n     "));
  const int expected[] = {4, 2, 0, 5, 0};
  for (int line = 0; line < 5; ++line) EXPECT_EQ(editor->LeadingSpaces(line), expected[line]) << line;
}

// Line and column (UTF-16 units) of a byte position of the editor, counted afresh from
// the whole text; and the cell of that position with tab stops of four.
struct Fresh {
  int line = 0;
  int column = 0;
  long cell = 0;
};
Fresh freshAt(const QByteArray &bytes, long pos) {
  const QString before = QString::fromUtf8(bytes.left(pos));
  Fresh f;
  qsizetype lineStart = 0;
  for (qsizetype i = 0; i < before.size(); ++i) {
    const QChar c = before.at(i);
    if (c == u'\n' || (c == u'\r' && (i + 1 >= before.size() || before.at(i + 1) != u'\n'))) {
      ++f.line;
      lineStart = i + 1;
    }
  }
  f.column = int(before.size() - lineStart);
  for (qsizetype i = lineStart; i < before.size(); ++i) {
    if (before.at(i).isLowSurrogate()) continue;
    f.cell = before.at(i) == u'\t' ? f.cell + 4 - f.cell % 4 : f.cell + 1;
  }
  return f;
}

void typeText(QWidget *target, const QString &text) {
  QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, text);
  QApplication::sendEvent(target, &press);
}

// Typing, moving, commands and undo in a random mix: the columns and cells the editor and
// the view carry over from earlier counts must always match a count from scratch.
TEST_F(PlainViewTest, CountsCarriedOverNeverGoStale) {
  QString start = QStringLiteral("<p>\t\u00e4\U0001F600 text</p>\r\n");
  start += QString(10000, QLatin1Char('y')) + QStringLiteral("\t\u00f6\r\nlast\rline\n\tend");
  auto editor = makePlainEditor(start);
  PlainView *v = view(*editor);
  ASSERT_NE(v, nullptr);
  QWidget *input = editor->editorWidget();
  editor->setExpandTabs(false);  // indenting inserts one byte for four cells
  const char *keys[] = {"Left", "Right", "Up",    "Down",   "Home",    "End",
                        "BS",   "Del",   "Enter", "C-Left", "C-Right", "S-Right"};
  const QString typed[] = {QStringLiteral("a"), QStringLiteral("\t"), QStringLiteral("\u00e4"),
                           QStringLiteral("\U0001F600"), QStringLiteral("xyz")};
  std::mt19937 random(7);
  for (int step = 0; step < 1500; ++step) {
    const unsigned choice = unsigned(random() % 10);
    if (choice < 3) {
      typeText(input, typed[random() % 5]);
    } else if (choice < 7) {
      press(input, keys[random() % 12]);
    } else if (choice == 7) {
      editor->setSelText(QStringLiteral("<b>\r\n"));
    } else if (choice == 8) {
      switch (random() % 4) {
        case 0:
          editor->Undo();
          break;
        case 1:
          editor->Redo();
          break;
        default:  // a run of changes made with the editor's notices off
          editor->ExecuteCmd(random() % 2 ? qv::cmdIndentSelection : qv::cmdUnindentSelection);
          break;
      }
    } else {
      const int line = int(random() % editor->LineCount());
      const int column = int(random() % (editor->GetLine(line).size() + 1));
      editor->SetSel(htmRange{line, column, line, column});
    }
    const QByteArray bytes = editor->Text().toUtf8();
    const long caret = v->caret();
    const long anchor = v->anchor();
    const Fresh c = freshAt(bytes, caret);
    const Fresh a = freshAt(bytes, anchor);
    ASSERT_EQ(editor->GetSel(false), (htmRange{a.line, a.column, c.line, c.column})) << "step " << step;
    const int x = int(std::floor((c.cell - v->horizontalScrollBar()->value()) * v->cellWidth()));
    ASSERT_EQ(v->pointOf(caret).x(), x) << "step " << step;
  }
}

TEST_F(PlainViewTest, ChangesMadeWithNoticesOffAreTakenIn) {
  auto editor = makePlainEditor(QStringLiteral("ab\tc"));
  editor->setExpandTabs(false);
  PlainView *v = view(*editor);
  const auto caretCell = [&] { return std::lround(v->pointOf(v->caret()).x() / v->cellWidth()); };
  editor->SetSel(htmRange{0, 4, 0, 4});
  EXPECT_EQ(caretCell(), 5);
  // The indent is one byte but four cells, ahead of everything counted so far.
  editor->ExecuteCmd(qv::cmdIndentSelection);
  ASSERT_EQ(editor->Text(), QStringLiteral("\tab\tc"));
  EXPECT_EQ(editor->GetSel(), (htmRange{0, 5, 0, 5}));
  EXPECT_EQ(caretCell(), 9);
}

TEST_F(PlainViewTest, MacrosRecordTheKeysAndPlayAnywhere) {
  const QString start = QStringLiteral("abc\r\ndef");
  const QString expected = QStringLiteral("aXbc\r\ndeY");
  auto recorder = makePlainEditor(start);
  recorder->SetSel(htmRange{0, 1, 0, 1});
  ASSERT_TRUE(recorder->ExecuteCmd(qv::cmdRecordMacro));
  for (const char *key : {"X", "Down", "End", "Y", "Left", "BS", "Right"})
    press(recorder->editorWidget(), key);
  ASSERT_TRUE(recorder->ExecuteCmd(qv::cmdRecordMacro));
  ASSERT_TRUE(htmText::KeepRecording(0));
  EXPECT_EQ(recorder->Text(), expected);

  // Played back in the usual editor and in another plain one, the keys do the same.
  for (bool plain : {false, true}) {
    auto player = plain ? makePlainEditor(start) : makeEditor(start);
    player->SetSel(htmRange{0, 1, 0, 1});
    ASSERT_TRUE(player->ExecuteCmd(qv::cmdPlayMacro1));
    EXPECT_EQ(player->Text(), expected) << plain;
    EXPECT_EQ(player->GetSel(), (htmRange{1, 3, 1, 3})) << plain;
  }
}

}  // namespace
