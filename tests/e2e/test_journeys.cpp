// Journeys through the real program: keys and clicks from outside, results read from disk.
#include <gtest/gtest.h>

#include <QDate>
#include <QDirIterator>
#include <QFileInfo>

#include "journeys.h"

using qve2e::Journey;

namespace {

using qve2e::Journeys;
using qve2e::kQuestion;
using qve2e::profileSection;
using qve2e::profileSettings;

TEST_F(Journeys, Windows1252PageKeepsItsBytesAndLineEnds) {
  const QByteArray old("caf\xe9 cr\xe8me\r\n<p>fin</p>\r\n");
  const QString page = j.page(QStringLiteral("cafe.htm"), old);
  j.start({page});
  j.type(QStringLiteral("<h1>Menu</h1>"));
  j.key(QStringLiteral("Return"));
  j.key(QStringLiteral("ctrl+s"));
  j.waitForFile(page, "<h1>Menu</h1>\r\n" + old);
}

TEST_F(Journeys, BoldWrapsTheSelectedWordAndUndoRestoresIt) {
  const QByteArray old("caf\xe9\r\nau lait\r\n");
  const QString page = j.page(QStringLiteral("bold.htm"), old);
  j.start({page});
  j.key(QStringLiteral("shift+ctrl+Right"));
  j.key(QStringLiteral("ctrl+b"));
  j.key(QStringLiteral("ctrl+s"));
  j.waitForFile(page, "<B>caf\xe9</B>\r\nau lait\r\n");
  j.key(QStringLiteral("ctrl+z"));
  j.key(QStringLiteral("ctrl+s"));
  j.waitForFile(page, old);
}

TEST_F(Journeys, WindowBarButtonsSendTheKeysToTheActivePageOnly) {
  const QString first = j.page(QStringLiteral("first.htm"), "<p>one</p>\r\n");
  const QString second = j.page(QStringLiteral("second.htm"), "<p>two</p>\r\n");
  j.start({first, second});
  j.clickButton({QStringLiteral("First Window")});
  j.type(QStringLiteral("A"));
  j.clickButton({QStringLiteral("Last Window")});
  j.type(QStringLiteral("B"));
  j.clickButton({QStringLiteral("Previous Window")});
  j.type(QStringLiteral("C"));
  j.key(QStringLiteral("ctrl+s"));
  j.waitForFile(first, "AC<p>one</p>\r\n");
  j.clickButton({QStringLiteral("Next Window")});
  j.key(QStringLiteral("ctrl+s"));
  j.waitForFile(second, "B<p>two</p>\r\n");
}

TEST_F(Journeys, SourceTakesTheKeysAfterThePreviewAndExitRemovesThePreviewFile) {
  const QString page = j.page(QStringLiteral("page.htm"), "<p>text</p>\r\n");
  const QString previewCopy = j.pathOf(QStringLiteral("~qv_page.htm"));
  j.start({page});
  j.key(QStringLiteral("F12"));
  // Straight back while the page view is still being made: no key may be lost on the way.
  j.waitForFileToExist(previewCopy);
  j.key(QStringLiteral("F11"));
  j.type(QStringLiteral("back "));
  j.key(QStringLiteral("alt+f"));
  j.key(QStringLiteral("x"));
  j.waitForWindow(kQuestion);
  j.key(QStringLiteral("y"));
  j.waitForExit();
  EXPECT_EQ(j.exitCode(), 0);
  EXPECT_EQ(j.read(page), QByteArray("back <p>text</p>\r\n"));
  EXPECT_FALSE(QFileInfo::exists(previewCopy)) << "the preview copy outlived the program";
}

TEST_F(Journeys, FileOpenByKeyboardOnly) {
  const QString page = j.page(QStringLiteral("opened.htm"), "<p>opened</p>\n");
  j.start();
  j.key(QStringLiteral("ctrl+o"));
  j.chooseFile(QStringLiteral("Open File"), page);
  j.type(QStringLiteral("new "));
  j.key(QStringLiteral("ctrl+s"));
  j.waitForFile(page, "new <p>opened</p>\n");
}

TEST_F(Journeys, ClosingAChangedPageWithoutSavingPassesTheKeysToTheNextOne) {
  startWithTwoChangedPages();
  j.menu({QStringLiteral("File"), QStringLiteral("Close")});
  j.waitForWindow(kQuestion);
  j.key(QStringLiteral("n"));
  j.waitForFrame();
  j.type(QStringLiteral("more"));
  j.key(QStringLiteral("ctrl+s"));
  j.waitForFile(second, "2more<p>two</p>\r\n");
  EXPECT_EQ(j.read(first), QByteArray("<p>one</p>\r\n"));
}

TEST_F(Journeys, NewPageOpensMaximizedWhenThePagesAreMaximized) {
  const QString saved = j.pathOf(QStringLiteral("maximized.htm"));
  j.start();
  j.key(QStringLiteral("ctrl+n"));
  j.menu({QStringLiteral("Window"), QStringLiteral("Maximize all")});
  // A maximized document window puts its caption into the frame's title.
  j.waitForFrameTitle([](const QString &title) { return title.startsWith(QStringLiteral("Quorvel - [")); },
                      QStringLiteral("that of a maximized document"));
  const QString before = j.frameTitle();
  j.key(QStringLiteral("ctrl+n"));
  j.waitForFrameTitle(
      [&](const QString &title) {
        return title != before && title.startsWith(QStringLiteral("Quorvel - ["));
      },
      QStringLiteral("that of the new document, maximized"));
  // Only a maximized page fills the workspace; below its last line a click puts the caret at
  // the end of the text.
  j.clickInMaximizedEditor(100, 40);
  j.type(QStringLiteral("max"));
  j.key(QStringLiteral("ctrl+u"));
  j.chooseFile(QStringLiteral("Save as"), saved);
  j.waitForFileContaining(saved, "</HTML>\r\nmax");
}

TEST_F(Journeys, EscapeAtTheFirstExitQuestionKeepsTheProgramAndItsPages) {
  startWithTwoChangedPages();
  j.key(QStringLiteral("alt+f"));
  j.key(QStringLiteral("x"));
  j.waitForWindow(kQuestion);
  j.key(QStringLiteral("Escape"));
  j.waitForFrame();
  // Keys reach the page only when no second question stands in front of the frame.
  j.key(QStringLiteral("ctrl+s"));
  j.waitForFile(first, "1<p>one</p>\r\n");
  EXPECT_EQ(j.read(second), QByteArray("<p>two</p>\r\n"));
  j.clickButton({QStringLiteral("Last Window")});
  j.key(QStringLiteral("ctrl+s"));
  j.waitForFile(second, "2<p>two</p>\r\n");
  EXPECT_TRUE(j.running());
}

TEST_F(Journeys, LfPageStaysLfWhenLinesAreTyped) {
  const QString page = j.page(QStringLiteral("unix.htm"), "<p>one</p>\n<p>two</p>\n");
  j.start({page});
  j.type(QStringLiteral("<!-- a -->"));
  j.key(QStringLiteral("Return"));
  j.type(QStringLiteral("<!-- b -->"));
  j.key(QStringLiteral("Return"));
  j.key(QStringLiteral("ctrl+s"));
  j.waitForFile(page, "<!-- a -->\n<!-- b -->\n<p>one</p>\n<p>two</p>\n");
}

// A 24-bit BMP picture of width x height pixels, all white.
QByteArray bmpPicture(int width, int height) {
  const int row = (width * 3 + 3) / 4 * 4;
  const int size = 54 + row * height;
  QByteArray bytes(size, '\xff');
  const auto put = [&](int at, quint32 value, int count) {
    for (int i = 0; i < count; ++i) bytes[at + i] = char((value >> (8 * i)) & 0xff);
  };
  bytes[0] = 'B';
  bytes[1] = 'M';
  put(2, size, 4);
  put(6, 0, 4);
  put(10, 54, 4);
  put(14, 40, 4);
  put(18, width, 4);
  put(22, height, 4);
  put(26, 1, 2);
  put(28, 24, 2);
  put(30, 0, 4);
  put(34, row * height, 4);
  put(38, 2835, 4);
  put(42, 2835, 4);
  put(46, 0, 4);
  put(50, 0, 4);
  return bytes;
}

TEST_F(Journeys, TableToolBarInsertsATwoByTwoTable) {
  const QString page = j.page(QStringLiteral("table.htm"), "<P>x</P>\r\n");
  j.start({page});
  j.clickTab(QStringLiteral("Table"));
  j.clickButton({QStringLiteral("Table"), QStringLiteral("Insert")});
  j.key(QStringLiteral("ctrl+s"));
  j.waitForFile(
      page,
      "<TABLE>\r\n<TR>\r\n\t<TD></TD>\r\n\t<TD></TD>\r\n</TR>\r\n<TR>\r\n\t<TD></TD>\r\n\t<TD></TD>\r\n"
      "</TR>\r\n</TABLE><P>x</P>\r\n");
}

TEST_F(Journeys, TableWizardBuildsTheTableTypedIntoItsGrid) {
  const QString page = j.page(QStringLiteral("wizard.htm"), "<P>x</P>\r\n");
  j.start({page});
  j.clickTab(QStringLiteral("Table"));
  j.clickButton({QStringLiteral("Table"), QStringLiteral("Wizard")});
  j.waitForWindow(QStringLiteral("Tebale Wizard"));
  // The first header cell has the keyboard; Return ends a cell's edit, not the dialog.
  j.type(QStringLiteral("Name"));
  j.key(QStringLiteral("Return"));
  j.key(QStringLiteral("Down"));
  j.type(QStringLiteral("Ann"));
  j.key(QStringLiteral("Return"));
  j.clickButton({QStringLiteral("Advanced...")});
  j.waitForWindow(QStringLiteral("Tableoptions"));
  // Past the picture and its browse button to the background colour.
  j.key(QStringLiteral("Tab"));
  j.key(QStringLiteral("Tab"));
  j.type(QStringLiteral("ff0000"));
  j.key(QStringLiteral("Return"));
  j.waitForWindow(QStringLiteral("Tebale Wizard"));
  j.clickButton({QStringLiteral("OK")});
  j.waitForFrame();
  j.key(QStringLiteral("ctrl+s"));
  j.waitForFile(
      page,
      "<TABLE bgcolor=\"FF0000\">\r\n<TR>\r\n\t<TH>Name</TH>\r\n\t<TH>&nbsp;</TH>\r\n</TR>\r\n<TR>\r\n"
      "\t<TD>Ann</TD>\r\n\t<TD></TD>\r\n</TR>\r\n<TR>\r\n\t<TD></TD>\r\n\t<TD></TD>\r\n</TR>\r\n"
      "</TABLE><P>x</P>\r\n");
}

TEST_F(Journeys, BodyDialogClosedWithOkKeepsANamedColourAndEveryAttribute) {
  const QString page =
      j.page(QStringLiteral("body.htm"),
             "<HTML>\r\n<BODY bgcolor=\"white\" text=\"#000000\" class=\"home\">\r\n<P>x</P>\r\n"
             "</BODY>\r\n</HTML>\r\n");
  j.start({page});
  j.key(QStringLiteral("alt+o"));
  j.key(QStringLiteral("b"));
  j.waitForWindow(QStringLiteral("Document Body"));
  j.key(QStringLiteral("Return"));
  j.waitForFrame();
  // The keys go on after the tag the dialog wrote: the editor has them back.
  j.type(QStringLiteral("z"));
  j.key(QStringLiteral("ctrl+s"));
  j.waitForFile(
      page,
      "<HTML>\r\n<BODY bgcolor=\"white\" text=\"#000000\" class=\"home\">z\r\n<P>x</P>\r\n</BODY>\r\n"
      "</HTML>\r\n");
}

TEST_F(Journeys, MetaElementGoesRightBeforeTheHeadEnd) {
  const QString page =
      j.page(QStringLiteral("meta.htm"),
             "<HTML>\r\n<HEAD>\r\n<TITLE>t</TITLE>\r\n</HEAD>\r\n<BODY>\r\n</BODY>\r\n</HTML>\r\n");
  j.start({page});
  j.menu({QStringLiteral("Insert"), QStringLiteral("Metatags...")});
  j.waitForWindow(QStringLiteral("Metatags"));
  j.key(QStringLiteral("alt+m"));
  j.type(QStringLiteral("expires"));
  // The value takes the proposal; the next Tab reaches the Add button.
  j.key(QStringLiteral("Tab"));
  j.key(QStringLiteral("Tab"));
  j.key(QStringLiteral("space"));
  j.key(QStringLiteral("Return"));
  j.waitForFrame();
  j.key(QStringLiteral("ctrl+s"));
  j.waitForFile(
      page,
      "<HTML>\r\n<HEAD>\r\n<TITLE>t</TITLE>\r\n\r\n\r\n<META http-equiv=\"expires\" content=\"now\">\r\n"
      "</HEAD>\r\n<BODY>\r\n</BODY>\r\n</HTML>\r\n");
}

TEST_F(Journeys, PictureGoesInWithItsRealSize) {
  const QString page = j.page(QStringLiteral("picture.htm"), "<P>x</P>\r\n");
  const QString picture = j.page(QStringLiteral("photo.bmp"), bmpPicture(40, 30));
  j.start({page});
  j.key(QStringLiteral("ctrl+F8"));
  j.chooseFile(QStringLiteral("Insert Picture"), picture);
  j.key(QStringLiteral("ctrl+s"));
  // 3,654 bytes: 3.57 KB and 0.49 make 4.
  j.waitForFile(page,
                "<IMG src=\"./photo.bmp\" width=\"40\" height=\"30\" alt=\"photo.bmp - 4kb\" "
                "border=\"0\"><P>x</P>\r\n");
}

TEST_F(Journeys, ExternalLinkFromTheKeyboard) {
  const QString page = j.page(QStringLiteral("link.htm"), "<P>x</P>\r\n");
  j.start({page});
  j.key(QStringLiteral("ctrl+F3"));
  j.waitForWindow(QStringLiteral("Insert external Link"));
  // The address field has the keyboard, after the protocol's "http://".
  j.type(QStringLiteral("example.org/menu.htm"));
  j.key(QStringLiteral("alt+i"));
  j.type(QStringLiteral("Our menu"));
  j.key(QStringLiteral("Return"));
  j.waitForFrame();
  j.key(QStringLiteral("ctrl+s"));
  j.waitForFile(page, "<A href=\"http://example.org/menu.htm\">Our menu</A><P>x</P>\r\n");
}

TEST_F(Journeys, FramesLayoutOneIntoAnEmptyPage) {
  const QString page = j.page(QStringLiteral("frames.htm"), "");
  j.start({page});
  j.menu({QStringLiteral("Insert"), QStringLiteral("Frame...")});
  j.waitForWindow(QStringLiteral("Frames"));
  j.key(QStringLiteral("Return"));
  j.waitForFrame();
  j.key(QStringLiteral("ctrl+s"));
  j.waitForFile(page,
                "<FRAMESET rows=\"30%,70%\">\r\n\t<FRAME src=\"top.htm\">\r\n\t<FRAME src=\"bottom.htm\">\r\n"
                "<NOFRAMES>\r\n\tDein Browser unterst&uuml;tzt keine Frames!\r\n</NOFRAMES>\r\n</FRAMESET>");
}

TEST_F(Journeys, SpecialCharactersArrowKeysBrowseAndReturnInsertsOne) {
  const QString page = j.page(QStringLiteral("chars.htm"), "<P></P>\r\n");
  j.start({page});
  j.key(QStringLiteral("Right"));
  j.key(QStringLiteral("Right"));
  j.key(QStringLiteral("Right"));
  j.menu({QStringLiteral("Insert"), QStringLiteral("Special Character...")});
  j.waitForWindow(QStringLiteral("Special Character"));
  for (int i = 0; i < 3; ++i) j.key(QStringLiteral("Down"));
  j.key(QStringLiteral("Return"));
  j.key(QStringLiteral("Escape"));
  j.waitForFrame();
  j.type(QStringLiteral("!"));
  j.key(QStringLiteral("ctrl+s"));
  j.waitForFileContaining(page, "!</P>\r\n");
  const QByteArray saved = j.read(page);
  // One entity between "<P>" and the typed "!".
  EXPECT_TRUE(saved.startsWith("<P>&")) << saved.constData();
  EXPECT_EQ(saved.mid(3, saved.indexOf("!") - 3).count('&'), 1) << saved.constData();
  EXPECT_EQ(saved.mid(3, saved.indexOf("!") - 3).count(';'), 1) << saved.constData();
}

TEST_F(Journeys, DocumentInfoOpensAndHandsTheKeysBack) {
  const QString page = j.page(QStringLiteral("info.htm"), "<TITLE>Menu</TITLE>\r\n");
  j.start({page});
  j.menu({QStringLiteral("File"), QStringLiteral("Documentinfo...")});
  j.waitForWindow(QStringLiteral("Documentinfo"));
  j.key(QStringLiteral("Return"));
  j.waitForFrame();
  j.type(QStringLiteral("x"));
  j.key(QStringLiteral("ctrl+s"));
  j.waitForFile(page, "x<TITLE>Menu</TITLE>\r\n");
}

TEST_F(Journeys, HtmlWizardBuildsSavesAndOpensThePage) {
  // An older page is on the recent list before the wizard's.
  const QString older = j.page(QStringLiteral("older.htm"), "<P>older</P>\r\n");
  const QString saved = j.pathOf(QStringLiteral("wizard.htm"));
  j.start({older});
  j.menu({QStringLiteral("File"), QStringLiteral("New"), QStringLiteral("HTML Wizard...")});
  j.waitForWindow(QStringLiteral("HTML Wizard - Step 1"));
  j.key(QStringLiteral("alt+f"));
  j.type(saved);
  // Past the file button to the title, whose text the Tab selects.
  j.key(QStringLiteral("Tab"));
  j.key(QStringLiteral("Tab"));
  j.type(QStringLiteral("Bakery"));
  j.key(QStringLiteral("Return"));
  j.waitForWindow(QStringLiteral("HTML Wizard - Step 2"));
  j.key(QStringLiteral("Return"));
  j.waitForWindow(QStringLiteral("HTML Wizard - Step 3"));
  j.key(QStringLiteral("alt+k"));
  j.type(QStringLiteral("bread"));
  j.key(QStringLiteral("Return"));
  j.waitForWindow(QStringLiteral("HTML Wizard - Finished"));
  j.key(QStringLiteral("Return"));
  // A fresh user has no name or address yet; the rest are the wizard's first proposals.
  const QByteArray page =
      "<!DOCTYPE html>\r\n<HTML>\r\n<HEAD>\r\n\t<TITLE>Bakery</TITLE>\r\n"
      "\t<META http-equiv=\"content-language\" content=\"en\">\r\n"
      "\t<META http-equiv=\"copyright\" content=\" - " +
      QByteArray::number(QDate::currentDate().year()) +
      "\">\r\n"
      "\t<META http-equiv=\"content-type\" content=\"text/html; charset=utf-8\">\r\n"
      "\t<META name=\"author\" content=\"\">\r\n"
      "\t<META name=\"generator\" content=\"Quorvel V." QV_VERSION_TEXT
      " [de]\">\r\n"
      "\t<META name=\"keywords\" content=\"bread\">\r\n"
      "\t<META name=\"revisit-after\" content=\"30 days\">\r\n"
      "</HEAD>\r\n<BODY>\r\n\r\n\r\n\r\n</BODY>\r\n</HTML>";
  j.waitForFile(saved, page);
  // The page is open and has the keyboard.
  j.type(QStringLiteral("x"));
  j.key(QStringLiteral("ctrl+s"));
  j.waitForFile(saved, "x" + page);
  // Closed and opened again from its recent entry, which shows the end of its path: the
  // keys land in the wizard's page, not the older one.
  j.menu({QStringLiteral("File"), QStringLiteral("Close")});
  j.waitForFrameTitle([](const QString &title) { return !title.contains(QStringLiteral("wizard.htm")); },
                      QStringLiteral("one without the wizard's page"));
  j.menu({QStringLiteral("File"), QStringLiteral("*/wizard.htm")});
  j.type(QStringLiteral("y"));
  j.key(QStringLiteral("ctrl+s"));
  j.waitForFile(saved, "yx" + page);
  EXPECT_EQ(j.read(older), QByteArray("<P>older</P>\r\n"));
}

// File > New > "New from Template..." and the chooser in front.
void openTemplateChooser(Journey &j) {
  j.menu({QStringLiteral("File"), QStringLiteral("New"), QStringLiteral("New from Template...")});
  j.waitForWindow(QStringLiteral("Tempaltes"));
}

TEST_F(Journeys, NewFromTemplatePutsTheCaretAtTheTemplatesMark) {
  j.programFile(QStringLiteral("Templates/letter.htm"),
                "<HTML>\r\n<BODY>\r\n<P>Dear </P>\r\n</BODY>\r\n</HTML>\r\nSelCol=8\r\nSelLine=2\r\n");
  const QString saved = j.pathOf(QStringLiteral("letter.htm"));
  j.start();
  openTemplateChooser(j);
  // The list has the keyboard; typing a name's start chooses it, Return opens it.
  j.type(QStringLiteral("letter"));
  j.key(QStringLiteral("Return"));
  j.waitForFrame();
  j.type(QStringLiteral("Anna"));
  j.key(QStringLiteral("ctrl+u"));
  j.chooseFile(QStringLiteral("Save as"), saved);
  j.waitForFile(saved, "<HTML>\r\n<BODY>\r\n<P>Dear Anna</P>\r\n</BODY>\r\n</HTML>\r\n");
}

TEST_F(Journeys, SaveAsTemplateIsListedByTheChooser) {
  const QString page = j.page(QStringLiteral("shop.htm"), "<P>Our shop</P>\r\n");
  const QString copy = j.pathOf(QStringLiteral("copy.htm"));
  j.start({page});
  j.key(QStringLiteral("ctrl+End"));
  // The name field has the keyboard.
  j.menu({QStringLiteral("File"), QStringLiteral("Save as Template...")});
  j.waitForWindow(QStringLiteral("Templates"));
  j.type(QStringLiteral("shopfront"));
  j.key(QStringLiteral("Return"));
  j.waitForFrame();
  // The caret at the end of the text (line 1, column 0) is the template's mark.
  j.waitForFile(j.programPath(QStringLiteral("Templates/shopfront.htm")),
                "<P>Our shop</P>\r\nSelCol=0\r\nSelLine=1\r\n");
  openTemplateChooser(j);
  j.type(QStringLiteral("shopfront"));
  j.key(QStringLiteral("Return"));
  j.waitForFrame();
  j.type(QStringLiteral("new"));
  j.key(QStringLiteral("ctrl+u"));
  j.chooseFile(QStringLiteral("Save as"), copy);
  j.waitForFile(copy, "<P>Our shop</P>\r\nnew");
}

qint16 int16At(const QByteArray &bytes, int at) {
  return bytes.size() < at + 2 ? -99 : qint16(quint8(bytes.at(at)) | (quint8(bytes.at(at + 1)) << 8));
}

TEST_F(Journeys, ProjectSavedWithItsOptionsAndOfferedForSavingAtExit) {
  const QString page = j.page(QStringLiteral("index.htm"), "<P>home</P>\r\n");
  const QString project = j.pathOf(QStringLiteral("site.qvp"));
  j.start({page});
  // The open page is the project's member.
  j.menu({QStringLiteral("Project"), QStringLiteral("Save as...")});
  j.chooseFile(QStringLiteral("Save Project as"), project);
  j.waitForFileContaining(project, page.toUtf8());
  // The root folder has the keyboard, the line breaks are on the third page.
  j.menu({QStringLiteral("Project"), QStringLiteral("Projectoptions...")});
  j.waitForWindow(QStringLiteral("Projectoptions"));
  j.type(QStringLiteral("/srv/www"));
  j.key(QStringLiteral("ctrl+Tab"));
  j.key(QStringLiteral("ctrl+Tab"));
  j.key(QStringLiteral("Down"));
  j.key(QStringLiteral("Return"));
  j.waitForFrame();
  // Exit asks for the changed project; Yes writes it before the program ends.
  j.menu({QStringLiteral("File"), QStringLiteral("Exit")});
  j.waitForWindow(kQuestion);
  j.key(QStringLiteral("Return"));
  j.waitForExit();
  const QByteArray bytes = j.read(project);
  EXPECT_EQ(bytes.mid(4, 7), QByteArray("QVP02.1"));
  EXPECT_EQ(bytes.mid(14, 260).trimmed(), QByteArray("/srv/www"));
  EXPECT_EQ(int16At(bytes, 1574), 1);
  EXPECT_TRUE(bytes.endsWith(page.toUtf8()));
}

// A project file of one member, laid out as the program writes it.
QByteArray projectFileOf(const QString &member) {
  QByteArray bytes("\x00\x00\x00\x00QVP02.1", 11);
  bytes.append(2098 - bytes.size(), '\0');
  const QByteArray path = member.toUtf8();
  bytes.append(char(path.size() & 0xff)).append(char(path.size() >> 8)).append(path);
  return bytes;
}

TEST_F(Journeys, AProjectOpensInTheExplorerAndItsPageOpensFromTheTree) {
  const QString page = j.page(QStringLiteral("home.htm"), "<P>home</P>\r\n");
  const QString project = j.page(QStringLiteral("site.qvp"), projectFileOf(page));
  j.start({project});
  // The tree has the keyboard: the root, its "HTML Files" group, the page.
  j.key(QStringLiteral("Down"));
  j.key(QStringLiteral("Down"));
  j.key(QStringLiteral("Return"));
  j.waitForEditor();
  j.type(QStringLiteral("x"));
  j.key(QStringLiteral("ctrl+s"));
  j.waitForFile(page, "x<P>home</P>\r\n");
}

TEST_F(Journeys, ViewExplorerClosesItAndTheNextStartKeepsItClosed) {
  const QString page = j.page(QStringLiteral("note.htm"), "<P>note</P>\r\n");
  j.start({page});
  // A fresh profile starts with the explorer open.
  j.menu({QStringLiteral("View"), QStringLiteral("Explorer")});
  // The page keeps the keyboard.
  j.type(QStringLiteral("x"));
  j.key(QStringLiteral("ctrl+s"));
  j.waitForFile(page, "x<P>note</P>\r\n");
  j.menu({QStringLiteral("File"), QStringLiteral("Exit")});
  j.waitForExit();
  EXPECT_TRUE(profileSection(j, "[Explorer]").contains("Show=0")) << profileSettings(j).constData();
}

TEST_F(Journeys, TheClipboardViewerOpensBesideThePageAndComesBackAfterExit) {
  const QString page = j.page(QStringLiteral("clip.htm"), "<P>clip</P>\r\n");
  j.start({page});
  j.menu({QStringLiteral("View"), QStringLiteral("Clipboard")});
  // The viewer floats beside the frame; the page keeps the keyboard.
  j.type(QStringLiteral("x"));
  j.key(QStringLiteral("ctrl+s"));
  j.waitForFile(page, "x<P>clip</P>\r\n");
  j.menu({QStringLiteral("File"), QStringLiteral("Exit")});
  j.waitForExit();
  EXPECT_TRUE(profileSection(j, "[Clipboard]").contains("Show=1")) << profileSettings(j).constData();
}

TEST_F(Journeys, TheLinkCheckerShowsABrokenLinkWhichIsThenTypedOver) {
  j.page(QStringLiteral("menu.htm"), "menu");
  const QString page = j.page(QStringLiteral("links.htm"),
                              "<A href=\"menu.htm\">Menu</A>\r\n<A href=\"gone.htm\">Gone</A>\r\n");
  j.start({page});
  // The checker checks the page as it opens.
  j.menu({QStringLiteral("Extras"), QStringLiteral("Check Links...")});
  j.waitForWindow(QStringLiteral("Check Links - [2 Links found]"));
  // The first row is chosen; Down and Return show the second link in the page.
  j.key(QStringLiteral("Down"));
  j.key(QStringLiteral("Return"));
  j.key(QStringLiteral("Escape"));
  j.waitForFrame();
  j.type(QStringLiteral("menu.htm"));
  j.key(QStringLiteral("ctrl+s"));
  j.waitForFile(page, "<A href=\"menu.htm\">Menu</A>\r\n<A href=\"menu.htm\">Gone</A>\r\n");
}

}  // namespace
