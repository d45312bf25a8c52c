/*
 * Drives the link and insertion dialogs against the real document through MarkupDialogFixture.
 * Modal dialogs are answered by answerModal callbacks when a markup command opens them. Non-modal
 * ones are created with new, driven directly and closed with reject or their close button. The
 * tests then check the document text, the selection, stored settings and prompt texts. They also
 * cover reading shortcut, bookmark and character-list files, key and mouse handling in lists and
 * text boxes, and where the special-character window opens.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "controls/scripteddialogs.h"
#include "mainwindow/insertion/markupcommands.h"
#include "markupdialogs/dialogfixture.h"
#include "markupdialogs/frmexternlink.h"
#include "markupdialogs/frmfootnotes.h"
#include "markupdialogs/frmframes.h"
#include "markupdialogs/frmjapplet.h"
#include "markupdialogs/frmscripts.h"
#include "markupdialogs/frmspecchar.h"
#include "markupdialogs/frmtargets.h"
#include "support/dialoganswerer.h"

namespace {

using qv::htmRange;

class LinkDialogTest : public qvtest::MarkupDialogFixture {};

TEST_F(LinkDialogTest, ExternalLinkReplacesTheSelectionWithItsConvertedText) {
  place(QStringLiteral("see abc here"), htmRange{0, 4, 0, 7});
  const auto answer = qvtest::answerModal<qv::frmExternLink>([&](qv::frmExternLink &dialog) {
    EXPECT_EQ(child<QLineEdit>(dialog, "txtDesc")->text(), QStringLiteral("abc"));
    EXPECT_EQ(child<QLineEdit>(dialog, "txtURL")->text(), QStringLiteral("http://"));
    // Choosing service 3 replaces the address with its prefix, the same one that
    // linkProtocolPrefix(3) returns.
    child<QComboBox>(dialog, "cboService")->setCurrentIndex(3);
    EXPECT_EQ(child<QLineEdit>(dialog, "txtURL")->text(), QStringLiteral("mailto:"));
    child<QLineEdit>(dialog, "txtURL")->setText(QStringLiteral("mailto:a@b.example"));
    // The description is converted on insert: the accented letter becomes &eacute; and & becomes
    // &amp;, as the expected text shows.
    child<QLineEdit>(dialog, "txtDesc")->setText(QStringLiteral("Caf\u00e9 & co"));
    child<QComboBox>(dialog, "cboTarget")->setEditText(QStringLiteral("_blank"));
    child<QPushButton>(dialog, "cmdOK")->click();
  });
  frame->markupCommands()->externalLink();
  EXPECT_EQ(
      text(),
      QStringLiteral("see <A href=\"mailto:a@b.example\" target=\"_blank\">Caf&eacute; &amp; co</A> here"));
}

TEST_F(LinkDialogTest, ExternalLinkButtonStyleAndAnEmptyNameKeepTheSelection) {
  place(QStringLiteral("abc"), htmRange{0, 0, 0, 3});
  const auto answer = qvtest::answerModal<qv::frmExternLink>([&](qv::frmExternLink &dialog) {
    child<QLineEdit>(dialog, "txtDesc")->clear();
    child<QLineEdit>(dialog, "txtURL")->setText(QStringLiteral("next.htm"));
    // Button style disables the name and target fields. The button's value stays empty because the
    // description was cleared, and the selected text follows the INPUT inside the FORM.
    child<QRadioButton>(dialog, "optStyle1")->click();
    EXPECT_FALSE(child<QLineEdit>(dialog, "txtName")->isEnabled());
    EXPECT_FALSE(child<QComboBox>(dialog, "cboTarget")->isEnabled());
    child<QPushButton>(dialog, "cmdOK")->click();
  });
  frame->markupCommands()->externalLink();
  EXPECT_EQ(text(), QStringLiteral(
                        "<FORM><INPUT type=\"button\" value=\"\" onClick=\"window.location.href='next.htm'\">"
                        "abc</FORM>"));
}

TEST_F(LinkDialogTest, ShortcutsAndBookmarksFillTheAddress) {
  // The document sits in nets/site, one level below the bookmark file in nets, which gives the
  // "../" prefix expected below.
  doc->setFilename(m_dir.path() + QStringLiteral("/nets/site/page.htm"));
  const QString shortcut =
      file(QStringLiteral("Bakery News.url"), "[InternetShortcut]\r\nURL=https://news.example/\r\n");
  const QString bookmarks =
      file(QStringLiteral("nets/bookmark.htm"),
           "<DL><DT><A HREF=\"https://a.example/\">Alpha</A>\n<DT><A HREF=\"#sec\">Section</A>\n</DL>\n");
  qv::frmExternLink dialog(frame.get(), QStringLiteral("sel"), doc->Filename());
  // The shortcut's URL fills the address, but an existing description is kept. Only when the
  // description is empty does the shortcut's name without ".url" fill it.
  dialog.readShortcut(shortcut);
  EXPECT_EQ(child<QLineEdit>(dialog, "txtURL")->text(), QStringLiteral("https://news.example/"));
  EXPECT_EQ(child<QLineEdit>(dialog, "txtDesc")->text(), QStringLiteral("sel"));
  child<QLineEdit>(dialog, "txtDesc")->clear();
  dialog.readShortcut(shortcut);
  EXPECT_EQ(child<QLineEdit>(dialog, "txtDesc")->text(), QStringLiteral("Bakery News"));

  child<QLineEdit>(dialog, "txtDesc")->setText(QStringLiteral("sel"));
  // The two DT entries become two rows. The "#sec" entry is made relative from the document to the
  // bookmark file.
  dialog.readBookmarks(bookmarks);
  ASSERT_EQ(dialog.bookmarks()->count(), 2);
  dialog.bookmarks()->setCurrentRow(1);
  EXPECT_EQ(child<QLineEdit>(dialog, "txtURL")->text(), QStringLiteral("../bookmark.htm#sec"));
  EXPECT_EQ(child<QLineEdit>(dialog, "txtDesc")->text(), QStringLiteral("sel"));  // still the selection's
  child<QLineEdit>(dialog, "txtDesc")->setText(QStringLiteral("other"));
  // Text the user typed is replaced by the bookmark's title, unlike the selection's text above.
  dialog.bookmarks()->setCurrentRow(0);
  EXPECT_EQ(child<QLineEdit>(dialog, "txtURL")->text(), QStringLiteral("https://a.example/"));
  EXPECT_EQ(child<QLineEdit>(dialog, "txtDesc")->text(), QStringLiteral("Alpha"));
}

TEST_F(LinkDialogTest, TargetsListAndProposeAndInsert) {
  // TargetsSort 1 sorts the targets list, and closing with the box unchecked stores 0.
  setting(QStringLiteral("Settings"), QStringLiteral("TargetsSort"), QStringLiteral("1"));
  // Three names (top, Zed, alpha) become targets, and the one href becomes a reference.
  place(QStringLiteral(
      "<A name=\"top\"></A><a href=\"other.htm#part2\">x</a><A NAME=\"Zed\"></A><a name=\"alpha\"></a>"));
  auto *targets = new qv::frmTargets(frame->insertion());
  targets->show();
  EXPECT_EQ(targets->targets()->count(), 3);
  EXPECT_EQ(targets->targets()->item(0)->text(), QStringLiteral("alpha"));  // sorted, as the setting says
  EXPECT_EQ(targets->references()->item(0)->text(), QStringLiteral("other.htm#part2"));
  // Clicks at the row's centre, so the dialog's click handling runs rather than just a current-row
  // change.
  const auto click = [](QListWidget *list, int row) {
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row)).center());
  };
  // Clicking a reference proposes a name tag for its fragment. Clicking sorted row 2 (alpha, top,
  // Zed) proposes a reference to Zed; "Zed" sorts after "top" because the sort ignores case.
  click(targets->references(), 0);
  EXPECT_EQ(targets->newTarget()->text(), QStringLiteral("<A name=\"part2\">"));
  click(targets->targets(), 2);
  EXPECT_EQ(targets->newReference()->text(), QStringLiteral("<A href=\"#Zed\">"));

  place(QStringLiteral("go"), htmRange{0, 0, 0, 2});
  child<QPushButton>(*targets, "cmdInsertR")->click();
  EXPECT_EQ(text(), QStringLiteral("<A href=\"#Zed\">go</A>"));
  child<QCheckBox>(*targets, "chkSort2")->setChecked(false);
  child<QPushButton>(*targets, "cmdClose")->click();
  EXPECT_EQ(stored(QStringLiteral("Settings"), QStringLiteral("TargetsSort")), QStringLiteral("0"));
}

TEST_F(LinkDialogTest, FootnotesReferenceEntryAndTextEnd) {
  // FooterOpt 2 preselects the bracket style, as the inserted reference shows.
  setting(QStringLiteral("Settings"), QStringLiteral("FooterOpt"), QStringLiteral("2"));
  place(QStringLiteral("Text.\r\n\r\nNotes:"), htmRange{0, 4, 0, 4});
  auto *notes = new qv::frmFootNotes(frame->insertion());
  EXPECT_EQ(notes->style()->currentIndex(), 2);
  notes->number()->setText(QStringLiteral("12"));
  notes->insertReference();
  EXPECT_EQ(text(), QStringLiteral("Text[ <A name=\"fn12\"><A href=\"#fnref12\">12</A></A> ]."
                                   "\r\n\r\nNotes:"));
  const htmRange before = doc->editor()->GetSel();
  notes->textEndOrBack();
  EXPECT_EQ(doc->editor()->GetSel(), (htmRange{2, 6, 2, 6}));
  EXPECT_EQ(notes->textEndButton()->text(), QStringLiteral("&Back"));
  notes->style()->setCurrentIndex(0);
  frame->setLowerCaseTags(true);  // not seen until the window opens again
  notes->text()->setPlainText(QStringLiteral("See page 4."));
  // The entry reuses number 12 and is inserted at the caret, which is now at the text end.
  notes->insertFootnote();
  EXPECT_TRUE(text().endsWith(
      QStringLiteral("Notes:<SUP><A name=\"fnref12\"><A href=\"#fn12\">12</A></A></SUP> See page 4.")));
  notes->textEndOrBack();
  EXPECT_EQ(doc->editor()->GetSel(), before);
  // With the number empty, inserting a reference uses 1 and writes it back into the field.
  notes->number()->setText(QString());
  notes->insertReference();
  EXPECT_EQ(notes->number()->text(), QStringLiteral("1"));
  // Closing stores the current style index, 0, as FooterOpt.
  notes->reject();
  EXPECT_EQ(stored(QStringLiteral("Settings"), QStringLiteral("FooterOpt")), QStringLiteral("0"));
  frame->setLowerCaseTags(false);
}

TEST_F(LinkDialogTest, FramesAppletAndScriptCommands) {
  frame->setLowerCaseTags(true);
  place(QString());
  {
    const auto answer = qvtest::answerModal<qv::frmFrames>([&](qv::frmFrames &dialog) {
      // Row 4 gives the layout that frameLayout numbers 5, in lower case because of the option.
      dialog.list()->setCurrentRow(4);
      child<QPushButton>(dialog, "cmdOK")->click();
    });
    frame->markupCommands()->frames();
  }
  EXPECT_TRUE(
      text().startsWith(QStringLiteral("<frameset cols=\"30%,70%\">\r\n\t<frame src=\"left.html\">")));
  EXPECT_TRUE(text().contains(QStringLiteral("Dein Browser unterst&uuml;tzt keine Frames!")));
  frame->setLowerCaseTags(false);

  place(QString());
  // The class file lies in java below the document's directory, so code becomes the bare file name
  // and codebase becomes "./java/".
  QDir().mkpath(m_dir.path() + QStringLiteral("/site/java"));
  doc->setFilename(m_dir.path() + QStringLiteral("/site/page.htm"));
  {
    qvtest::ScriptedDialogs dialogs;
    const auto answer = qvtest::answerModal<qv::frmJApplet>([&](qv::frmJApplet &dialog) {
      // OK without a code file asks for one and stays.
      prompts.plan(qv::PromptAnswer::Ok);
      child<QPushButton>(dialog, "cmdOK")->click();
      EXPECT_TRUE(dialog.isVisible());
      dialog.takeClassFile(m_dir.path() + QStringLiteral("/site/java/Clock.class"));
      child<QLineEdit>(dialog, "txtWidth")->setText(QStringLiteral("100"));
      child<QPushButton>(dialog, "cmdOK")->click();
    });
    frame->markupCommands()->javaApplet();
  }
  EXPECT_EQ(prompts.texts().value(0), QStringLiteral("Enter a Codefile."));
  EXPECT_EQ(text(),
            QStringLiteral("<APPLET code=\"Clock.class\" codebase=\"./java/\" width=\"100\" height=\"\">"));

  place(QStringLiteral("sel"), htmRange{0, 0, 0, 3});
  {
    const auto answer = qvtest::answerModal<qv::frmScripts>([&](qv::frmScripts &dialog) {
      child<QComboBox>(dialog, "cboLang")->setEditText(QStringLiteral("JavaScript"));
      // Focus on the script box takes the default from OK, so Return in the box adds a line and
      // does not click OK. Tab also stays in the box as a character.
      QFocusEvent in(QEvent::FocusIn);
      QApplication::sendEvent(dialog.scriptBox(), &in);
      EXPECT_FALSE(dialog.okButton()->isDefault());
      QTest::keyClicks(dialog.scriptBox(), QStringLiteral("a();"));
      QTest::keyClick(dialog.scriptBox(), Qt::Key_Tab);
      QTest::keyClick(dialog.scriptBox(), Qt::Key_Return);
      QTest::keyClicks(dialog.scriptBox(), QStringLiteral("b();"));
      EXPECT_EQ(dialog.scriptBox()->toPlainText(), QStringLiteral("a();\t\nb();"));
      child<QPushButton>(dialog, "cmdOK")->click();
    });
    frame->markupCommands()->defineScript();
  }
  // The box's line break becomes CRLF in the document, and the selected "sel" ends up after the
  // script text, inside the comment.
  EXPECT_EQ(
      text(),
      QStringLiteral("<SCRIPT language=\"JavaScript\">\r\n<!--\r\na();\t\r\nb();sel\r\n//-->\r\n</SCRIPT>"));
}

TEST_F(LinkDialogTest, SpecialCharactersInsertWhatTheUserChooses) {
  // The caret is after "x", so each chosen character is appended in order.
  place(QStringLiteral("x"), htmRange{0, 1, 0, 1});
  auto *chars = new qv::frmSpecChar(frame->insertion());
  QListWidget *list = chars->list();
  ASSERT_GT(list->count(), 10);
  // Each row holds exactly one tab; the text after it is what gets inserted.
  const auto entity = [&](int row) {
    const QString entry = list->item(row)->text();
    EXPECT_EQ(entry.count(QLatin1Char('\t')), 1);
    return entry.mid(entry.indexOf(QLatin1Char('\t')) + 1);
  };
  chars->show();
  list->setCurrentRow(2);
  // Browsing moves through the list; only Return chooses, once per press.
  for (int i = 0; i < 3; ++i) QTest::keyClick(list, Qt::Key_Down);
  EXPECT_EQ(text(), QStringLiteral("x"));
  QTest::keyClick(list, Qt::Key_Return);
  EXPECT_EQ(text(), QStringLiteral("x") + entity(5));
  EXPECT_TRUE(chars->isVisible());
  // A click chooses the row under the pointer; a double click chooses it once, and the window
  // stays for the next character.
  const auto centre = [&](int row) { return list->visualItemRect(list->item(row)).center(); };
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, centre(1));
  EXPECT_EQ(text(), QStringLiteral("x") + entity(5) + entity(1));
  // A double click as the window system delivers it: a click, then the second press and its
  // release.
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, centre(0));
  QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, centre(0));
  QTest::mouseRelease(list->viewport(), Qt::LeftButton, {}, centre(0));
  EXPECT_EQ(text(), QStringLiteral("x") + entity(5) + entity(1) + entity(0));
  EXPECT_TRUE(chars->isVisible());
  // Escape closes the window.
  QTest::keyClick(list, Qt::Key_Escape);
  EXPECT_FALSE(chars->isVisible());

  // Without the character file, the dialog opens empty and reports the missing file in a prompt,
  // which is answered Ok.
  QFile::remove(m_dir.path() + QStringLiteral("/config/SpecChar.txt"));
  prompts.plan(qv::PromptAnswer::Ok);
  auto *none = new qv::frmSpecChar(frame->insertion());
  EXPECT_EQ(none->list()->count(), 0);
  EXPECT_TRUE(prompts.texts().last().startsWith(QStringLiteral("Can't find file '")));
  none->reject();
}

TEST_F(LinkDialogTest, SpecialCharactersOpenBesideTheDocumentUntilMoved) {
  frame->resize(900, 600);
  frame->move(0, 0);
  frame->show();
  QWidget *area = frame->centralWidget();
  // The central widget's area in global coordinates, which the placement checks below compare
  // against.
  const QRect client(area->mapToGlobal(QPoint(0, 0)), area->size());
  auto *chars = new qv::frmSpecChar(frame->insertion());
  chars->show();
  // Below the menus, at the right of the documents' area.
  EXPECT_TRUE(client.contains(chars->frameGeometry().topLeft())) << client.top() << " " << chars->y();
  EXPECT_GT(chars->frameGeometry().left(), client.center().x());
  // A new window opens where the previous one was moved, so the position outlives the closed
  // dialog.
  chars->move(client.topLeft() + QPoint(30, 40));
  const QPoint moved = chars->pos();
  chars->reject();
  auto *again = new qv::frmSpecChar(frame->insertion());
  EXPECT_EQ(again->pos(), moved);
  again->reject();
}

}  // namespace
