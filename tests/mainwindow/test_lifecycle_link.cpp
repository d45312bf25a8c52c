/*
 * These tests drive link following in open documents. LinkTest writes a page, opens it and puts
 * the caret at a line and column. Then OpenFileFromLink, the context menu's Follow Link item, or
 * followLink with a target and kind decides where the link leads. An in-page target moves the
 * selection, a colour value opens the colour dialog, and a file link opens another document at its
 * anchor. Web addresses and pictures go to the recorded desktop and to recorded process starts.
 */
#include <QColor>
#include <QMenu>
#include <memory>

#include "mainwindow/lifecyclefixture.h"
#include "support/recordeddesktop.h"
#include "support/recordedprocesses.h"

namespace {

using qv::PromptAnswer;

class LinkTest : public qvtest::LifecycleTest {
 protected:
  // The helper writes the file under the fixture's folder, opens it and returns the document that
  // became active.
  qv::frmDocument *page(const QString &name, const QByteArray &text) {
    open(write(name, text));
    return active();
  }
  // This sets an empty selection at that line and column, both counted from zero as the cases
  // below use them.
  void caretAt(qv::frmDocument *doc, int line, int column) {
    doc->editor()->SetSel(qv::htmRange{line, column, line, column}, false);
  }
  QString selected(qv::frmDocument *doc) const { return doc->editor()->SelText(); }
};

TEST_F(LinkTest, AnInPageTargetIsFoundWhereverItStands) {
  start();
  qv::frmDocument *doc = page(QStringLiteral("site/a.htm"),
                              "<A name=\"top\">Top</A>\r\n<P>text</P>\r\n<A href=\"#top\">up</A>\r\n");
  // Column 11 falls inside "top" of href="#top" on the third line, below the target, so the search
  // must also look above the caret.
  caretAt(doc, 2, 11);
  life->OpenFileFromLink();
  EXPECT_EQ(doc->editor()->GetSel(true).StartLine, 0);
  // The whole opening tag of the target gets selected, not just its name.
  EXPECT_EQ(selected(doc), QStringLiteral("<A name=\"top\">"));
}

TEST_F(LinkTest, TheContextMenuFollowsTheLinkUnderTheCaretOfAMarkupDocument) {
  start();
  qv::frmDocument *doc = page(QStringLiteral("site/a.htm"), "<A name=top>x</A> <A href=\"#top\">up</A>\r\n");
  const auto followItem = [](QMenu *menu) -> QAction * {
    for (QAction *item : menu->actions())
      if (item->text().startsWith(QLatin1String("Follow Link"))) return item;
    return nullptr;
  };
  caretAt(doc, 0, 5);  // on "name", which is no link
  // buildContextMenu hands the menu to the caller. The unique_ptr deletes it when it is replaced
  // and at the end.
  std::unique_ptr<QMenu> menu(doc->buildContextMenu());
  ASSERT_NE(followItem(menu.get()), nullptr);
  EXPECT_FALSE(followItem(menu.get())->isEnabled());

  // Column 29 is the "o" of "#top", inside the href of the second tag. Following it finds the
  // unquoted name=top.
  caretAt(doc, 0, 29);
  menu.reset(doc->buildContextMenu());
  ASSERT_TRUE(followItem(menu.get())->isEnabled());
  followItem(menu.get())->trigger();
  EXPECT_EQ(selected(doc), QStringLiteral("<A name=top>"));

  // In plain mode the document offers no link to follow.
  doc->setMode(qv::modePlain);
  menu.reset(doc->buildContextMenu());
  EXPECT_FALSE(followItem(menu.get())->isEnabled());
}

TEST_F(LinkTest, AColourWithoutATargetIsChosenAndWrittenBackInUpperCase) {
  start();
  qv::frmDocument *doc = page(QStringLiteral("site/c.htm"), "<FONT color=\"#ff0000\">red</FONT>\r\n");
  // Column 16 lies inside "#ff0000", a value with no link target, so a colour is chosen instead.
  caretAt(doc, 0, 16);
  dialogs.planColor(QColor(0, 0x80, 0xff));
  life->OpenFileFromLink();
  ASSERT_EQ(dialogs.colorRequests().size(), 1u);
  EXPECT_EQ(dialogs.colorRequests().front().initial, QColor(0xff, 0, 0));
  // The chosen colour 0, 0x80, 0xff replaces the old value as "#0080FF", in upper case, and marks
  // the document changed.
  EXPECT_EQ(doc->editor()->Text(), QStringLiteral("<FONT color=\"#0080FF\">red</FONT>\r\n"));
  EXPECT_TRUE(doc->isModified());
}

TEST_F(LinkTest, AFileLinkOpensTheFileAtItsAnchor) {
  start();
  write(QStringLiteral("site/b.htm"), "<P>one</P>\r\n<P>two</P>\r\n<A name=\"part\">here</A>\r\n");
  qv::frmDocument *doc = page(QStringLiteral("site/a.htm"), "<A href=\"b.htm#part\">b</A>\r\n");
  // Column 12 lies inside "b.htm" of the href.
  caretAt(doc, 0, 12);
  life->OpenFileFromLink();
  ASSERT_NE(active(), doc);
  EXPECT_EQ(active()->caption(), path(QStringLiteral("site/b.htm")));
  EXPECT_EQ(active()->editor()->GetSel(true).StartLine, 2);

  // A link to a file that is gone says so and opens nothing, not even a new document.
  const QString gone = path(QStringLiteral("site/gone.htm"));
  prompts.plan(PromptAnswer::Ok);
  life->followLink(*doc, gone, QString(), QStringLiteral("file"));
  EXPECT_EQ(prompts.texts(),
            QStringList{QStringLiteral("The File '") + gone + QStringLiteral("' doesn't exist.")});
  // Only a.htm and b.htm are open.
  EXPECT_EQ(captions().size(), 2);
}

TEST_F(LinkTest, WebAddressesGoToTheDesktopAndPicturesToTheGraphicsProgram) {
  start();
  // The two recorders collect the desktop requests and process starts the links make. refuse makes
  // any start of "broken" fail.
  qvtest::RecordedDesktop desktop;
  qvtest::RecordedProcesses processes;
  processes.refuse(QStringLiteral("broken"));
  qv::frmDocument *doc = page(QStringLiteral("site/a.htm"), "<A href=\"mailto:me@example.org\">m</A>");
  life->followLink(*doc, QStringLiteral("mailto:me@example.org"), QString(), QStringLiteral("mailto"));
  life->followLink(*doc, QStringLiteral("www.example.org/a b"), QString(), QStringLiteral("www"));
  EXPECT_EQ(desktop.requests(), (QStringList{QStringLiteral("address mailto:me@example.org"),
                                             QStringLiteral("address http://www.example.org/a%20b")}));

  const QString picture = write(QStringLiteral("site/my pic.gif"), "GIF89a");
  // The graphics command holds %1. The picture path takes its place as one argument, and the rest
  // of the command is split at blanks.
  setting(QStringLiteral("Grafik"), QStringLiteral("Pfad_0"), QStringLiteral("paint --open %1 --now"));
  life->followLink(*doc, picture, QString(), QStringLiteral("file"));
  // A command without %1 gets the path added as its only argument. Its refused start brings up the
  // prompt checked below.
  setting(QStringLiteral("Grafik"), QStringLiteral("Pfad_0"), QStringLiteral("broken"));
  prompts.plan(PromptAnswer::Ok);
  life->followLink(*doc, picture, QString(), QStringLiteral("file"));
  // The picture's path stays one argument, blanks and all.
  ASSERT_EQ(processes.starts().size(), 2u);
  EXPECT_EQ(processes.starts()[0].program, QStringLiteral("paint"));
  EXPECT_EQ(processes.starts()[0].arguments,
            (QStringList{QStringLiteral("--open"), picture, QStringLiteral("--now")}));
  EXPECT_EQ(processes.starts()[1].program, QStringLiteral("broken"));
  EXPECT_EQ(processes.starts()[1].arguments, QStringList{picture});
  EXPECT_EQ(prompts.texts(),
            QStringList{QStringLiteral("The Graphics program can't be found.\r\n"
                                       "Check the Path to this File in the Options Dialog.")});
  // No document was opened for the picture.
  EXPECT_EQ(captions().size(), 1);
}

}  // namespace
