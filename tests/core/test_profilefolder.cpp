#include <gtest/gtest.h>

#include <QString>

#include "core/startup.h"

namespace {

TEST(ProfileFolder, BesideTheProgramWhenWritableElseInTheUsersConfigurationFolder) {
  const QString program = QStringLiteral("/opt/quorvel/");
  const QString config = QStringLiteral("/home/anna/.config/Quorvel");
  const struct {
    const char *why;
    QString login;
    bool writable;
    QString configDir;
    QString profile;
  } cases[] = {
      {"a copy the user can write keeps its profiles", QStringLiteral("anna"), true, config,
       QStringLiteral("/opt/quorvel/profiles/anna/")},
      {"an install only root can write", QStringLiteral("anna"), false, config,
       QStringLiteral("/home/anna/.config/Quorvel/profiles/anna/")},
      {"a configuration folder given with its separator", QStringLiteral("anna"), false,
       config + QLatin1Char('/'), QStringLiteral("/home/anna/.config/Quorvel/profiles/anna/")},
      {"an unusable login name is replaced in the configuration folder too", QStringLiteral("../x"), false,
       config, QStringLiteral("/home/anna/.config/Quorvel/profiles/nouser/")},
      // Start-up then fails to make the folder and says so, as for any other profile it cannot make.
      {"no configuration folder leaves only the program folder", QStringLiteral("anna"), false, QString(),
       QStringLiteral("/opt/quorvel/profiles/anna/")},
  };
  for (const auto &c : cases)
    EXPECT_EQ(qv::ProfileFolder(program, c.login, c.writable, c.configDir), c.profile) << c.why;
}

}  // namespace
