/*
 * Tests WebProject, the in-memory project: an ordered member list matched without regard to case,
 * text settings held to a fixed width, and a saved flag that every change clears. A fixture gives
 * each test a temporary folder and a fresh project, and touch() creates real empty files there
 * because only existing files are accepted as members. The last test points the application's
 * paths at a temporary profile to check how the server-address switch follows the named project's
 * flag or the ini setting.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>

#include "core/apppaths.h"
#include "core/ini.h"
#include "core/settingkeys.h"
#include "project/webproject.h"

namespace {

class WebProjectTest : public ::testing::Test {
 protected:
  // Creates an empty file and returns its path; members must exist on disk to be accepted.
  QString touch(const QString &name) {
    const QString path = m_dir.path() + QLatin1Char('/') + name;
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    return path;
  }
  QTemporaryDir m_dir;
  qv::WebProject project;
};

TEST_F(WebProjectTest, MembersKeepTheirOrderAndAreFoundWithoutRegardToCase) {
  const QString b = touch(QStringLiteral("b.htm"));
  const QString a = touch(QStringLiteral("a.htm"));
  const QString c = touch(QStringLiteral("C.css"));
  // A new project counts as saved until something changes.
  EXPECT_TRUE(project.ProjectSaved());
  for (const QString &path : {b, a, c}) EXPECT_TRUE(project.AddProjFile(path));
  EXPECT_EQ(project.ProjectFiles(), (QStringList{b, a, c}));
  EXPECT_FALSE(project.ProjectSaved());

  EXPECT_TRUE(project.IsInProject(a.toUpper()));
  EXPECT_TRUE(project.IsInProject(c.toLower()));
  // The same file in another spelling is no second member.
  EXPECT_FALSE(project.AddProjFile(b.toUpper()));

  project.setProjectSaved(true);
  EXPECT_TRUE(project.RemoveProjFile(a.toUpper()));
  EXPECT_EQ(project.ProjectFiles(), (QStringList{b, c}));
  EXPECT_FALSE(project.IsInProject(a));
  // Removing a member clears the saved flag set just before.
  EXPECT_FALSE(project.ProjectSaved());
}

TEST_F(WebProjectTest, MissingFilesFoldersAndStrangersAreIgnoredQuietly) {
  // Counts membersChanged emissions so the test can show that refused calls emit nothing.
  QSignalSpy changes(&project, &qv::WebProject::membersChanged);
  EXPECT_FALSE(project.AddProjFile(m_dir.path() + QStringLiteral("/gone.htm")));
  // A folder is refused like a missing file.
  EXPECT_FALSE(project.AddProjFile(m_dir.path()));
  EXPECT_FALSE(project.AddProjFile(QString()));
  EXPECT_FALSE(project.RemoveProjFile(QStringLiteral("/nowhere/x.htm")));
  EXPECT_TRUE(project.ProjectFiles().isEmpty());
  EXPECT_TRUE(project.ProjectSaved());
  EXPECT_EQ(changes.count(), 0);
}

TEST_F(WebProjectTest, AnEmptyNameDropsTheMembersAndClearingKeepsTheName) {
  project.AddProjFile(touch(QStringLiteral("a.htm")));
  project.setPSRootDir(QStringLiteral("/site"));
  project.setProjectName(QStringLiteral("/p/site.qvp"));
  // Drops the members and resets the settings, but keeps the project name.
  project.clearProject();
  EXPECT_EQ(project.ProjectName(), QStringLiteral("/p/site.qvp"));
  EXPECT_TRUE(project.ProjectFiles().isEmpty());
  EXPECT_EQ(project.PSRootDir(), QString());

  project.AddProjFile(touch(QStringLiteral("b.htm")));
  project.setProjectName(QString());
  // Setting an empty name also drops the members.
  EXPECT_TRUE(project.ProjectFiles().isEmpty());
}

TEST_F(WebProjectTest, TextSettingsAreCutToTheirWidthAndReadTrimmed) {
  // A value exactly the width is kept whole.
  const QString exact(qv::ProjectSettings::kTextWidth, QLatin1Char('x'));
  project.setPSServerAdd(exact);
  EXPECT_EQ(project.PSServerAdd(), exact);
  // Two characters past the width are cut off on setting.
  project.setPSImageDir(exact + QStringLiteral("yz"));
  EXPECT_EQ(project.PSImageDir(), exact);
  // Blanks around the value are dropped when it is read.
  project.setPSCSSDir(QStringLiteral("  css  "));
  EXPECT_EQ(project.PSCSSDir(), QStringLiteral("css"));

  // As read from a project file: padded with blanks, or NUL bytes for a field never set.
  qv::ProjectSettings stored;
  stored.rootDir = QStringLiteral("/site") + QString(255, QLatin1Char(' '));
  // All NULs, as a field never set is stored, reads back empty.
  stored.jsDir = QString(260, QChar(0));
  // Text after the first NUL is ignored.
  stored.indexFile = QStringLiteral("index.htm") + QChar(0) + QStringLiteral("rest");
  project.setSettings(stored);
  EXPECT_EQ(project.PSRootDir(), QStringLiteral("/site"));
  EXPECT_EQ(project.PSJSDir(), QString());
  EXPECT_EQ(project.PSIndexFile(), QStringLiteral("index.htm"));
}

TEST_F(WebProjectTest, EverySettingChangeMakesTheProjectUnsavedAndLineEndsFollowTheLineSetting) {
  const std::function<void()> changes[] = {
      [&] { project.setPSReplaceRoot(true); },
      [&] { project.setPSRootDir(QStringLiteral("r")); },
      [&] { project.setPSServerAdd(QStringLiteral("s")); },
      [&] { project.setPSImageDir(QStringLiteral("i")); },
      [&] { project.setPSCSSDir(QStringLiteral("c")); },
      [&] { project.setPSIndexFile(QStringLiteral("x")); },
      [&] { project.setPSJSDir(QStringLiteral("j")); },
      [&] { project.setPSLineDel(1); },
  };
  // Each setter is tried from a saved state, so every one of them must clear the flag alone.
  for (const auto &change : changes) {
    project.setProjectSaved(true);
    change();
    EXPECT_FALSE(project.ProjectSaved());
  }
  // setPSReplaceRoot(true) stores -1, the value a project file holds for the flag.
  EXPECT_EQ(project.settings().replaceRoot, -1);
  EXPECT_FALSE(project.EnableCRLF());
  project.setPSLineDel(0);
  // CR LF line ends are on only when the line setting is 0.
  EXPECT_TRUE(project.EnableCRLF());
}

// Extras > "Use Serveraddress" reads and turns the named project's flag, else the setting.
TEST(UseServerAddress, FollowsTheNamedProjectElseTheSetting) {
  QTemporaryDir dir;
  // The real paths are kept so they can be restored after the cases run.
  const qv::AppPaths previous = qv::appPaths();
  const QString profile = dir.path() + QLatin1Char('/');
  // Points the ini file into the temporary profile, so the cases read and write only a throwaway
  // file.
  qv::setAppPaths({profile, profile, profile + QStringLiteral("qvop.ini"), QString(), true});
  const struct {
    const char *what;
    bool named;
    bool replaceRoot;
    // Each case gives the state before, whether the switch reads as checked, and the state after
    // one toggle.
    const char *setting;  // nullptr: not in the file
    bool checked;
    bool replaceRootAfter;
    const char *settingAfter;
  } cases[] = {
      {"named, flag off", true, false, "1", false, true, "1"},
      {"named, flag on", true, true, "0", true, false, "0"},
      {"unnamed, setting missing", false, true, nullptr, false, true, "1"},
      {"unnamed, setting on", false, false, "1", true, false, "0"},
      {"unnamed, any number but 0", false, false, "-1", true, false, "0"},
      {"unnamed, setting not a number", false, false, "yes", false, false, "1"},
  };
  for (const auto &c : cases) {
    // Each case starts with no ini file.
    QFile::remove(qv::appPaths().iniFile);
    if (c.setting) qv::keys::ServerReplace.write(QString::fromLatin1(c.setting));
    qv::WebProject project;
    project.setProjectName(c.named ? profile + QStringLiteral("site.qvp") : QString());
    project.setPSReplaceRoot(c.replaceRoot);
    EXPECT_EQ(qv::UsesServerAddress(project), c.checked) << c.what;
    qv::ToggleServerAddress(project);
    EXPECT_EQ(project.PSReplaceRoot(), c.replaceRootAfter) << c.what;
    EXPECT_EQ(qv::GetINIString(qv::appPaths().iniFile, QStringLiteral("Server"), QStringLiteral("Replace"),
                               QStringLiteral("<none>")),
              QString::fromLatin1(c.settingAfter ? c.settingAfter : "<none>"))
        << c.what;
    // After one toggle the switch always reads the other way.
    EXPECT_EQ(qv::UsesServerAddress(project), !c.checked) << c.what;
  }
  // Put back so later tests use the application's own paths.
  qv::setAppPaths(previous);
}

}  // namespace
