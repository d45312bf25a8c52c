/*
 * Checks the table of setting keys. A write goes to the profile's settings file and is announced
 * through the shared notice, followers are called when any key they registered changes, and the
 * wizard's keys are kept in a file of their own. The fixture points the application paths at a
 * fresh temporary profile for each test and restores the earlier paths afterwards, so no test
 * reads or writes real settings.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <memory>

#include "core/apppaths.h"
#include "core/ini.h"
#include "core/settingkeys.h"
#include "core/settingsnotice.h"

namespace {

using qv::SettingsNotice;
namespace keys = qv::keys;

class SettingKeyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_previous = qv::appPaths();
    const QString profile = m_dir.path() + QLatin1Char('/');
    qv::setAppPaths({profile + QStringLiteral("program/"), profile, profile + QStringLiteral("qvop.ini"),
                     QString(), true});
  }
  void TearDown() override { qv::setAppPaths(m_previous); }

  // Gives an empty array for a file that is missing, so a test can compare file content without
  // checking first that the file exists.
  static QByteArray bytes(const QString &path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  }

  QTemporaryDir m_dir;
  qv::AppPaths m_previous;
};

TEST_F(SettingKeyTest, AWriteThroughTheTableIsAnnouncedToWhoFollowsThatKey) {
  QStringList heard;
  QObject listener;
  QObject::connect(
      &SettingsNotice::instance(), &SettingsNotice::changed, &listener,
      [&](const QString &section, const QString &key) { heard << section + QLatin1Char('/') + key; });
  bool lowerCase = false;
  int applied = 0;
  // The callback reads the flag back from storage, so lowerCase shows what a later read would
  // find, not the value that was written.
  SettingsNotice::follow(&listener, {keys::LowerCaseTags, keys::ShowEditTime}, [&] {
    lowerCase = keys::LowerCaseTags.flag();
    ++applied;
  });

  ASSERT_TRUE(keys::LowerCaseTags.write(1L));
  EXPECT_TRUE(lowerCase);
  EXPECT_EQ(
      qv::GetINIString(qv::appPaths().iniFile, QStringLiteral("Editor"), QStringLiteral("TagLCase"), {}),
      QStringLiteral("1"));
  // TagListLines is not one of the followed keys, so applied stays at 1, yet the general listener
  // still hears Settings/CboLines.
  keys::TagListLines.write(7L);
  EXPECT_EQ(applied, 1);
  // The file does not care for letter case in names, so neither does the notice.
  SettingsNotice::instance().announce(QStringLiteral("log"), QStringLiteral("STATBAR"));
  EXPECT_EQ(applied, 2);
  EXPECT_EQ(heard, (QStringList{QStringLiteral("Editor/TagLCase"), QStringLiteral("Settings/CboLines"),
                                QStringLiteral("log/STATBAR")}));

  // A word where a number belongs leaves the value as it was, and nothing is thrown at the writer.
  ASSERT_TRUE(keys::LowerCaseTags.write(QStringLiteral("yes")));
  // The write of a word still reports success, but the flag stays set and the followers are not
  // called again.
  EXPECT_TRUE(lowerCase);
  EXPECT_EQ(applied, 2);
}

TEST_F(SettingKeyTest, AFollowerThatIsGoneIsNoLongerCalled) {
  int applied = 0;
  auto listener = std::make_unique<QObject>();
  SettingsNotice::follow(listener.get(), {keys::InsertImmediately}, [&] { ++applied; });
  keys::InsertImmediately.write(1L);
  // Destroying the follower's context object ends the follow, so the second write reaches no
  // callback.
  listener.reset();
  keys::InsertImmediately.write(0L);
  EXPECT_EQ(applied, 1);
}

TEST_F(SettingKeyTest, OnlyTheProgramsSettingsFileIsAnnounced) {
  int heard = 0;
  QObject listener;
  QObject::connect(&SettingsNotice::instance(), &SettingsNotice::changed, &listener, [&] { ++heard; });
  // A write to another ini file and a write of a wizard key, which goes to wizard.ini, both stay
  // silent.
  keys::LowerCaseTags.writeTo(m_dir.path() + QStringLiteral("/other.ini"), QStringLiteral("1"));
  keys::WizardNoIndex.write(QStringLiteral("1"));
  EXPECT_EQ(heard, 0);
  // A refused write is no change either.
  qv::AppPaths paths = qv::appPaths();
  // Pointing the settings file into a folder that does not exist makes the write fail.
  paths.iniFile = m_dir.path() + QStringLiteral("/missing folder/qvop.ini");
  qv::setAppPaths(paths);
  EXPECT_FALSE(keys::LowerCaseTags.write(1L));
  EXPECT_EQ(heard, 0);
}

TEST_F(SettingKeyTest, TheWizardsEntriesLiveInItsOwnFileOfTheProfile) {
  const QString wizardFile = m_dir.path() + QStringLiteral("/wizard.ini");
  EXPECT_EQ(qv::settingsFilePath(qv::SettingsFile::Wizard), wizardFile);
  // Wizard keys that were never written read back as their built-in defaults.
  EXPECT_EQ(keys::WizardTitle.read(), QStringLiteral("Enter here the title from the site"));
  EXPECT_EQ(keys::WizardLanguage.read(), QStringLiteral("en"));

  ASSERT_TRUE(keys::WizardColours[3].write(QStringLiteral("#800080")));
  ASSERT_TRUE(keys::WizardNoFollow.write(QStringLiteral("1")));
  // The file has CR LF line ends, each section is written once with its entry under it, and the
  // program's own ini file is never created by wizard writes.
  EXPECT_EQ(bytes(wizardFile), QByteArray("[Body]\r\nVLinkCol=#800080\r\n[MetaTag]\r\nNoFollow=1\r\n"));
  EXPECT_FALSE(QFile::exists(qv::appPaths().iniFile));
  EXPECT_EQ(keys::WizardNoFollow.read(), QStringLiteral("1"));
}

}  // namespace
