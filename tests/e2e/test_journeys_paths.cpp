// Journeys through the real program: keys and clicks from outside, results read from disk.
#include "journeys.h"

namespace {

using qve2e::Journey;
using qve2e::Journeys;
using qve2e::kQuestion;

// File > New > "HTML Wizard...", the file name (and a style sheet) typed into their boxes, on
// to the last page and Finish.
void runWizardFor(Journey &j, const QString &fileName, const QString &styleSheet = QString()) {
  j.menu({QStringLiteral("File"), QStringLiteral("New"), QStringLiteral("HTML Wizard...")});
  j.waitForWindow(QStringLiteral("HTML Wizard - Step 1"));
  j.key(QStringLiteral("alt+f"));
  j.type(fileName);
  if (!styleSheet.isEmpty()) {
    j.key(QStringLiteral("alt+s"));
    j.type(styleSheet);
  }
  for (const char *step : {"HTML Wizard - Step 2", "HTML Wizard - Step 3", "HTML Wizard - Finished"}) {
    j.key(QStringLiteral("Return"));
    j.waitForWindow(QLatin1String(step));
  }
  j.key(QStringLiteral("Return"));
}

TEST_F(Journeys, HtmlWizardAsksBeforeReplacingATypedFile) {
  const QByteArray mine = "<P>my own page</P>\r\n";
  const QString existing = j.page(QStringLiteral("index.htm"), mine);
  j.start();
  runWizardFor(j, existing);
  j.waitForWindow(kQuestion);
  j.key(QStringLiteral("n"));
  // No keeps the wizard open and the file as it was.
  j.waitForWindow(QStringLiteral("HTML Wizard - Step 1"));
  j.key(QStringLiteral("Escape"));
  j.waitForFrame();
  EXPECT_EQ(j.read(existing), mine);

  runWizardFor(j, existing);
  j.waitForWindow(kQuestion);
  j.key(QStringLiteral("y"));
  j.waitForFileContaining(existing, "<TITLE>");
  EXPECT_FALSE(j.read(existing).contains("my own page"));
}

TEST_F(Journeys, StyleSheetTypedRelativeIntoTheWizardIsSavedAsTyped) {
  const QString saved = j.pathOf(QStringLiteral("relative.htm"));
  j.start();
  runWizardFor(j, saved, QStringLiteral("./css/site.css"));
  j.waitForFileContaining(saved, "\t<LINK rel=\"stylesheet\" href=\"./css/site.css\" type=\"text/css\">\r\n");
}

}  // namespace
