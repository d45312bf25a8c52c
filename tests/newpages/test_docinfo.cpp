/*
 * Checks the number formatting behind the document information dialog. It covers download times
 * for a byte count at a bit rate, the list of offered speeds, and kilobyte sizes in a given
 * locale.
 */
#include <gtest/gtest.h>

#include "newpages/docinfo.h"

namespace {

TEST(DocumentInfo, DownloadTimes) {
  // 14400 bit/s is 1800 bytes a second.
  const struct {
    qint64 bytes;
    qint64 bits;
    const char *text;
  } cases[] = {
      {0, 14400, "0 Seconds"},
      {1800, 14400, "1 Second"},
      {59 * 1800, 14400, "59 Seconds"},
      {60 * 1800, 14400, "1 Minute"},
      {90 * 1800, 14400, "2 Minutes"},
      {150 * 1800, 14400, "2 Minutes"},
      {2700, 14400, "2 Seconds"},
      {3 * 1800 + 900, 14400, "4 Seconds"},
      {3600LL * 1800, 14400, "1 Hour"},
      {7200LL * 1800 * 3, 14400, "6 Hours"},
      {59 * 60 * 1800, 14400, "59 Minutes"},
      {500000, 4000000, "1 Second"},
  };
  // Seconds are bytes divided by bits/8, rounded with halves going to the even neighbour: 1.5 s
  // gives 2, 3.5 s gives 4, 150 s (2.5 minutes) gives 2. From 60 seconds the unit is minutes, from
  // 3600 hours, and 1 takes the singular.
  for (const auto &c : cases)
    EXPECT_EQ(qv::downloadTimeText(c.bytes, c.bits), QString::fromUtf8(c.text))
        << c.bytes << " at " << c.bits;
  // Eight speeds are offered, and the third is 56600.
  EXPECT_EQ(qv::downloadSpeeds().at(2), QStringLiteral("56600"));
  EXPECT_EQ(qv::downloadSpeeds().size(), 8);
}

TEST(DocumentInfo, KilobyteTexts) {
  const QLocale c(QLocale::C);
  const QLocale german(QLocale::German, QLocale::Germany);
  // Sizes are bytes over 1024 with at most two decimals, trailing zeros dropped, using the
  // locale's decimal separator: 1536 gives 1.5, or 1,5 in German.
  EXPECT_EQ(qv::kilobyteText(0, c), QStringLiteral("0 kB"));
  EXPECT_EQ(qv::kilobyteText(1536, c), QStringLiteral("1.5 kB"));
  EXPECT_EQ(qv::kilobyteText(1536, german), QStringLiteral("1,5 kB"));
  EXPECT_EQ(qv::kilobyteText(1029, c), QStringLiteral("1 kB"));             // 1.0049 rounds to 1.00
  EXPECT_EQ(qv::kilobyteText(1034, c), QStringLiteral("1.01 kB"));          // 1.0098
  EXPECT_EQ(qv::kilobyteText(10245, c), QStringLiteral("10 kB"));           // 10.0049 rounds down
  EXPECT_EQ(qv::kilobyteText(1029 * 2 + 1, c), QStringLiteral("2.01 kB"));  // 2.0107
  // Five megabytes, with no group separator in any language.
  EXPECT_EQ(qv::kilobyteText(5120 * 1024, german), QStringLiteral("5120 kB"));
  EXPECT_EQ(qv::kilobyteText(5120 * 1024 + 512, QLocale(QLocale::English, QLocale::UnitedStates)),
            QStringLiteral("5120.5 kB"));
}

}  // namespace
