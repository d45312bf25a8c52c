// Journeys through the help: F1 in a page, the Help menu and the help files dialog.
#include "journeys.h"

namespace {

using qve2e::Journeys;

TEST_F(Journeys, F1OnATagOpensTheManualAtItsPage) {
  const QString page = j.page(QStringLiteral("table.htm"), "<TABLE border=1>\r\n</TABLE>\r\n");
  j.start({page});
  j.waitForEditor();
  // Into the word, as a person does with the arrows.
  j.key(QStringLiteral("Right"));
  j.key(QStringLiteral("Right"));
  j.key(QStringLiteral("F1"));
  // The help window shows a page: its title leads the window's caption.
  j.waitForWindow(QStringLiteral("* - Quorvel Help"));
  j.key(QStringLiteral("Escape"));
  j.waitForEditor();

  // The Help menu's Contents opens the manual's first page.
  j.menu({QStringLiteral("Help"), QStringLiteral("Contents")});
  j.waitForWindow(QStringLiteral("* - Quorvel Help"));
  j.key(QStringLiteral("Escape"));
  j.waitForFrame();
}

TEST_F(Journeys, AHelpFileAddedInCustomizeHelpKeepsItsTypedPath) {
  const QString notes = j.page(QStringLiteral("notes.html"), "<p>my notes</p>\r\n");
  j.start();
  j.menu({QStringLiteral("Help"), QStringLiteral("Customize Help...")});
  j.waitForWindow(QStringLiteral("Helpfiles"));
  j.clickButton({QStringLiteral("New")});
  j.type(QStringLiteral("My notes"));
  j.key(QStringLiteral("Return"));
  j.key(QStringLiteral("alt+h"));
  j.type(notes);
  // Enter with the path still being typed presses OK and keeps the path.
  j.key(QStringLiteral("Return"));
  j.waitForFrame();
  const QString profile =
      QDir(j.programPath(QStringLiteral("profiles"))).entryList(QDir::Dirs | QDir::NoDotAndDotDot).value(0);
  j.waitForFileContaining(
      j.programPath(QStringLiteral("profiles/") + profile + QStringLiteral("/helpfiles.ini")),
      "[2]\r\nname=My notes\r\nfile=" + notes.toUtf8() + "\r\nhelpfor=0\r\nusehelp=0\r\n");
  // The list shows it when the dialog opens again.
  j.menu({QStringLiteral("Help"), QStringLiteral("Customize Help...")});
  j.waitForWindow(QStringLiteral("Helpfiles"));
  j.waitForText(QStringLiteral("My notes"));
  j.key(QStringLiteral("Escape"));
  j.waitForFrame();
}

}  // namespace
