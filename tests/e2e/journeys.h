// The fixture every journey file shares: a fresh program run per test, evidence on failure.
#pragma once
#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QString>

#include "desktop.h"
#include "journey.h"

namespace qve2e {

class Journeys : public ::testing::Test {
 protected:
  // A parameterized journey's name holds a slash; the name goes into file names.
  Journeys()
      : j(QString::fromLatin1(::testing::UnitTest::GetInstance()->current_test_info()->name())
              .replace(QLatin1Char('/'), QLatin1Char('_'))) {}
  // A desktop that cannot start fails the journey: a skipped one would pass unseen.
  void SetUp() override {
    const QString error = qve2e::Desktop::instance().ready();
    ASSERT_TRUE(error.isEmpty()) << error.toStdString();
  }
  void TearDown() override {
    if (HasFailure()) j.saveEvidence();
  }

  // Two pages on the command line, each changed by one typed digit; the first ends in front.
  void startWithTwoChangedPages() {
    first = j.page(QStringLiteral("first.htm"), "<p>one</p>\r\n");
    second = j.page(QStringLiteral("second.htm"), "<p>two</p>\r\n");
    j.start({first, second});
    j.type(QStringLiteral("2"));
    j.clickButton({QStringLiteral("First Window")});
    j.type(QStringLiteral("1"));
  }

  Journey j;
  QString first;
  QString second;
};

// The settings the program wrote into its profile.
inline QByteArray profileSettings(Journey &j) {
  QDirIterator profiles(j.programPath(QStringLiteral("profiles")), {QStringLiteral("*.ini")}, QDir::Files,
                        QDirIterator::Subdirectories);
  return profiles.hasNext() ? j.read(profiles.next()) : QByteArray();
}

// The profile's settings from the header of this section ("[Server]") on; empty without it.
inline QByteArray profileSection(Journey &j, const QByteArray &header) {
  const QByteArray settings = profileSettings(j);
  const qsizetype at = settings.indexOf(header);
  return at < 0 ? QByteArray() : settings.mid(at);
}

// The message box asking about changes carries the program's name as its title.
inline const QString kQuestion = QStringLiteral("Quorvel");

}  // namespace qve2e
