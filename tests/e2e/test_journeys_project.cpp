// Journeys through the project: its file, its tree in the explorer, and what it asks of the
// preview.
#include "journeys.h"

namespace {

using qve2e::Journeys;
using qve2e::profileSection;
using qve2e::profileSettings;

TEST_F(Journeys, AProjectOfTwoAddedFilesComesBackFromTheRecentList) {
  const QString page = j.page(QStringLiteral("home.htm"), "<P>home</P>\r\n");
  const QString sheet = j.page(QStringLiteral("look.css"), "p {}\r\n");
  const QString project = j.pathOf(QStringLiteral("shop.qvp"));
  j.start();
  for (const QString &file : {page, sheet}) {
    j.menu({QStringLiteral("Project"), QStringLiteral("Add File...")});
    j.chooseFile(QStringLiteral("Add Files"), file);
    j.waitForFrame();
  }
  j.menu({QStringLiteral("Project"), QStringLiteral("Save as...")});
  j.chooseFile(QStringLiteral("Save Project as"), project);
  j.waitForFileContaining(project, sheet.toUtf8());
  j.menu({QStringLiteral("Project"), QStringLiteral("Close")});
  // The recent entry shows the end of the project's path.
  j.menu({QStringLiteral("File"), QStringLiteral("*/shop.qvp")});
  j.waitForRow(QStringLiteral("home.htm"));
  j.waitForRow(QStringLiteral("look.css"));
}

TEST_F(Journeys, UseServeraddressWithoutAProjectIsKeptInTheSettings) {
  j.start();
  j.menu({QStringLiteral("Extras"), QStringLiteral("Use Serveraddress")});
  j.menu({QStringLiteral("File"), QStringLiteral("Exit")});
  j.waitForExit();
  EXPECT_TRUE(profileSection(j, "[Server]").contains("Replace=1")) << profileSettings(j).constData();
}

}  // namespace
