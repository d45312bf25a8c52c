/*
 * Tests reading and judging the update notice. ParseUpdateInfo splits semicolon-separated text
 * into a version, German and English download addresses, and news items. CompareUpdate weighs the
 * offered version against the running one, and DownloadAddress lets only web addresses through.
 */
#include <gtest/gtest.h>

#include "internet/updateinfo.h"

namespace {

using qv::CompareUpdate;
using qv::UpdateVerdict;

TEST(UpdateInfo, FieldsIgnoreLineBreaksAndKeepNewsInOrder) {
  // Line breaks are removed anywhere, even inside a field: "5.3.\r\n0" reads as 5.3.0 and
  // "Fas\rter" as Faster.
  const std::optional<qv::UpdateInfo> oneLine =
      qv::ParseUpdateInfo("5.3.0;https://a.example/de.zip;https://a.example/en.zip;Faster;Smaller;Fixed");
  const std::optional<qv::UpdateInfo> broken = qv::ParseUpdateInfo(
      "5.3.\r\n0;https://a.example/de\n.zip;https://a.example/en.zip\r\n;Fas\rter;Smaller;Fixed\r\n");
  ASSERT_TRUE(oneLine && broken);
  for (const qv::UpdateInfo &info : {*oneLine, *broken}) {
    EXPECT_EQ(info.version, QStringLiteral("5.3.0"));
    EXPECT_EQ(info.downloadDe, QStringLiteral("https://a.example/de.zip"));
    EXPECT_EQ(info.downloadEn, QStringLiteral("https://a.example/en.zip"));
    EXPECT_EQ(info.news, (QStringList{"Faster", "Smaller", "Fixed"}));
  }
}

TEST(UpdateInfo, TooFewFieldsAreNoInformationAndAClosingSemicolonNoNews) {
  // Fewer than three fields gives no information at all.
  EXPECT_FALSE(qv::ParseUpdateInfo(""));
  EXPECT_FALSE(qv::ParseUpdateInfo("5.3.0;https://a.example/de.zip"));
  // The empty field after the last semicolon means no news, not one empty item.
  const std::optional<qv::UpdateInfo> bare = qv::ParseUpdateInfo("5.3.0;;;\r\n");
  ASSERT_TRUE(bare);
  EXPECT_TRUE(bare->downloadDe.isEmpty());
  EXPECT_TRUE(bare->news.isEmpty());
  // An empty item between two is kept in its place.
  EXPECT_EQ(qv::ParseUpdateInfo("1;a;b;x;;y")->news, (QStringList{"x", "", "y"}));
}

TEST(UpdateInfo, VersionsAreComparedAsNumbersPartByPart) {
  struct Case {
    const char *offered, *running;
    UpdateVerdict verdict;
  } cases[] = {
      {"5.3.0", "5.3.0", UpdateVerdict::NotNewer},
      {"5.2.9", "5.3.0", UpdateVerdict::NotNewer},
      {"5.3.1", "5.3.0", UpdateVerdict::Newer},
      {"5.10.0", "5.9.0", UpdateVerdict::Newer},
      {"5.9.0", "5.10.0", UpdateVerdict::NotNewer},
      {"6", "5.99.99", UpdateVerdict::Newer},
      {"5.3", "5.3.0", UpdateVerdict::NotNewer},
      {"5.3.0.1", "5.3.0", UpdateVerdict::Newer},
      {" 5.4.0 ", "5.3.0", UpdateVerdict::Newer},
      {"005.003.000", "5.3.0", UpdateVerdict::NotNewer},
      {"", "5.3.0", UpdateVerdict::Unreadable},
      {"5.3.x", "5.3.0", UpdateVerdict::Unreadable},
      {"v5.4", "5.3.0", UpdateVerdict::Unreadable},
      {"5..4", "5.3.0", UpdateVerdict::Unreadable},
      {"5.4.", "5.3.0", UpdateVerdict::Unreadable},
      {"-5.4", "5.3.0", UpdateVerdict::Unreadable},
      {"1.2.3.4.5", "1.0", UpdateVerdict::Unreadable},
      {"9999999999.0", "5.3.0", UpdateVerdict::Unreadable},
      {"<html>404</html>", "5.3.0", UpdateVerdict::Unreadable},
  };
  // Parts are compared as numbers, so 5.10 is above 5.9 and 005.003.000 equals 5.3.0. A missing
  // part counts as zero, so 5.3 is not newer than 5.3.0, and surrounding spaces are trimmed. Four
  // parts are read but five are not. Empty parts, signs, letters and a part as large as 9999999999
  // make the version Unreadable.
  for (const Case &c : cases)
    EXPECT_EQ(CompareUpdate(QString::fromLatin1(c.offered), QString::fromLatin1(c.running)), c.verdict)
        << c.offered << " against " << c.running;
}

TEST(UpdateInfo, OnlyWebAddressesMayReachTheDesktop) {
  struct Case {
    const char *field;
    bool accepted;
  } cases[] = {
      {"https://quorvel.example/get/en.zip", true},
      {"http://quorvel.example/get/de.zip", true},
      {"  HTTPS://quorvel.example/  ", true},
      {"file:///usr/bin/xterm", false},
      {"/home/user/run.sh", false},
      {"run.desktop", false},
      {"javascript:alert(1)", false},
      {"smb://server/share/setup.exe", false},
      {"https://", false},
      {"", false},
  };
  // Accepted means a non-empty result. Only http or https with a host gets through, in any letter
  // case and with spaces around it.
  for (const Case &c : cases)
    EXPECT_EQ(!qv::DownloadAddress(QString::fromLatin1(c.field)).isEmpty(), c.accepted) << c.field;
}

}  // namespace
