/*
 * These tests check the start-up hand-over helpers without a running frame. ParseLaunch turns the
 * program's arguments into a separate-window switch and one command line, and FilesToHandOver
 * turns that line into absolute file paths. OpenRequestMessage and ParseOpenRequest carry such a
 * list as text, and InstanceSocketPath names the local socket. The tests chain them in the order a
 * later start would use them: arguments, command line, files, message.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "core/launch.h"

namespace {

TEST(ParseLaunch, TakesTheSeparateSwitchAndQuotesNamesWithBlanksAmongSeveral) {
  // In the last case, each of several arguments that holds a blank or a quote is wrapped in quotes
  // with its inner quotes doubled. So "q" x.htm becomes """q"" x.htm" and "b becomes """b", while
  // a.htm stays bare.
  const struct {
    QStringList arguments;
    bool separate;
    QString commandLine;
  } cases[] = {
      {{}, false, QString()},
      {{QStringLiteral("-n")}, true, QString()},
      {{QStringLiteral("a.htm")}, false, QStringLiteral("a.htm")},
      // One name stays as it is: the frame's start takes a whole line that names a file.
      {{QStringLiteral("my page.htm")}, false, QStringLiteral("my page.htm")},
      {{QStringLiteral("-n"), QStringLiteral("my page.htm"), QStringLiteral("b.htm")},
       true,
       QStringLiteral("\"my page.htm\" b.htm")},
      {{QStringLiteral("a.htm"), QStringLiteral("\"q\" x.htm"), QStringLiteral("\"b")},
       false,
       QStringLiteral("a.htm \"\"\"q\"\" x.htm\" \"\"\"b\"")},
  };
  for (const auto &c : cases) {
    const qv::LaunchRequest request = qv::ParseLaunch(c.arguments);
    EXPECT_EQ(request.separate, c.separate) << c.arguments.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(request.commandLine, c.commandLine) << c.arguments.join(QLatin1Char('|')).toStdString();
  }
}

// A later start's files reach the running program as absolute paths made in the folder the
// start was made in, the same pieces the frame's own start would open.
TEST(FilesToHandOver, AreTheStartsPiecesMadeAbsoluteInItsFolder) {
  QTemporaryDir dir;
  const QString here = dir.path();
  // These are empty files, so names that exist can be told apart from new.htm below, which is
  // never created.
  for (const char *name : {"my page.htm", "x.htm", "\"q\" x.htm"}) {
    QFile file(here + QLatin1Char('/') + QLatin1String(name));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  }
  QDir().mkpath(here + QStringLiteral("/sub"));
  const QString before = QDir::currentPath();
  // Relative names are resolved in the current folder, so the test moves into the temporary folder
  // and goes back at the end.
  ASSERT_TRUE(QDir::setCurrent(here));
  const auto in = [&](const char *name) { return here + QLatin1Char('/') + QLatin1String(name); };
  const struct {
    QStringList arguments;
    QStringList files;
  } cases[] = {
      {{QStringLiteral("my page.htm"), QStringLiteral("x.htm")}, {in("my page.htm"), in("x.htm")}},
      // A launcher that did not quote a name with a blank.
      {{QStringLiteral("my"), QStringLiteral("page.htm")}, {in("my page.htm")}},
      {{QStringLiteral("sub/../x.htm"), QStringLiteral("/elsewhere/y.htm")},
       {in("x.htm"), QStringLiteral("/elsewhere/y.htm")}},
      {{QStringLiteral("\"q\" x.htm"), QStringLiteral("new.htm")}, {in("\"q\" x.htm"), in("new.htm")}},
      {{QStringLiteral("-n")}, {}},
  };
  // The cases show the rules. "sub/../x.htm" is cleaned to the same path as x.htm. An absolute
  // path is kept though nothing is there. new.htm is handed over though no such file exists. "-n"
  // alone gives no files.
  for (const auto &c : cases)
    EXPECT_EQ(qv::FilesToHandOver(qv::ParseLaunch(c.arguments).commandLine), c.files)
        << c.arguments.join(QLatin1Char('|')).toStdString();
  QDir::setCurrent(before);
}

TEST(OpenRequest, CarriesEveryPathUnchanged) {
  // The paths hold a percent sign, a line break, non-ASCII letters, one reading "END" and one that
  // looks like an F line. All of them must come back unchanged from a message that is built of
  // lines.
  const QList<QStringList> lists{
      {},
      {QStringLiteral("/a.htm")},
      {QStringLiteral("/my site/index.htm"), QStringLiteral("/x/100%.htm"),
       QStringLiteral("/x/line\nbreak.htm"), QString::fromUtf8(u8"/Bücher/straße €.htm"),
       QStringLiteral("/x/END"), QStringLiteral("/F /x")},
  };
  for (const QStringList &files : lists) {
    const QByteArray message = qv::OpenRequestMessage(files);
    EXPECT_TRUE(qv::OpenRequestComplete(message));
    // Without its final byte the message must count as incomplete, so a reader keeps waiting for
    // more.
    EXPECT_FALSE(qv::OpenRequestComplete(message.chopped(1)));
    EXPECT_EQ(qv::ParseOpenRequest(message), std::optional<QStringList>(files)) << message.toStdString();
  }
}

TEST(OpenRequest, IgnoresWhatIsNotOne) {
  const QByteArray header = "QUORVEL-OPEN 1\n";
  // Each message is refused whole. They cover no header or a wrong version, no END, a relative
  // path, bytes that decode to no UTF-8 or to a NUL, an unknown line kind, data after END, an
  // empty line, and a 5 MiB line.
  const QByteArray messages[] = {
      "",
      "END\n",
      "QUORVEL-OPEN 2\nEND\n",
      header + "F /a.htm\n",             // cut short
      header + "F relative.htm\nEND\n",  // would be read in the wrong folder
      header + "F %2Fa%FF.htm\nEND\n",   // not UTF-8
      header + "F /a%00b\nEND\n",
      header + "G /a.htm\nEND\n",
      header + "F /a.htm\nEND\nF /b.htm\nEND\n",
      header + "F /a.htm\n\nEND\n",
      header + QByteArray(5 * 1024 * 1024, 'x') + "\nEND\n",
  };
  for (const QByteArray &message : messages)
    EXPECT_EQ(qv::ParseOpenRequest(message), std::nullopt) << message.left(80).toStdString();
  // Even with no END, 5 MiB counts as complete. The parse of a message that large above gives
  // nullopt.
  EXPECT_TRUE(qv::OpenRequestComplete(QByteArray(5 * 1024 * 1024, 'x')));
}

TEST(InstanceSocketPath, IsOneSocketPerUserProgramFolderAndDisplay) {
  const QString runtime = QStringLiteral("/run/user/1000");
  const QString base =
      qv::InstanceSocketPath(runtime, QStringLiteral("/usr/lib/quorvel/"), 1000, QStringLiteral("xcb::0"));
  // The path lies in the runtime folder and starts with a prefix that carries the user id.
  EXPECT_TRUE(base.startsWith(runtime + QStringLiteral("/quorvel-1000-")));
  // A trailing slash on the program folder does not change the path.
  EXPECT_EQ(
      qv::InstanceSocketPath(runtime, QStringLiteral("/usr/lib/quorvel"), 1000, QStringLiteral("xcb::0")),
      base);
  for (const QString &other :
       {qv::InstanceSocketPath(runtime, QStringLiteral("/opt/quorvel/"), 1000, QStringLiteral("xcb::0")),
        qv::InstanceSocketPath(runtime, QStringLiteral("/usr/lib/quorvel/"), 1001, QStringLiteral("xcb::0")),
        qv::InstanceSocketPath(runtime, QStringLiteral("/usr/lib/quorvel/"), 1000, QStringLiteral("xcb::1"))})
    EXPECT_NE(other, base);
  // A local socket's path must fit about a hundred bytes, however deep the program folder is.
  EXPECT_LT(qv::InstanceSocketPath(runtime, QString(400, QLatin1Char('d')), 4294967295u,
                                   QString(200, QLatin1Char('x')))
                .size(),
            runtime.size() + 40);
}

}  // namespace
