/*
 * Checks two start-up decisions: where a user's profile folder goes, and whether Qt is told to
 * draw without OpenGL. The profile cases run through one table, and each row's reason is printed
 * when it fails. The drawing test uses a fixture that records three Qt drawing variables when it
 * is built, clears them before the test, and on destruction puts back the ones that were set and
 * removes the rest. This keeps what the test sets from leaking into later tests.
 */
#include <gtest/gtest.h>

#include <QHash>
#include <QString>

#include "core/startup.h"

namespace {

// A writable program folder keeps the profiles beside the program. Otherwise they go under the
// configuration folder, whose trailing separator is not doubled. A login that cannot serve as a
// folder name becomes nouser, and with no configuration folder the program folder is used even
// though it is not writable.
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

namespace {

// How Qt draws, as the test found it, put back at the end.
class DrawingVariables : public ::testing::Test {
 protected:
  // Saving happens in the constructor rather than in SetUp, so the values are caught before SetUp
  // clears them. Only variables that are set are stored, so the destructor can tell an unset
  // variable from an empty one.
  DrawingVariables() {
    for (const char *name : kNames)
      if (qEnvironmentVariableIsSet(name)) m_was.insert(name, qgetenv(name));
  }
  void SetUp() override {
    for (const char *name : kNames) qunsetenv(name);
  }
  // A variable the test found unset is unset again rather than left set to an empty value.
  ~DrawingVariables() override {
    for (const char *name : kNames)
      if (m_was.contains(name))
        qputenv(name, m_was.value(name));
      else
        qunsetenv(name);
  }
  static constexpr const char *kNames[] = {"QT_XCB_GL_INTEGRATION", "QT_QUICK_BACKEND", "QT_OPENGL"};
  QHash<QByteArray, QByteArray> m_was;
};

// With a GPU nothing is changed. Without a GPU, an integration the user already chose is kept and
// Qt Quick is left alone. Only with neither does the call return true, turn off the GL integration
// and pick the software backend.
TEST_F(DrawingVariables, OpenGlIsTurnedOffOnlyWithoutAGpuAndWhenTheUserChoseNothing) {
  EXPECT_FALSE(qv::DrawWithoutOpenGlWhenNoGpu(true));
  EXPECT_FALSE(qEnvironmentVariableIsSet("QT_XCB_GL_INTEGRATION"));

  qputenv("QT_XCB_GL_INTEGRATION", "xcb_glx");
  EXPECT_FALSE(qv::DrawWithoutOpenGlWhenNoGpu(false));
  EXPECT_EQ(qgetenv("QT_XCB_GL_INTEGRATION"), QByteArray("xcb_glx"));
  EXPECT_FALSE(qEnvironmentVariableIsSet("QT_QUICK_BACKEND"));

  qunsetenv("QT_XCB_GL_INTEGRATION");
  EXPECT_TRUE(qv::DrawWithoutOpenGlWhenNoGpu(false));
  EXPECT_EQ(qgetenv("QT_XCB_GL_INTEGRATION"), QByteArray("none"));
  // Without it Qt Quick still looks for OpenGL, and the first page view ends the program.
  EXPECT_EQ(qgetenv("QT_QUICK_BACKEND"), QByteArray("software"));
}

}  // namespace
