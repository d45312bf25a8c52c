/*
 * These tests cover the ways a document comes to be open: by path, as a new or template-based
 * document, through the open dialog, by a drop on the frame, through the start options or the
 * command line, and by reload. They also cover the recent list and its drop-down, the toolbar
 * buttons, and files dropped into a page as markup. Each test writes its files and settings
 * through the fixture, starts the frame, and drives the lifecycle object or the frame. It then
 * checks captions, project members, stored settings and the planned prompts and dialogs.
 */
#include <QAbstractScrollArea>
#include <QApplication>
#include <QDir>
#include <QDropEvent>
#include <QFileInfo>
#include <QImage>
#include <QMenu>
#include <QMimeData>
#include <QTest>
#include <QToolBar>
#include <QUrl>

#include "mainwindow/frame/windowbar.h"
#include "mainwindow/lifecycle/doctoolbar.h"
#include "mainwindow/lifecyclefixture.h"
#include "markupdialogs/filemarkup.h"

namespace {

using qv::PromptAnswer;
using qv::PromptIcon;

class OpenTest : public qvtest::LifecycleTest {};

TEST_F(OpenTest, AnOpenFileIsActivatedAndRestoredInsteadOfOpenedTwice) {
  start();
  const QString a = write(QStringLiteral("site/a.htm"), "<P>a</P>");
  const QString b = write(QStringLiteral("site/b.htm"), "<P>b</P>");
  open(a);
  open(b);
  ASSERT_EQ(captions(), (QStringList{a, b}));
  qv::frmDocument *first = life->documents().first();
  // The first window is minimized so the second open of a has something to undo.
  first->subWindow()->showMinimized();
  open(a);
  EXPECT_EQ(active(), first);
  EXPECT_FALSE(first->subWindow()->isMinimized());
  // Another spelling of the same file finds the same window.
  open(path(QStringLiteral("site/../site/b.htm")));
  EXPECT_EQ(active()->caption(), b);
  EXPECT_EQ(captions().size(), 2);
  // The counter went up only for a and b. The repeated opens found existing windows and used up no
  // number.
  EXPECT_EQ(life->newDocumentCounter(), 2);
  EXPECT_TRUE(frame->tbDoc()->isEnabled());
}

TEST_F(OpenTest, OpenedAndNewDocumentsAreNamedCountedAndJoinTheProject) {
  start();
  const QString page = write(QStringLiteral("site/page.htm"), "<P>x</P>");
  // Opened and new documents share the counter: the new document gets 1, the page 2 and the second
  // new one 3, so the names jump from Unknown 1 to Unknown 3.
  frame->LoadNewDoc(QString(), false, true, QString());
  open(page);
  frame->LoadNewDoc(QString(), false, true, QStringLiteral("txt"));
  EXPECT_EQ(captions(), (QStringList{QStringLiteral("Unknown 1"), page, QStringLiteral("Unknown 3")}));
  // With no extension given, a new document gets "htm". The "txt" given to the third document
  // decides its mode.
  EXPECT_EQ(life->documents().at(0)->Extension(), QStringLiteral("htm"));
  EXPECT_EQ(life->documents().at(1)->Filename(), page);
  EXPECT_EQ(life->documents().at(2)->Mode(), 8);
  EXPECT_EQ(frame->windowBar()->keys(), captions());
  // Only real files are members.
  EXPECT_EQ(frame->project()->ProjectFiles(), QStringList{page});
  // The real file enters the recent list, at slot 0.
  EXPECT_EQ(stored(QStringLiteral("Recent"), QStringLiteral("0")), page);
}

TEST_F(OpenTest, AMissingFileIsReportedAndNothingOpens) {
  start();
  const QString gone = path(QStringLiteral("gone.htm"));
  prompts.plan(PromptAnswer::Ok);
  open(gone);
  EXPECT_EQ(prompts.texts(),
            QStringList{QStringLiteral("The File '") + gone + QStringLiteral("' doesn't exist.")});
  // The missing file is reported with the critical icon.
  EXPECT_EQ(prompts.requests().front().icon, PromptIcon::Critical);
  EXPECT_TRUE(life->documents().isEmpty());
  // The document toolbar stays enabled although nothing opened.
  EXPECT_TRUE(frame->tbDoc()->isEnabled());
}

TEST_F(OpenTest, TheDefaultDocumentTakesTheTemplatesTextAndCaretButNotItsTrailer) {
  // Eleven lines, the trailer, and a line after it that must not appear either.
  QByteArray text;
  for (int i = 0; i < 11; ++i) text += "line " + QByteArray::number(i) + "\r\n";
  write(QStringLiteral("Templates/page.htm"), text + "SelCol=4\r\nSelLine=10\r\nafter\r\n");
  setting(QStringLiteral("Allg"), QStringLiteral("DefaultDoc"), QStringLiteral("page.htm"));
  start();
  frame->LoadNewDoc(QString(), false, false, QString());
  qv::frmDocument *doc = active();
  ASSERT_NE(doc, nullptr);
  EXPECT_EQ(doc->editor()->Text(), QString::fromLatin1(text));
  const qv::htmRange sel = doc->editor()->GetSel(true);
  EXPECT_EQ(sel.StartLine, 10);
  EXPECT_EQ(sel.StartColumn, 4);
  // Loading the template counts as the document's starting state: nothing is modified and there is
  // nothing to undo.
  EXPECT_FALSE(doc->isModified());
  EXPECT_FALSE(doc->editor()->CanUndo());
  EXPECT_EQ(doc->caption(), QStringLiteral("Unknown 1"));
  EXPECT_TRUE(doc->Filename().isEmpty());
  EXPECT_EQ(doc->Extension(), QStringLiteral("htm"));
}

TEST_F(OpenTest, AMissingDefaultTemplateIsNamedWithItsFullPath) {
  setting(QStringLiteral("Allg"), QStringLiteral("DefaultDoc"), QStringLiteral("nothere.htm"));
  start();
  prompts.plan(PromptAnswer::Ok);
  frame->LoadNewDoc(QString(), false, false, QString());
  EXPECT_EQ(prompts.texts(),
            QStringList{QStringLiteral("The Default Template '") +
                        path(QStringLiteral("Templates/nothere.htm")) + QStringLiteral("' doesn't exist.")});
  EXPECT_TRUE(life->documents().isEmpty());
  // Neither the lifecycle object nor the frame counts a document.
  EXPECT_EQ(frame->openDocumentCount(), 0);
  // The attempt still used up a number.
  frame->LoadNewDoc(QString(), false, true, QString());
  EXPECT_EQ(active()->caption(), QStringLiteral("Unknown 2"));
}

TEST_F(OpenTest, TheOpenDialogOpensDocumentsAndSendsPicturesToTheProject) {
  const QString recent = write(QStringLiteral("site/style.css"), "p {}");
  setting(QStringLiteral("Recent"), QStringLiteral("0"), recent);
  const QString picture = write(QStringLiteral("site/logo.PNG"), "png");
  const QString plain = write(QStringLiteral("site/README"), "read me");
  const QString shortExt = write(QStringLiteral("site/notes.g"), "g");
  const QString page = write(QStringLiteral("site/page.htm"), "page");
  start();
  // Four files come back from the planned open dialog. Only the page opens as a document, and the
  // other three go to the project.
  dialogs.planFiles({picture, plain, shortExt, page}, 0, true);
  life->FileOpen();
  ASSERT_EQ(dialogs.fileRequests().size(), 1u);
  const qv::FileDialogRequest &request = dialogs.fileRequests().front();
  EXPECT_EQ(request.title, QStringLiteral("Open File"));
  // The dialog starts at the most recent file.
  EXPECT_EQ(request.fileName, recent);
  EXPECT_EQ(request.filterIndex, 4);  // the style sheets of the most recent file
  EXPECT_EQ(request.nameFilters.size(), 14);

  // A file without extension, or with a piece of a picture extension, goes to the project
  // like a picture: "." alone and ".g" occur in the picture list.
  EXPECT_EQ(captions(), (QStringList{page}));
  for (qv::frmDocument *doc : life->documents()) EXPECT_TRUE(doc->ReadOnly());
  // The upper-case .PNG extension still counts as a picture.
  EXPECT_TRUE(frame->IsInProject(picture));
  EXPECT_TRUE(frame->IsInProject(plain));
  EXPECT_TRUE(frame->IsInProject(shortExt));
  // The page, opened last, now heads the recent list.
  EXPECT_EQ(stored(QStringLiteral("Recent"), QStringLiteral("0")), page);
}

TEST_F(OpenTest, DroppedFilesOpenInOrderAndOtherDataIsIgnored) {
  start();
  const QString a = write(QStringLiteral("site/a.htm"), "a");
  const QString b = write(QStringLiteral("site/b.js"), "b");
  QMimeData files;
  files.setUrls({QUrl::fromLocalFile(a), QUrl::fromLocalFile(b)});
  // The platform hands drops only to a drag it started itself, so the frame's filter is given
  // the events directly.
  QObject *filter = life;
  QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &files, Qt::LeftButton, Qt::NoModifier);
  // A drag enter that carries file URLs is taken by the filter and accepted.
  EXPECT_TRUE(filter->eventFilter(frame.get(), &enter));
  EXPECT_TRUE(enter.isAccepted());
  QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &files, Qt::LeftButton, Qt::NoModifier);
  filter->eventFilter(frame.get(), &drop);
  // The files open in the order of their URLs, so b.js ends up active.
  EXPECT_EQ(captions(), (QStringList{a, b}));
  EXPECT_EQ(active()->Mode(), 2);

  QMimeData text;
  text.setText(QStringLiteral("just text"));
  QDropEvent other(QPointF(10, 10), Qt::CopyAction, &text, Qt::LeftButton, Qt::NoModifier);
  // A drop without URLs is not taken by the filter and opens nothing.
  EXPECT_FALSE(filter->eventFilter(frame.get(), &other));
  EXPECT_EQ(captions().size(), 2);
}

TEST_F(OpenTest, TheStartOptionsRunTheOpenDialogOrTheDefaultDocument) {
  const QString page = write(QStringLiteral("site/index.htm"), "<P>i</P>");
  setting(QStringLiteral("Allg"), QStringLiteral("Start"), QStringLiteral("1"));
  // The planned file answers the open dialog that start option 1 shows while the frame starts.
  dialogs.planFile(page);
  start();
  EXPECT_EQ(captions(), QStringList{page});
  // The first frame's documents are closed and the frame is destroyed before a second start with
  // other settings.
  frame->closeDocuments();
  frame.reset();

  setting(QStringLiteral("Allg"), QStringLiteral("Start"), QStringLiteral("3"));
  start();
  ASSERT_EQ(captions(), QStringList{QStringLiteral("Unknown 1")})
      << prompts.texts().join(QLatin1Char('|')).toStdString();
  EXPECT_EQ(life->documents().first()->editor()->GetSel(true).StartLine, 2);
}

TEST_F(OpenTest, ReloadDiscardsChangesWithoutTheSaveQuestion) {
  start();
  const QString page = write(QStringLiteral("site/page.htm"), "on disk");
  open(page);
  // The edit marks the document modified, so reload asks first, and No keeps the edits.
  active()->editor()->setText(QStringLiteral("changed"));
  prompts.plan(PromptAnswer::No);
  life->reloadDocument();
  EXPECT_EQ(active()->editor()->Text(), QStringLiteral("changed"));

  prompts.plan(PromptAnswer::Yes);
  life->reloadDocument();
  ASSERT_EQ(prompts.texts().size(), 2);
  EXPECT_EQ(prompts.texts().at(1),
            QStringLiteral("If you reload the Document made modifications will go lost.\r\n"
                           "Would you like to load the File again?"));
  EXPECT_EQ(prompts.requests().at(1).icon, PromptIcon::Exclamation);
  EXPECT_EQ(prompts.requests().at(1).defaultButton, 1);  // No: a stray Return keeps the edits
  EXPECT_EQ(captions(), QStringList{page});
  EXPECT_EQ(active()->editor()->Text(), QStringLiteral("on disk"));
  EXPECT_FALSE(active()->isModified());

  // With the file gone there is nothing to reload, and the window keeps the only copy.
  active()->editor()->setText(QStringLiteral("only copy"));
  QFile::remove(page);
  // Two answers are planned: Yes to the reload question and Ok to the missing-file prompt that
  // follows it.
  prompts.plan(PromptAnswer::Yes);
  prompts.plan(PromptAnswer::Ok);
  life->reloadDocument();
  EXPECT_EQ(prompts.texts().last(), QStringLiteral("The File '") + page + QStringLiteral("' doesn't exist."));
  EXPECT_EQ(captions(), QStringList{page});
  EXPECT_EQ(active()->editor()->Text(), QStringLiteral("only copy"));
  EXPECT_TRUE(active()->isModified());
}

TEST_F(OpenTest, RemovingMissingRecentEntriesLeavesGapsThatTheNextOpenCloses) {
  const QString kept = write(QStringLiteral("site/kept.htm"), "k");
  const QString later = write(QStringLiteral("site/later.htm"), "l");
  setting(QStringLiteral("Recent"), QStringLiteral("0"), path(QStringLiteral("gone1.htm")));
  setting(QStringLiteral("Recent"), QStringLiteral("1"), kept);
  setting(QStringLiteral("Recent"), QStringLiteral("2"), path(QStringLiteral("gone2.htm")));
  setting(QStringLiteral("Recent"), QStringLiteral("3"), later);
  start();
  // Missing entries are blanked in place and nothing moves up, so slots 0 and 2 are empty and kept
  // stays in slot 1.
  life->removeMissingRecent();
  EXPECT_EQ(stored(QStringLiteral("Recent"), QStringLiteral("0")), QString());
  EXPECT_EQ(stored(QStringLiteral("Recent"), QStringLiteral("1")), kept);
  EXPECT_EQ(stored(QStringLiteral("Recent"), QStringLiteral("2")), QString());

  const QString next = write(QStringLiteral("site/next.htm"), "n");
  // The recent list went from [gone1, kept, gone2, later] to ["", kept, "", later]. Opening next
  // puts it in slot 0 and closes the gaps, which gives [next, kept, later, ""].
  open(next);
  EXPECT_EQ(stored(QStringLiteral("Recent"), QStringLiteral("0")), next);
  EXPECT_EQ(stored(QStringLiteral("Recent"), QStringLiteral("1")), kept);
  EXPECT_EQ(stored(QStringLiteral("Recent"), QStringLiteral("2")), later);
  EXPECT_EQ(stored(QStringLiteral("Recent"), QStringLiteral("3")), QString());
}

}  // namespace

namespace {

// The helper returns the object names of a menu's actions in order, so items of every kind are
// compared by their key.
QStringList itemKeys(QMenu *menu) {
  QStringList keys;
  for (QAction *item : menu->actions()) keys << item->objectName();
  return keys;
}

TEST_F(OpenTest, DropDownMenusListProjectsFirstAndEveryWindowByCaption) {
  const QString page = write(QStringLiteral("site/page.htm"), "p");
  const QString project = write(QStringLiteral("site/site.qvp"), "q");
  setting(QStringLiteral("Recent"), QStringLiteral("0"), page);
  // Slot 1 is left empty, and the project sits in slot 2, behind the page.
  setting(QStringLiteral("Recent"), QStringLiteral("2"), project);
  start();
  qv::DocToolbar *bar = life->toolbar();
  bar->buildDropDown(QStringLiteral("Open"));
  QMenu *openMenu = bar->dropDown(QStringLiteral("Open"));
  // The project comes first as o1, although it is later in the recent list. The page follows as
  // o2, and bar1, delne and delrec end the menu.
  EXPECT_EQ(itemKeys(openMenu),
            (QStringList{QStringLiteral("o1"), QStringLiteral("obar1"), QStringLiteral("o2"),
                         QStringLiteral("bar1"), QStringLiteral("delne"), QStringLiteral("delrec")}));
  // Each entry carries its full path in its data.
  EXPECT_EQ(openMenu->actions().at(0)->data().toString(), project);
  openMenu->actions().at(2)->trigger();
  EXPECT_EQ(captions(), QStringList{page});

  frame->LoadNewDoc(QString(), false, true, QString());
  bar->buildDropDown(QStringLiteral("Close"));
  QMenu *closeMenu = bar->dropDown(QStringLiteral("Close"));
  EXPECT_EQ(itemKeys(closeMenu), (QStringList{QStringLiteral("c1"), QStringLiteral("c2")}));
  EXPECT_EQ(closeMenu->actions().at(1)->text(), QStringLiteral("Unknown 2"));
  closeMenu->actions().at(0)->trigger();
  // Closing finishes later, so the test waits for the captions to change instead of checking at
  // once.
  EXPECT_TRUE(QTest::qWaitFor([this] { return captions() == QStringList{QStringLiteral("Unknown 2")}; }));

  life->removeAllRecent();
  bar->buildDropDown(QStringLiteral("Open"));
  // buildDropDown refills the same menu object, so openMenu is still valid. With the recent list
  // emptied, its last item is disabled.
  EXPECT_FALSE(openMenu->actions().last()->isEnabled());
}

}  // namespace

namespace {

TEST_F(OpenTest, ACommandLineNamingOneFileWithBlanksOpensThatFile) {
  const QString spaced = write(QStringLiteral("site/my page.htm"), "<P>s</P>");
  // The path, blank and all, is passed unquoted as the whole command line.
  start(spaced);
  EXPECT_EQ(captions(), QStringList{spaced});
  EXPECT_TRUE(prompts.texts().isEmpty());
}

TEST_F(OpenTest, ToolBarButtonsRunTheirCommandsOnTheActiveDocument) {
  start();
  frame->docButton(QStringLiteral("New"))->trigger();
  ASSERT_EQ(captions(), QStringList{QStringLiteral("Unknown 1")});
  // The new document holds the template's text, and Undo must bring back exactly that.
  const QString fromTemplate = active()->editor()->Text();
  active()->editor()->setText(QStringLiteral("typed"));
  // This refreshes the buttons' enabled states after the edit, before the Undo button is read.
  frame->UpdateItems();
  ASSERT_TRUE(frame->docButton(QStringLiteral("Undo"))->isEnabled());
  frame->docButton(QStringLiteral("Undo"))->trigger();
  EXPECT_EQ(active()->editor()->Text(), fromTemplate);
  EXPECT_TRUE(frame->docButton(QStringLiteral("Redo"))->isEnabled());
  frame->docButton(QStringLiteral("Redo"))->trigger();
  EXPECT_EQ(active()->editor()->Text(), QStringLiteral("typed"));

  // No answers the save question for the changed document, so CloseAll closes it without saving.
  prompts.plan(PromptAnswer::No);
  frame->docButton(QStringLiteral("CloseAll"))->trigger();
  // Closing finishes later, hence the wait.
  EXPECT_TRUE(QTest::qWaitFor([this] { return life->documents().isEmpty(); }));
  // With the last document gone the document buttons rest.
  for (const char *key : {"Close", "Print", "Undo", "DateTime"})
    EXPECT_FALSE(frame->docButton(QLatin1String(key))->isEnabled()) << key;
  EXPECT_TRUE(frame->docButton(QStringLiteral("New"))->isEnabled());
}

}  // namespace

namespace {

// Files dropped on a page go in as markup that fits them, in the order they were dropped:
// style sheets and scripts above the end of the head, pictures with their size, other files
// as links round the selection; a name without an extension brings nothing.
TEST_F(OpenTest, DroppedFilesGoInAsMarkupOfTheirType) {
  start();
  const QString page =
      write(QStringLiteral("site/page.htm"), "<HTML>\r\n<HEAD>\r\n</HEAD>\r\n<BODY>Click</BODY>");
  write(QStringLiteral("site/style.css"), "p {}");
  write(QStringLiteral("site/menu.js"), "go();");
  write(QStringLiteral("site/README"), "read me");
  QImage picture(12, 7, QImage::Format_RGB32);
  picture.fill(Qt::red);
  ASSERT_TRUE(QDir().mkpath(path(QStringLiteral("site/img"))));
  ASSERT_TRUE(picture.save(path(QStringLiteral("site/img/Logo.png"))));
  frame->LoadNewDoc(page, false, false, QString());
  qv::frmDocument *doc = active();
  ASSERT_NE(doc, nullptr);

  // The lambda sends a drag enter and then the drop to the editor's viewport. It then delivers the
  // queued MetaCall events, after which the inserted markup is in the text.
  const auto drop = [&](const QStringList &names) {
    QMimeData data;
    QList<QUrl> urls;
    for (const QString &name : names) urls << QUrl::fromLocalFile(path(name));
    data.setUrls(urls);
    QWidget *target = doc->editor()->editorWidget()->viewport();
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    QDropEvent dropEvent(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &dropEvent);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
  };

  doc->editor()->SetSel(qv::htmRange{3, 6, 3, 11});  // "Click"
  // README has no extension and brings nothing. The style sheet and the script go before </HEAD>
  // in drop order, each after an empty line, and the selected "Click" is left alone.
  drop({QStringLiteral("site/README"), QStringLiteral("site/style.css"), QStringLiteral("site/menu.js")});
  EXPECT_EQ(doc->editor()->Text(),
            QStringLiteral("<HTML>\r\n<HEAD>\r\n\r\n"
                           "<LINK rel=\"stylesheet\" href=\"./style.css\" type=\"text/css\">\r\n"
                           "\r\n<SCRIPT language=\"JavaScript 1.1\" src=\"./menu.js\" "
                           "type=\"text/javascript\"></SCRIPT>\r\n"
                           "</HEAD>\r\n<BODY>Click</BODY>"));

  doc->editor()->setText(QStringLiteral("<BODY>Click</BODY>"));
  doc->editor()->SetSel(qv::htmRange{0, 6, 0, 11});
  // Another page becomes a link: the selected "Click" turns into the link text and stays selected.
  drop({QStringLiteral("site/page.htm")});
  EXPECT_EQ(doc->editor()->Text(), QStringLiteral("<BODY><A href=\"./page.htm\">Click</A></BODY>"));
  EXPECT_EQ(doc->editor()->SelText(), QStringLiteral("Click"));

  // With LCFiles set to 1, the path is written in lower case, while alt keeps the file name as it
  // is on disk.
  setting(QStringLiteral("Allg"), QStringLiteral("LCFiles"), QStringLiteral("1"));
  doc->editor()->setText(QString());
  drop({QStringLiteral("site/img/Logo.png")});
  // Width 12 and height 7 come from the image itself, and the kilobytes come from pictureKilobytes
  // of the file's size.
  EXPECT_EQ(doc->editor()->Text(),
            QStringLiteral(
                "<IMG src=\"./img/logo.png\" width=\"12\" height=\"7\" alt=\"Logo.png - %1kb\" border=\"0\">")
                .arg(qv::pictureKilobytes(QFileInfo(path(QStringLiteral("site/img/Logo.png"))).size())));
  // This clears the modified flag, so closing the document afterwards has no changes to ask about.
  doc->setModified(false);
}

}  // namespace
