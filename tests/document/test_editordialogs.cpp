/*
 * Drives the editor's find/replace, go-to-line and properties dialogs through their real widgets
 * and checks what each leaves behind in the editor. Every test opens a dialog by running an editor
 * command. It then waits for the dialog to show up as a visible child of the editor, finds its
 * controls by object name and clicks or sets them as a user would. Results are read straight after
 * each click from the editor's selection, text and settings and from its PropsChange signal, so
 * the tests rely on the dialogs doing their work before the click returns.
 */
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTest>

#include "document/editorfixture.h"
#include "document/editorprobe.h"
#include "document/editorpropsdialog.h"
#include "document/finddialog.h"
#include "document/gotolinedialog.h"
#include "document/htmtext.h"

using qv::htmRange;
using qv::htmText;

namespace {

// Helpers that find dialogs and their controls by type and object name. A failed lookup records a
// test failure instead of aborting, so callers that need the result still check it with
// ASSERT_TRUE.
class EditorDialogTest : public qvtest::EditorTest {
 protected:
  template <class T>
  T *waitForDialog(htmText &editor) {
    T *dialog = nullptr;
    // Polls because the command may show the dialog only after it returns. On timeout the failure
    // is recorded and the last lookup, possibly null, is returned.
    EXPECT_TRUE(QTest::qWaitFor([&] {
      dialog = editor.findChild<T *>();
      return dialog && dialog->isVisible();
    }));
    return dialog;
  }

  template <class T>
  static T *field(QWidget *dialog, const char *name) {
    T *widget = dialog->findChild<T *>(QLatin1String(name));
    // The object name is streamed into the failure message, so a missing control is named in the
    // output.
    EXPECT_NE(widget, nullptr) << name;
    return widget;
  }

  static void press(QDialog *dialog, QDialogButtonBox::StandardButton which) {
    // Clicks the standard button of the dialog's button box, so the dialog's own handling for that
    // button runs.
    QTest::mouseClick(dialog->findChild<QDialogButtonBox *>()->button(which), Qt::LeftButton);
  }
};

TEST_F(EditorDialogTest, FindDialogSearchesBothWaysAndSaysWhenNothingIsFound) {
  auto ed = makeEditor(QStringLiteral("tag <b>x</b> and <b>y</b>"));
  // Column 10 lies inside the closing tag after x, between the two <b> tags. Searching down from
  // there finds the second one at 17..20, and searching up finds the first at 4..7.
  ed->SetSel(htmRange{0, 10, 0, 10});
  ASSERT_TRUE(ed->ExecuteCmd(qv::cmdFind));
  auto *dialog = waitForDialog<qv::FindDialog>(*ed);
  ASSERT_TRUE(dialog);
  EXPECT_FALSE(dialog->replaceMode());

  field<QLineEdit>(dialog, "txtFind")->setText(QStringLiteral("<b>"));
  QTest::mouseClick(field<QPushButton>(dialog, "cmdFindNext"), Qt::LeftButton);
  EXPECT_EQ(ed->GetSel(), (htmRange{0, 17, 0, 20}));
  QTest::mouseClick(field<QRadioButton>(dialog, "optUp"), Qt::LeftButton);
  QTest::mouseClick(field<QPushButton>(dialog, "cmdFindNext"), Qt::LeftButton);
  EXPECT_EQ(ed->GetSel(), (htmRange{0, 4, 0, 7}));
  EXPECT_EQ(ed->FindText(), QStringLiteral("<b>"));  // find next goes on with it

  field<QLineEdit>(dialog, "txtFind")->setText(QStringLiteral("<i>"));
  QTest::mouseClick(field<QPushButton>(dialog, "cmdFindNext"), Qt::LeftButton);
  // A failed search reports in the status label and leaves the selection where the last match put
  // it.
  EXPECT_EQ(field<QLabel>(dialog, "lblStatus")->text(), QStringLiteral("Can't find '<i>'."));
  EXPECT_EQ(ed->GetSel(), (htmRange{0, 4, 0, 7}));

  // Asking again brings back the same window, now for replacing, with the selection as text.
  ASSERT_TRUE(ed->ExecuteCmd(qv::cmdFindReplace));
  EXPECT_EQ(ed->findChildren<qv::FindDialog *>().size(), 1);
  EXPECT_TRUE(dialog->replaceMode());
  EXPECT_EQ(field<QLineEdit>(dialog, "txtFind")->text(), QStringLiteral("<b>"));
}

TEST_F(EditorDialogTest, ReplaceCases) {
  struct Case {
    const char *name;
    QString text;
    QString find;
    QString replacement;
    bool preserveCase;
    bool wholeWord;
    bool regExp;
    QString expected;
  };
  // With preserve case, fOo is neither all lower, all upper nor capitalized, and it comes out
  // lower. The aa put in for each a must not be matched again, or the result would grow past
  // aa-aa. Whole words leaves the cat inside concat alone. The umlaut case has matches on both
  // sides of a CR LF.
  const Case cases[] = {
      {"plain", "Foo foo FOO", "foo", "bar", false, false, false, "bar bar bar"},
      {"preserving case", "Foo foo FOO fOo", "foo", "bar", true, false, false, "Bar bar BAR bar"},
      {"replacement holds the find text", "a-a", "a", "aa", false, false, false, "aa-aa"},
      {"whole words", "cat concat cat", "cat", "dog", false, true, false, "dog concat dog"},
      {"non-ASCII", "\u00e4x\u00e4\r\n\u00e4", "\u00e4", "&auml;", false, false, false,
       "&auml;x&auml;\r\n&auml;"},
      {"regular expression", "a1 b22", "[0-9]+", "#", false, false, true, "a# b#"},
  };
  for (const Case &c : cases) {
    auto ed = makeEditor(c.text);
    // Preserve case is set on the editor itself before the command opens the dialog, not through a
    // control in the dialog.
    ed->setReplacePreserveCase(c.preserveCase);
    ed->ExecuteCmd(qv::cmdFindReplace);
    auto *dialog = waitForDialog<qv::FindDialog>(*ed);
    ASSERT_TRUE(dialog) << c.name;
    field<QLineEdit>(dialog, "txtFind")->setText(c.find);
    field<QLineEdit>(dialog, "txtReplace")->setText(c.replacement);
    field<QCheckBox>(dialog, "chkWholeWord")->setChecked(c.wholeWord);
    field<QCheckBox>(dialog, "chkRegExp")->setChecked(c.regExp);
    QTest::mouseClick(field<QPushButton>(dialog, "cmdReplaceAll"), Qt::LeftButton);
    EXPECT_EQ(ed->Text(), c.expected) << c.name;
    ed->Undo();  // all of it is one step
    EXPECT_EQ(ed->Text(), c.text) << c.name;
  }
}

TEST_F(EditorDialogTest, ReplaceOneAtATime) {
  auto ed = makeEditor(QStringLiteral("x1 x2 x3"));
  ed->ExecuteCmd(qv::cmdFindReplace);
  auto *dialog = waitForDialog<qv::FindDialog>(*ed);
  ASSERT_TRUE(dialog);
  field<QLineEdit>(dialog, "txtFind")->setText(QStringLiteral("x"));
  field<QLineEdit>(dialog, "txtReplace")->setText(QStringLiteral("yy"));
  auto *replace = field<QPushButton>(dialog, "cmdReplace");
  QTest::mouseClick(replace, Qt::LeftButton);  // nothing selected yet: only finds
  EXPECT_EQ(ed->Text(), QStringLiteral("x1 x2 x3"));
  EXPECT_EQ(ed->GetSel(), (htmRange{0, 0, 0, 1}));
  // The second press replaces the selected x with yy and moves on. The text is now yy1 x2 x3,
  // whose next x stands at column 4, so the selection becomes 4..5.
  QTest::mouseClick(replace, Qt::LeftButton);
  EXPECT_EQ(ed->Text(), QStringLiteral("yy1 x2 x3"));
  EXPECT_EQ(ed->GetSel(), (htmRange{0, 4, 0, 5}));
}

TEST_F(EditorDialogTest, GoToLineAsksForTheLine) {
  auto ed = makeEditor(QStringLiteral("a\nb\nc\nd"));
  // With -1 as its argument the command asks for the line through the dialog instead of jumping.
  ASSERT_TRUE(ed->ExecuteCmd(qv::cmdGotoLine, -1));
  auto *dialog = waitForDialog<qv::GoToLineDialog>(*ed);
  ASSERT_TRUE(dialog);
  EXPECT_EQ(dialog->lineBox()->maximum(), 4);
  dialog->lineBox()->setValue(3);
  press(dialog, QDialogButtonBox::Ok);
  EXPECT_EQ(ed->GetSel(), (htmRange{2, 0, 2, 0}));

  ed->ExecuteCmd(qv::cmdGotoLine, -1);
  dialog = waitForDialog<qv::GoToLineDialog>(*ed);
  ASSERT_TRUE(dialog);
  dialog->lineBox()->setValue(1);
  press(dialog, QDialogButtonBox::Cancel);
  EXPECT_EQ(ed->GetSel(), (htmRange{2, 0, 2, 0}));
}

TEST_F(EditorDialogTest, PropertiesDialogReportsOnlyRealChanges) {
  auto ed = makeEditor(QStringLiteral("<p>x</p>"));
  ed->setLanguage(QStringLiteral("HTML"));
  // Counts PropsChange emissions; the tests below expect one only when OK applies a value that
  // differs from the editor's current one.
  QSignalSpy changes(ed.get(), &htmText::PropsChange);
  auto open = [&] {
    ed->ExecuteCmd(qv::cmdProperties);
    return waitForDialog<qv::EditorPropsDialog>(*ed);
  };

  auto *dialog = open();
  ASSERT_TRUE(dialog);
  press(dialog, QDialogButtonBox::Ok);
  EXPECT_EQ(changes.count(), 0);

  dialog = open();
  ASSERT_TRUE(dialog);
  field<QSpinBox>(dialog, "spnTabWidth")->setValue(7);
  press(dialog, QDialogButtonBox::Cancel);
  EXPECT_EQ(changes.count(), 0);
  // The edited tab width of 7 was dropped with Cancel, so the editor still has 2.
  EXPECT_EQ(ed->TabSize(), 2);

  // Each entry changes one control in whichever dialog open() returned, then checks the editor
  // after OK.
  struct Change {
    const char *name;
    std::function<void(qv::EditorPropsDialog *)> edit;
    std::function<bool()> applied;
  };
  const Change edits[] = {
      {"tab width", [&](auto *d) { field<QSpinBox>(d, "spnTabWidth")->setValue(7); },
       [&] { return ed->TabSize() == 7; }},
      {"spaces", [&](auto *d) { field<QCheckBox>(d, "chkExpandTabs")->setChecked(false); },
       [&] { return !ed->ExpandTabs(); }},
      {"undo limit", [&](auto *d) { field<QSpinBox>(d, "spnUndoLimit")->setValue(50); },
       [&] { return ed->UndoLimit() == 50; }},
      {"colouring", [&](auto *d) { field<QCheckBox>(d, "chkColorSyntax")->setChecked(false); },
       [&] { return !ed->ColorSyntax() && !qvtest::EditorProbe::lexer(*ed); }},
      {"keyword bold off",
       [&](auto *d) {
         d->selectItem(2);  // keywords
         field<QCheckBox>(d, "chkBold")->setChecked(false);
       },
       [&] { return ed->GetFontStyle(qv::styKeyword) == qv::fontNormal; }},
      {"comment colours",
       [&](auto *d) {
         d->selectItem(5);
         // The two values land in clrComment and clrCommentBk, in that order, as the check below
         // expects.
         d->setItemColors(0x0000ff, 0x00ffff);
       },
       [&] {
         return ed->GetColor(qv::clrComment) == 0x0000ff && ed->GetColor(qv::clrCommentBk) == 0x00ffff;
       }},
  };
  // Each accepted change must add exactly one PropsChange, so the expected count rises by one per
  // entry. A second signal for one OK, or none at all, breaks the count from then on.
  int expected = 0;
  for (const Change &c : edits) {
    dialog = open();
    ASSERT_TRUE(dialog) << c.name;
    c.edit(dialog);
    press(dialog, QDialogButtonBox::Ok);
    EXPECT_EQ(changes.count(), ++expected) << c.name;
    EXPECT_TRUE(c.applied()) << c.name;
  }
}

}  // namespace
