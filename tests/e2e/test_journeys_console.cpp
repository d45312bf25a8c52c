// Journeys of find in files: the search over a copy of the sample site, its hits in the output
// pane, and a hit opened at its line.
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include "journeys.h"

namespace {

using qve2e::Journeys;

TEST_F(Journeys, FindInFilesShowsTheHitsAndReturnOnOneOpensThePageAtTheLine) {
  const QDir sample(QStringLiteral(QV_EXAMPLES_DIR));
  QDirIterator files(sample.path(), QDir::Files, QDirIterator::Subdirectories);
  while (files.hasNext()) {
    const QString from = files.next();
    QFile source(from);
    ASSERT_TRUE(source.open(QIODevice::ReadOnly)) << from.toStdString();
    const QString name = QStringLiteral("site/") + sample.relativeFilePath(from);
    QDir().mkpath(QFileInfo(j.pathOf(name)).path());
    j.page(name, source.readAll());
  }
  const QString site = j.pathOf(QStringLiteral("site"));
  const QString index = j.pathOf(QStringLiteral("site/index.htm"));
  // A user who made the output pane tall enough for a search's report.
  j.programFile(QStringLiteral("profiles/root/qvop.ini"), "[Settings]\r\nOutputHeight=6000\r\n");
  j.start({j.pathOf(QStringLiteral("site/menu.htm"))});

  j.menu({QStringLiteral("Extras"), QStringLiteral("Find in files...")});
  j.waitForWindow(QStringLiteral("Find in Files"));
  j.type(QStringLiteral("sunrise"));
  j.clickButton({QStringLiteral("Add folder")});
  j.waitForWindow(QStringLiteral("Browse for Folder"));
  j.type(site);
  j.key(QStringLiteral("Return"));
  j.waitForWindow(QStringLiteral("Find in Files"));
  j.clickButton({QStringLiteral("Find")});
  j.waitForFrame();

  // The tool's hit, as it wrote it, in the pane; the page is not open yet. Return on it does
  // what a double click does.
  j.caretToLine(index + QStringLiteral(": (10, "));
  j.key(QStringLiteral("Return"));
  // The line is selected in the page the hit names: typing replaces it.
  j.waitForEditor();
  j.type(QStringLiteral("<P>Open at dawn.</P>"));
  j.key(QStringLiteral("ctrl+s"));
  j.waitForFileContaining(index, "<P>Open at dawn.</P>");
  const QByteArray saved = j.read(index);
  EXPECT_FALSE(saved.contains("sunrise")) << saved.constData();
  // Only that line: the ones around it stay.
  EXPECT_TRUE(saved.contains("<H1>Harbour Lane Bakery</H1>") && saved.contains("<UL>")) << saved.constData();
  // What the run left for the next one: the folder list and the tool's configuration, in the
  // user's profile and not in the program's folder.
  EXPECT_FALSE(QFile::exists(j.programPath(QStringLiteral("ff.cfg"))));
}

}  // namespace

namespace {

// Check HTML by its key alone: the library's message about the stray end tag lands in the
// Check page, and the page on disk stays as it was.
TEST_F(Journeys, CheckHtmlByItsKeyListsTheMissingEndTag) {
  const QByteArray bytes =
      "<!DOCTYPE html>\r\n"
      "<html lang=\"en\"><head><meta charset=\"utf-8\"><title>Menu</title></head>\r\n"
      "<body>\r\n"
      "<p>Bread <b>and butter</p>\r\n"
      "</body></html>\r\n";
  const QString page = j.page(QStringLiteral("menu.htm"), bytes);
  j.start({page});
  j.waitForEditor();
  j.key(QStringLiteral("shift+F9"));
  // The pane's text is not read out through accessibility yet; the status bar's count is.
  j.waitForText(QStringLiteral("Check HTML: 0 errors, 1 warning."));
  EXPECT_EQ(j.read(page), bytes);
}

}  // namespace

namespace {

// A tool of the user's own, made in "Configure Tools" and run from the Tools menu: its output in
// the Console page with its exit code, and Return on its line selects that line of the page.
TEST_F(Journeys, AToolAddedInTheDialogRunsFromTheToolsMenuAndItsLineSelectsTheLine) {
  const QString page = j.page(QStringLiteral("boom.htm"), "<p>one</p>\n<p>two</p>\n<p>three</p>\n<p>four</p>\n");
  j.programFile(QStringLiteral("profiles/root/qvop.ini"), "[Settings]\r\nOutputHeight=6000\r\n");
  j.start({page});

  j.menu({QStringLiteral("Tools"), QStringLiteral("Customize...")});
  j.waitForWindow(QStringLiteral("Configure Tools"));
  j.clickButton({QStringLiteral("New")});
  // The new tool's name is being edited.
  j.type(QStringLiteral("Boom"));
  j.key(QStringLiteral("Return"));
  j.key(QStringLiteral("Tab"));
  j.type(QStringLiteral("sh -c 'echo line 3: boom; exit 3'"));
  j.clickButton({QStringLiteral("Redirect to Outputwindow")});
  j.key(QStringLiteral("Tab"));
  j.type(QStringLiteral("line%l"));
  j.clickButton({QStringLiteral("OK")});
  j.waitForFrame();
  const QByteArray tools = j.read(j.programPath(QStringLiteral("profiles/root/tooldef.ini")));
  EXPECT_TRUE(tools.contains("Name=Boom\r\nCommand=sh -c 'echo line 3: boom; exit 3'\r\n")) << tools.constData();
  EXPECT_TRUE(tools.contains("Console=1\r\nCFilter=line%l\r\n")) << tools.constData();

  j.menu({QStringLiteral("Tools"), QStringLiteral("Boom")});
  j.caretToLine(QStringLiteral("Exitcode: 3"));
  j.caretToLine(QStringLiteral("line 3: boom"));
  j.key(QStringLiteral("Return"));
  // Line 3 of the page is selected, as the status bar says: typing replaces it. (The editor has
  // the keyboard, but the accessibility tree goes on naming the page's window as focused.)
  j.waitForText(QStringLiteral("Pos: Ln 3 (5), Col 1"));
  j.type(QStringLiteral("<p>drei</p>"));
  j.key(QStringLiteral("ctrl+s"));
  j.waitForFileContaining(page, "<p>drei</p>");
  EXPECT_EQ(j.read(page), QByteArray("<p>one</p>\n<p>two</p>\n<p>drei</p>\n<p>four</p>\n"));
}

}  // namespace
