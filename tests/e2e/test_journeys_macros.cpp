// Journeys of the editor's own keys and the macros: keys typed from outside, results read
// from the saved page.
#include "journeys.h"

namespace {

using qve2e::Journeys;

}  // namespace

namespace {

// From an empty page, each markup key's output follows the typed letter: Ctrl+Return gives "<BR>",
// Ctrl+Space "&nbsp;", and Shift+Return wraps the "w" just selected with Shift+Left in "<NOBR>".
TEST_F(Journeys, TheEditorsMarkupKeysInsertTheirMarkup) {
  const QString page = j.page(QStringLiteral("keys.htm"), "");
  j.start({page});
  j.type(QStringLiteral("a"));
  j.key(QStringLiteral("ctrl+Return"));
  j.key(QStringLiteral("ctrl+space"));
  j.type(QStringLiteral("w"));
  j.key(QStringLiteral("shift+Left"));
  j.key(QStringLiteral("shift+Return"));
  j.key(QStringLiteral("ctrl+s"));
  j.waitForFile(page, "a<BR>&nbsp;<NOBR>w</NOBR>");
}

TEST_F(Journeys, AMacroRecordedOncePlaysTwiceAndAgainAfterARestart) {
  const QString page = j.page(QStringLiteral("macro.htm"), "x\r\n");
  j.start({page});
  j.menu({QStringLiteral("Macros"), QStringLiteral("Record Macro")});
  j.type(QStringLiteral("ab"));
  // Home ends the recording at the start of the line, so each playback inserts "ab" in front of
  // what is there: "abx" becomes "ababx", then "abababx".
  j.key(QStringLiteral("Home"));
  j.menu({QStringLiteral("Macros"), QStringLiteral("Record Macro")});
  // Where to keep it: the first empty slot is proposed.
  j.waitForWindow(QStringLiteral("Record Macro"));
  // Return accepts the proposed slot, which the later "Play Macro 1" items rely on.
  j.key(QStringLiteral("Return"));
  j.waitForFrame();
  j.menu({QStringLiteral("Macros"), QStringLiteral("Play Macro 1")});
  j.menu({QStringLiteral("Macros"), QStringLiteral("Play Macro 1")});
  j.key(QStringLiteral("ctrl+s"));
  j.waitForFile(page, "abababx\r\n");

  j.menu({QStringLiteral("File"), QStringLiteral("Exit")});
  j.waitForExit();
  // The macro must have been stored with the profile, since this new run adds one more "ab",
  // making "ababababx".
  j.start({page});
  j.menu({QStringLiteral("Macros"), QStringLiteral("Play Macro 1")});
  j.key(QStringLiteral("ctrl+s"));
  j.waitForFile(page, "ababababx\r\n");
}

}  // namespace

namespace {

TEST_F(Journeys, AKeyBoundInTheKeyboardDialogWorksInThisRunAndTheNext) {
  const QString page = j.page(QStringLiteral("bound.htm"), "");
  j.start({page});
  j.menu({QStringLiteral("View"), QStringLiteral("Editoroptions...")});
  j.waitForWindow(QStringLiteral("Editor Properties"));
  j.clickButton({QStringLiteral("Keyboard...")});
  j.waitForWindow(QStringLiteral("Keyboard"));
  // The cell is found by a pattern, so any description starting "Inserts a Space" matches.
  j.clickCell(QStringLiteral("Inserts a Space*"));
  j.key(QStringLiteral("alt+k"));
  j.key(QStringLiteral("ctrl+F10"));
  j.clickButton({QStringLiteral("OK")});
  j.waitForWindow(QStringLiteral("Editor Properties"));
  // Cancel on the properties dialog leaves the binding made in the Keyboard dialog in force, as
  // the next key shows.
  j.clickButton({QStringLiteral("Cancel")});
  j.waitForEditor();
  j.key(QStringLiteral("ctrl+F10"));
  j.key(QStringLiteral("ctrl+s"));
  j.waitForFile(page, "&nbsp;");

  j.menu({QStringLiteral("File"), QStringLiteral("Exit")});
  j.waitForExit();
  j.start({page});
  // End puts the caret after the first "&nbsp;" before the bound key adds the second.
  j.key(QStringLiteral("End"));
  j.key(QStringLiteral("ctrl+F10"));
  j.key(QStringLiteral("ctrl+s"));
  j.waitForFile(page, "&nbsp;&nbsp;");
}

}  // namespace
