/*
 * Drives the markup dialogs and Table tool bar through a shared frame fixture, and checks the
 * exact text each one leaves in the editor. Each test first sets the editor's text and selection
 * with place. It then clicks a tool bar button, calls a markup command or builds a dialog on the
 * frame's insertion object, and reads the result with text. Modal dialogs are answered by
 * callbacks registered with answerModal before the command that opens them. File choosers are
 * answered by ScriptedDialogs plans, used in the order the choosers appear. Lower-case tags are
 * frame state, so each test that turns them on turns them off again.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

#include "controls/scripteddialogs.h"
#include "mainwindow/frame/statuspanels.h"
#include "mainwindow/frame/toolbarstrip.h"
#include "mainwindow/insertion/markupcommands.h"
#include "mainwindow/insertion/markuptoolbars.h"
#include "markupdialogs/dialogfixture.h"
#include "markupdialogs/dialogparts.h"
#include "markupdialogs/filemarkup.h"
#include "markupdialogs/frmdocbody.h"
#include "markupdialogs/frmmetatags.h"
#include "markupdialogs/frmtabadv.h"
#include "markupdialogs/frmtabwiz.h"
#include "support/dialoganswerer.h"

namespace {

using qv::htmRange;

// Adds helpers that reach the Table tool bar through the frame, so tests press its buttons and
// read its spin boxes as a user would.
class MarkupDialogTest : public qvtest::MarkupDialogFixture {
 protected:
  // Finds the action by key, clicks the tool button that shows it, then delivers queued meta-call
  // events so work the click posted through queued connections is done before the test reads the
  // editor.
  void clickTableButton(const QString &key) {
    QAction *action = frame->markupCommands()->toolbars()->button(QStringLiteral("Table"), key);
    ASSERT_NE(action, nullptr) << key.toStdString();
    qobject_cast<QToolButton *>(frame->toolbarStrip()->bar(QStringLiteral("Table"))->widgetForAction(action))
        ->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
  }
  // Looks the spin box up by object name among the Table tool bar's children and returns null when
  // none has that name.
  QSpinBox *toolbarSpin(const char *name) const {
    return frame->toolbarStrip()->bar(QStringLiteral("Table"))->findChild<QSpinBox *>(QLatin1String(name));
  }
};

TEST_F(MarkupDialogTest, TableToolBarInsertsSkeletons) {
  place(QString());
  clickTableButton(QStringLiteral("Insert"));
  EXPECT_EQ(text(),
            QStringLiteral("<TABLE>\r\n<TR>\r\n\t<TD></TD>\r\n\t<TD></TD>\r\n</TR>\r\n<TR>\r\n\t<TD></TD>\r\n"
                           "\t<TD></TD>\r\n</TR>\r\n</TABLE>"));
  // The close part of the skeleton goes after the caret, which stays at column 7, right after the
  // seven characters of <TABLE>.
  EXPECT_EQ(doc->editor()->GetSel(), (htmRange{0, 7, 0, 7}));

  // Header takes its colspan from the column spin box, so 3 here gives colspan="3".
  toolbarSpin("spnTabCol")->setValue(3);
  place(QString());
  clickTableButton(QStringLiteral("Header"));
  EXPECT_EQ(text(), QStringLiteral("<TR>\r\n\t<TH colspan=\"3\"></TH>\r\n</TR>"));

  frame->setLowerCaseTags(true);
  // With lower-case tags on, InsertRow wraps the selected x in the first cell of a three-cell row,
  // because the column count set above still holds, and x stays selected.
  place(QStringLiteral("x"), htmRange{0, 0, 0, 1});
  clickTableButton(QStringLiteral("InsertRow"));
  EXPECT_EQ(text(), QStringLiteral("<tr>\r\n\t<td>x</td>\r\n\t<td></td>\r\n\t<td></td>\r\n</tr>"));
  EXPECT_EQ(doc->editor()->SelText(), QStringLiteral("x"));
  frame->setLowerCaseTags(false);

  // The caret at column 6 lies between <TABLE and its >, so Gridcolor puts its attributes inside
  // the tag.
  place(QStringLiteral("<TABLE>"), htmRange{0, 6, 0, 6});
  clickTableButton(QStringLiteral("Gridcolor"));
  EXPECT_EQ(text(), QStringLiteral(
                        "<TABLE bgcolor=\"\"  bordercolor=\"\" bordercolorlight=\"\" bordercolordark=\"\">"));
  // The row spin box is bounded to 2 through 100.
  EXPECT_EQ(toolbarSpin("spnTabRow")->minimum(), 2);
  EXPECT_EQ(toolbarSpin("spnTabRow")->maximum(), 100);
}

TEST_F(MarkupDialogTest, EscapeInAWizardCellKeepsWhatWasTypedAndTheDialog) {
  place(QString());
  const auto answer = qvtest::answerModal<qv::frmTabWiz>([&](qv::frmTabWiz &wizard) {
    QTableWidget *grid = wizard.grid();
    // The cell may have no item yet, and editItem needs one to open an editor.
    if (!grid->item(1, 0)) grid->setItem(1, 0, new QTableWidgetItem);
    grid->setCurrentCell(1, 0);
    grid->editItem(grid->item(1, 0));
    QLineEdit *editor = nullptr;
    // The delegate's editor is a QLineEdit inside the grid's viewport, and the visible one is the
    // editor now open.
    for (QLineEdit *box : grid->viewport()->findChildren<QLineEdit *>())
      if (box->isVisible()) editor = box;
    ASSERT_NE(editor, nullptr);
    editor->setFocus();
    QTest::keyClicks(editor, QStringLiteral("Ann"));
    // Escape must commit the typed text to the cell instead of dropping it, and must not close the
    // wizard.
    QTest::keyClick(editor, Qt::Key_Escape);
    EXPECT_EQ(grid->item(1, 0)->text(), QStringLiteral("Ann"));
    EXPECT_TRUE(wizard.isVisible());
    child<QPushButton>(wizard, "cmdOK")->click();
  });
  // The callback registered above runs when this click shows the wizard modally, so answer must
  // stay in scope until then.
  clickTableButton(QStringLiteral("Wizard"));
  EXPECT_TRUE(text().contains(QStringLiteral("<TD>Ann</TD>"))) << text().toStdString();
}

TEST_F(MarkupDialogTest, WizardBuildsFromItsGridAndHandsTheCountsBack) {
  place(QString());
  toolbarSpin("spnTabCol")->setValue(3);
  {
    // Cancel after changing the counts keeps the tool bar's.
    const auto answer = qvtest::answerModal<qv::frmTabWiz>([&](qv::frmTabWiz &wizard) {
      EXPECT_EQ(wizard.windowTitle(), QStringLiteral("Tebale Wizard"));
      // The wizard opens with the tool bar's 3 columns and, here, a grid of 3 rows.
      EXPECT_EQ(wizard.grid()->columnCount(), 3);
      EXPECT_EQ(wizard.grid()->rowCount(), 3);
      child<QSpinBox>(wizard, "spnCols")->setValue(5);
      // Rejecting discards the changed count, so the tool bar keeps 3 columns and nothing is
      // inserted.
      wizard.reject();
    });
    clickTableButton(QStringLiteral("Wizard"));
  }
  EXPECT_EQ(toolbarSpin("spnTabCol")->value(), 3);
  EXPECT_EQ(text(), QString());

  const auto answer = qvtest::answerModal<qv::frmTabWiz>([&](qv::frmTabWiz &wizard) {
    child<QSpinBox>(wizard, "spnCols")->setValue(2);
    child<QSpinBox>(wizard, "spnRows")->setValue(1);
    QTableWidget *grid = wizard.grid();
    EXPECT_EQ(grid->columnCount(), 2);
    // One body row gives a grid of two rows, because the grid holds one row more than spnRows, the
    // first being the header.
    EXPECT_EQ(grid->rowCount(), 2);
    // The first row is coloured apart from the base colour, which marks it as the header row.
    EXPECT_NE(grid->item(0, 1)->background().color(), grid->palette().color(QPalette::Base));
    // Typing into the cells is the journeys' part; here the cells are filled directly.
    const auto typeInto = [&](int row, int column, const char *typed) {
      if (!grid->item(row, column)) grid->setItem(row, column, new QTableWidgetItem);
      grid->item(row, column)->setText(QLatin1String(typed));
    };
    // Row 0 becomes TH cells, and its empty cell is written as &nbsp;. Row 1 becomes TD cells,
    // with y & z escaped to y &amp; z.
    typeInto(0, 0, "A");
    typeInto(1, 0, "x");
    typeInto(1, 1, "y & z");
    QLineEdit *width = child<QLineEdit>(wizard, "txtWidth");
    // The width field drops the x and keeps digits and the percent sign, so 8x0% becomes 80%.
    QTest::keyClicks(width, QStringLiteral("8x0%"));
    EXPECT_EQ(width->text(), QStringLiteral("80%"));
    QLineEdit *border = child<QLineEdit>(wizard, "txtBorder");
    // The border field rejects the percent sign, so 1% becomes 1.
    QTest::keyClicks(border, QStringLiteral("1%"));
    EXPECT_EQ(border->text(), QStringLiteral("1"));
    child<QPushButton>(wizard, "cmdOK")->click();
  });
  clickTableButton(QStringLiteral("Wizard"));
  // border comes before width in the tag, whatever order the fields were filled in.
  EXPECT_EQ(text(), QStringLiteral(
                        "<TABLE border=\"1\" width=\"80%\">\r\n<TR>\r\n\t<TH>A</TH>\r\n\t<TH>&nbsp;</TH>\r\n"
                        "</TR>\r\n<TR>\r\n\t<TD>x</TD>\r\n\t<TD>y &amp; z</TD>\r\n</TR>\r\n</TABLE>"));
  // The wizard's counts go back to the tool bar: 2 columns, and 2 rows, which is the row spin
  // box's minimum.
  EXPECT_EQ(toolbarSpin("spnTabCol")->value(), 2);
  EXPECT_EQ(toolbarSpin("spnTabRow")->value(), 2);  // the tool bar's rows start at 2
}

TEST_F(MarkupDialogTest, TableOptionsTakeColoursAndShowThePicture) {
  qv::frmTabAdv options;
  QLineEdit *colour = child<QLineEdit>(options, "txtColor0");
  // Characters beyond f are dropped and the rest upper-cased, so ff00zz becomes FF00.
  QTest::keyClicks(colour, QStringLiteral("ff00zz"));
  EXPECT_EQ(colour->text(), QStringLiteral("FF00"));
  QTest::keyClicks(colour, QStringLiteral("AAAAAA"));
  // Further typing stops once the field holds seven characters.
  EXPECT_EQ(colour->text().size(), 7);

  const QString gif = m_dir.path() + QStringLiteral("/tile.bmp");
  QImage tile(10, 10, QImage::Format_RGB32);
  tile.fill(Qt::blue);
  ASSERT_TRUE(tile.save(gif));
  options.setValues({gif, QStringLiteral("cen"), {}});
  // A 10 by 10 tile in a 113 by 73 preview needs 12 by 8 copies: 113/10 and 73/10, each rounded
  // up.
  EXPECT_EQ(options.preview()->size(), QSize(113, 73));
  EXPECT_EQ(options.preview()->tiles(), QSize(12, 8));
  // The short align value cen comes back as center.
  EXPECT_EQ(options.values().align, QStringLiteral("center"));

  const QString png = m_dir.path() + QStringLiteral("/tile.png");
  ASSERT_TRUE(tile.save(png));
  // A PNG picture makes the preview show its notice, yet the dialog still returns the path, and an
  // empty align stays empty.
  options.setValues({png, QString(), {}});
  EXPECT_TRUE(options.preview()->showsNotice());
  EXPECT_EQ(options.values().background, png);
  EXPECT_EQ(options.values().align, QString());
}

TEST_F(MarkupDialogTest, MetaTagsGoRightBeforeTheHeadEnd) {
  const struct {
    const char *page;
    const char *after;
  } cases[] = {
      {"<HTML>\r\n<HEAD>\r\n</HEAD>\r\n<BODY>",
       "<HTML>\r\n<HEAD>\r\n\r\n\r\n<META http-equiv=\"expires\" content=\"now\">\r\n<META name=\"robots\" "
       "content=\"all\">\r\n</HEAD>\r\n<BODY>"},
      {"<P>no head</P>",
       "\r\n\r\n<META http-equiv=\"expires\" content=\"now\">\r\n<META name=\"robots\" "
       "content=\"all\">\r\n<P>no "
       "head</P>"},
  };
  for (const auto &c : cases) {
    // The caret at column 2 does not decide the place. The block goes right before </HEAD>, or at
    // the very start of a page without one, with an extra line break in front.
    place(QString::fromUtf8(c.page), htmRange{0, 2, 0, 2});
    qv::frmMetaTags dialog(frame->insertion());
    auto *names = child<QComboBox>(dialog, "cboMetaName");
    // Added in the other order: the list keeps them sorted.
    child<QRadioButton>(dialog, "optMetaType1")->click();
    names->setEditText(QStringLiteral("robots"));
    EXPECT_EQ(child<QComboBox>(dialog, "cboMetaChoose")->currentText(), QStringLiteral("all"));
    // The first tool bar action adds the tag being edited to the list.
    dialog.findChild<QToolBar *>(QStringLiteral("tbMetaTag"))->actions().at(0)->trigger();
    // optMetaType0 writes http-equiv= tags, and expires proposes now as free text.
    child<QRadioButton>(dialog, "optMetaType0")->click();
    names->setEditText(QStringLiteral("expires"));
    EXPECT_EQ(child<QLineEdit>(dialog, "txtMetaContent")->text(), QStringLiteral("now"));
    dialog.findChild<QToolBar *>(QStringLiteral("tbMetaTag"))->actions().at(0)->trigger();
    // expires was added second but comes first, because the list is sorted.
    ASSERT_EQ(dialog.list()->count(), 2);
    EXPECT_EQ(dialog.list()->item(0)->text(),
              QStringLiteral("<META http-equiv=\"expires\" content=\"now\">"));
    child<QPushButton>(dialog, "cmdOK")->click();
    EXPECT_EQ(text(), QString::fromUtf8(c.after)) << c.page;
  }
}

TEST_F(MarkupDialogTest, MetaTagListEditing) {
  place(QStringLiteral("<HEAD></HEAD>"));
  qv::frmMetaTags dialog(frame->insertion());
  QList<QAction *> tools = dialog.findChild<QToolBar *>(QStringLiteral("tbMetaTag"))->actions();
  // With an empty list and no current row, the second and third tools start disabled.
  EXPECT_FALSE(tools.at(1)->isEnabled());
  EXPECT_FALSE(tools.at(2)->isEnabled());
  // Each tag keeps the case in force when it was added, while the list sorts ignoring case.
  frame->setLowerCaseTags(true);
  child<QComboBox>(dialog, "cboMetaName")->setEditText(QStringLiteral("pragma"));
  tools.at(0)->trigger();
  frame->setLowerCaseTags(false);
  child<QComboBox>(dialog, "cboMetaName")->setEditText(QStringLiteral("refresh"));
  tools.at(0)->trigger();
  // Alphabetical whatever the case each was written in.
  EXPECT_EQ(dialog.list()->item(0)->text(),
            QStringLiteral("<meta http-equiv=\"pragma\" content=\"no-cache\">"));
  EXPECT_EQ(dialog.list()->item(1)->text(),
            QStringLiteral("<META http-equiv=\"refresh\" content=\"5; URL=http://\">"));
  frame->setLowerCaseTags(true);
  child<QComboBox>(dialog, "cboMetaName")->setEditText(QStringLiteral("expires"));
  tools.at(0)->trigger();
  frame->setLowerCaseTags(false);
  EXPECT_EQ(dialog.list()->item(0)->text(), QStringLiteral("<meta http-equiv=\"expires\" content=\"now\">"));
  EXPECT_EQ(dialog.list()->item(1)->text(),
            QStringLiteral("<meta http-equiv=\"pragma\" content=\"no-cache\">"));
  // Removing a row directly still updates the tools: the third stays enabled while entries remain.
  delete dialog.list()->takeItem(0);
  EXPECT_TRUE(tools.at(2)->isEnabled());
  dialog.list()->setCurrentRow(1);
  EXPECT_TRUE(tools.at(1)->isEnabled());
  // The key while the dialog runs modal, as when the user presses it.
  {
    // The Delete key goes to the list while exec runs the dialog modally, and removes the current
    // row, refresh, which leaves one entry.
    const auto answer = qvtest::answerModal<qv::frmMetaTags>([&](qv::frmMetaTags &shown) {
      QKeyEvent del(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
      QApplication::sendEvent(shown.list(), &del);
      // Hiding ends exec, so the test goes on with the same dialog object.
      shown.hide();
    });
    dialog.exec();
  }
  ASSERT_EQ(dialog.list()->count(), 1);
  tools.at(2)->trigger();
  // The third tool removes the last remaining entry and then disables itself.
  EXPECT_EQ(dialog.list()->count(), 0);
  EXPECT_FALSE(tools.at(2)->isEnabled());
  child<QPushButton>(dialog, "cmdOK")->click();
  EXPECT_EQ(text(), QStringLiteral("<HEAD></HEAD>"));  // OK with an empty list changes nothing
}

TEST_F(MarkupDialogTest, MetaTagValueMnemonicLeadsToTheFieldShown) {
  place(QStringLiteral("<HEAD></HEAD>"));
  qv::frmMetaTags dialog(frame->insertion());
  const struct {
    const char *kind;
    const char *name;
    const char *field;  // the field that shows a list or a text for that name
  } cases[] = {
      {"optMetaType1", "robots", "cboMetaChoose"},
      {"optMetaType0", "expires", "txtMetaContent"},
      {"optMetaType1", "robots", "cboMetaChoose"},
  };
  // The keys while the dialog runs modal, as the frame shows it.
  const auto answer = qvtest::answerModal<qv::frmMetaTags>([&](qv::frmMetaTags &shown) {
    // Mnemonics reach only the active window, so the dialog is made active and the test waits
    // until it is.
    QApplication::setActiveWindow(&shown);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&shown));
    auto *names = child<QComboBox>(shown, "cboMetaName");
    for (const auto &c : cases) {
      child<QRadioButton>(shown, c.kind)->click();
      names->setEditText(QLatin1String(c.name));
      names->setFocus();
      // Alt+V must land on whichever value field the kind and name show. The third case switches
      // back to check the list field after the text field.
      QTest::keyClick(names, Qt::Key_V, Qt::AltModifier);
      QWidget *field = child<QWidget>(shown, c.field);
      EXPECT_TRUE(field->isVisible()) << c.name;
      EXPECT_TRUE(field->hasFocus()) << c.name;
    }
    shown.reject();
  });
  dialog.exec();
}

TEST_F(MarkupDialogTest, BodyDialogReadsAndWritesTheTag) {
  const struct {
    const char *page;
    const char *fields[5];
    const char *after;
  } cases[] = {
      {"<HTML><body bgcolor=\"#ffffff\" text=\"#000000\" link=\"#0000ff\" vlink=\"#800080\" "
       "alink=\"#ff0000\">x",
       {"#FFFFFF", "#000000", "#0000FF", "#800080", "#FF0000"},
       "<HTML><BODY bgcolor=\"#FFFFFF\" text=\"#000000\" link=\"#0000FF\" vlink=\"#800080\" "
       "alink=\"#FF0000\">x"},
      // A colour name and attributes the dialog does not know survive OK unchanged.
      {"<BODY bgcolor=\"white\" text=\"#000000\" class=\"home\" onload=\"go()\">",
       {"white", "#000000", "", "", ""},
       "<BODY bgcolor=\"white\" text=\"#000000\" class=\"home\" onload=\"go()\">"},
      {"<body\r\nbgcolor=\"red\">", {"red", "", "", "", ""}, "<BODY bgcolor=\"red\">"},
      // Without a tag the new one goes in at the caret, replacing nothing.
      {"<P>x</P>", {"", "", "", "", ""}, "<BODY><P>x</P>"},
  };
  // Hex colours are read and written upper-case, colour names as they stand. The tag name is
  // upper-cased and a tag broken over lines is rewritten on one line.
  for (const auto &c : cases) {
    place(QString::fromUtf8(c.page));
    qv::frmDocBody dialog(frame->insertion());
    for (int i = 0; i < 5; ++i)
      EXPECT_EQ(dialog.colour(i)->text(), QLatin1String(c.fields[i])) << c.page << i;
    child<QPushButton>(dialog, "cmdOK")->click();
    EXPECT_EQ(text(), QString::fromUtf8(c.after)) << c.page;
  }
}

TEST_F(MarkupDialogTest, BodyDialogEditing) {
  QDir().mkpath(m_dir.path() + QStringLiteral("/site/img"));
  const QString page = m_dir.path() + QStringLiteral("/site/page.htm");
  // A saved page gives the folder that relative picture addresses resolve against.
  doc->setFilename(page);
  place(QStringLiteral("<body background=\"img/bg.bmp\" text=\"#112233\">"));
  QImage bg(8, 8, QImage::Format_RGB32);
  bg.fill(Qt::green);
  ASSERT_TRUE(bg.save(m_dir.path() + QStringLiteral("/site/img/bg.bmp")));

  qv::frmDocBody dialog(frame->insertion());
  // img/bg.bmp is shown as the absolute path under the page's folder. The file exists, so the
  // preview shows the picture, not its notice.
  EXPECT_EQ(dialog.picture()->text(), m_dir.path() + QStringLiteral("/site/img/bg.bmp"));
  EXPECT_FALSE(dialog.preview()->showsNotice());
  // Sample 0 draws its text in the tag's text colour, 0x112233.
  EXPECT_EQ(dialog.sample(0)->palette().color(QPalette::WindowText), QColor(0x11, 0x22, 0x33));
  // The colour field drops the g and upper-cases the rest, so g#a0 becomes #A0.
  QTest::keyClicks(dialog.colour(0), QStringLiteral("g#a0"));
  EXPECT_EQ(dialog.colour(0)->text(), QStringLiteral("#A0"));
  dialog.colour(0)->clear();
  QTest::keyClicks(dialog.colour(0), QStringLiteral("#ffeedd"));
  // The margin field keeps digits only, so 1x0 becomes 10.
  QTest::keyClicks(child<QLineEdit>(dialog, "txtTopMargin"), QStringLiteral("1x0"));
  // A picture that does not exist is still written, made relative to the page as
  // ./img/missing.gif.
  dialog.picture()->setText(m_dir.path() + QStringLiteral("/site/img/missing.gif"));
  child<QPushButton>(dialog, "cmdOK")->click();
  // Attributes come out in the order background, bgcolor, text, topmargin.
  EXPECT_EQ(text(),
            QStringLiteral("<BODY background=\"./img/missing.gif\" bgcolor=\"#FFEEDD\" text=\"#112233\" "
                           "topmargin=\"10\">"));
}

TEST_F(MarkupDialogTest, BodyBackgroundFollowsTheFileNameCaseAndKeepsWhatWasTyped) {
  // LCFiles set to 1 makes the addresses the dialog writes from a chosen path lower-case.
  setting(QStringLiteral("Allg"), QStringLiteral("LCFiles"), QStringLiteral("1"));
  doc->setFilename(m_dir.path() + QStringLiteral("/site/page.htm"));
  const struct {
    QString picture;
    const char *background;
    bool outside;
  } cases[] = {
      {m_dir.path() + QStringLiteral("/site/Img/Back.GIF"), "./img/back.gif", false},
      {QStringLiteral("Img/Back.GIF"), "Img/Back.GIF", false},
      {m_dir.path() + QStringLiteral("/Pics/Back.gif"), "../pics/back.gif", true},
  };
  // A path inside the site becomes ./-relative and lower-case, and a typed relative path is kept
  // as typed. A path outside the site climbs with ../ and sets the Browser panel's notice.
  for (const auto &c : cases) {
    SCOPED_TRACE(c.picture.toStdString());
    // The panel is cleared each round, so a notice can only come from this round.
    frame->setStatusText(qv::StatusPanel::Browser, QString());
    place(QStringLiteral("<BODY>"));
    qv::frmDocBody dialog(frame->insertion());
    dialog.picture()->setText(c.picture);
    child<QPushButton>(dialog, "cmdOK")->click();
    EXPECT_EQ(text(), QStringLiteral("<BODY background=\"%1\">").arg(QLatin1String(c.background)));
    EXPECT_EQ(frame->statusPanels()->panelText(QStringLiteral("Browser")),
              c.outside ? QStringLiteral("The file lies outside the site's folder.") : QString());
  }
}

TEST_F(MarkupDialogTest, ChoosersOfFilesToLinkStartAtThePageAndSayWhenAFileLiesOutside) {
  qvtest::ScriptedDialogs dialogs;
  const QString site = m_dir.path() + QStringLiteral("/site");
  QDir().mkpath(site);
  const QString elsewhere = file(QStringLiteral("elsewhere/p.bmp"), "BM");
  place(QString());
  // Both choosers are cancelled while the document has no file name.
  dialogs.planCancel();
  frame->markupCommands()->picture();
  dialogs.planCancel();
  frame->markupCommands()->localLink();

  doc->setFilename(site + QStringLiteral("/page.htm"));
  frame->setStatusText(qv::StatusPanel::Browser, QString());
  // The picture chooser returns a file outside the site. It goes in as ../elsewhere/p.bmp and
  // raises the notice.
  dialogs.planFile(elsewhere);
  frame->markupCommands()->picture();
  dialogs.planCancel();
  frame->markupCommands()->localLink();
  EXPECT_TRUE(text().startsWith(QStringLiteral("<IMG src=\"../elsewhere/p.bmp\""))) << text().toStdString();
  EXPECT_EQ(frame->statusPanels()->panelText(QStringLiteral("Browser")),
            QStringLiteral("The file lies outside the site's folder."));

  // One request is recorded per chooser shown: two before the page has a name and two after.
  ASSERT_EQ(dialogs.fileRequests().size(), 4u);
  // An unsaved page has no folder: the home folder, never the program's.
  EXPECT_EQ(dialogs.fileRequests()[0].initDir, QDir::homePath());
  EXPECT_EQ(dialogs.fileRequests()[1].initDir, QDir::homePath());
  // Once the page is saved, both choosers start in its folder.
  EXPECT_EQ(dialogs.fileRequests()[2].initDir, site);
  EXPECT_EQ(dialogs.fileRequests()[3].initDir, site);
}

TEST_F(MarkupDialogTest, PictureCommandUsesTheChoiceAndItsAltBox) {
  qvtest::ScriptedDialogs dialogs;
  QDir().mkpath(m_dir.path() + QStringLiteral("/site"));
  doc->setFilename(m_dir.path() + QStringLiteral("/site/page.htm"));
  const QString logo = m_dir.path() + QStringLiteral("/site/logo.bmp");
  QImage picture(120, 60, QImage::Format_RGB32);
  picture.fill(Qt::white);
  ASSERT_TRUE(picture.save(logo));
  // The alt text's size figure comes from pictureKilobytes of the file's byte count, so the
  // expected text follows whatever that returns.
  const QString kb = QString::number(qv::pictureKilobytes(QFileInfo(logo).size()));

  place(QString());
  // The last argument ticks the chooser's Insert Alttext box, which adds the alt attribute. Width
  // and height come from the 120 by 60 picture.
  dialogs.planFile(logo, 0, true);
  frame->markupCommands()->picture();
  EXPECT_EQ(text(), QStringLiteral("<IMG src=\"./logo.bmp\" width=\"120\" height=\"60\" alt=\"logo.bmp - ") +
                        kb + QStringLiteral("kb\" border=\"0\">"));
  ASSERT_EQ(dialogs.fileRequests().size(), 1u);
  EXPECT_EQ(dialogs.fileRequests()[0].title, QStringLiteral("Insert Picture"));
  EXPECT_EQ(dialogs.fileRequests()[0].readOnlyText, QStringLiteral("Insert Alttext"));
  EXPECT_TRUE(dialogs.fileRequests()[0].preview);

  place(QString());
  // PicDim 0 leaves out width and height, and with the box unticked there is no alt either, while
  // border="0" stays.
  setting(QStringLiteral("Allg"), QStringLiteral("PicDim"), QStringLiteral("0"));
  frame->setLowerCaseTags(true);
  dialogs.planFile(logo, 0, false);
  frame->markupCommands()->picture();
  EXPECT_EQ(text(), QStringLiteral("<img src=\"./logo.bmp\" border=\"0\">"));
  frame->setLowerCaseTags(false);

  place(QStringLiteral("x"));
  dialogs.planCancel();
  frame->markupCommands()->picture();
  // Cancelling the chooser leaves the text as it was.
  EXPECT_EQ(text(), QStringLiteral("x"));
}

}  // namespace
