// Journeys of the typing aids: the tag list and the typed entities, with keys only.
#include "journeys.h"

namespace {

using qve2e::Journeys;

TEST_F(Journeys, TagListPicksTableWithTheArrowKeysAndReturn) {
  const QString page = j.page(QStringLiteral("list.htm"), "<P>x</P>\r\n");
  j.start({page});
  // "<t" chooses the first entry beginning with it; Down and Up come back to it.
  j.type(QStringLiteral("<t"));
  j.key(QStringLiteral("Down"));
  j.key(QStringLiteral("Up"));
  j.key(QStringLiteral("Return"));
  // The keyboard stayed with the text: the caret stands between the tags, on the new line.
  j.type(QStringLiteral("cells"));
  j.key(QStringLiteral("ctrl+s"));
  j.waitForFile(page, "<TABLE>\r\ncells</TABLE><P>x</P>\r\n");
}

TEST_F(Journeys, TypedUmlautBecomesAnEntityOutsideScriptsAndUndoGivesItBack) {
  const QString page = j.page(QStringLiteral("umlaut.htm"), "<script>s='';</script>\r\n");
  j.start({page});
  j.type(QStringLiteral("\u00e4"));
  j.key(QStringLiteral("ctrl+s"));
  j.waitForFile(page, "&auml;<script>s='';</script>\r\n");
  j.key(QStringLiteral("ctrl+z"));
  j.key(QStringLiteral("ctrl+s"));
  j.waitForFile(page, "\xc3\xa4<script>s='';</script>\r\n");
  // Inside the script the character stays as typed.
  j.key(QStringLiteral("ctrl+z"));
  for (int i = 0; i < 11; ++i) j.key(QStringLiteral("Right"));
  j.type(QStringLiteral("\u00fc"));
  j.key(QStringLiteral("ctrl+s"));
  j.waitForFile(page, "<script>s='\xc3\xbc';</script>\r\n");
}

}  // namespace
