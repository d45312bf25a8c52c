/*
 * Computes the texts the document info dialog shows: the list of line speeds, how long a size
 * takes to download, and a size in kilobytes. The download time is rounded to whole numbers at
 * every step before the unit is chosen, and the size text drops group separators.
 */
#include "newpages/docinfo.h"

#include <cmath>

#include "core/helpers.h"

namespace qv {

namespace {
// std::nearbyint uses the current rounding mode, which by default sends halves to the even
// neighbour: 2.5 gives 2, 3.5 gives 4.
qint64 evenRound(double value) { return static_cast<qint64>(std::nearbyint(value)); }

// Adds "s" unless the count is exactly 1, so 0 gives "0 Seconds".
QString count(qint64 number, const char *unit) {
  return QString::number(number) + QLatin1Char(' ') + QLatin1String(unit) +
         (number == 1 ? QString() : QStringLiteral("s"));
}
}  // namespace

QStringList downloadSpeeds() {
  return {QStringLiteral("14400"),   QStringLiteral("28800"),  QStringLiteral("56600"),
          QStringLiteral("64000"),   QStringLiteral("128000"), QStringLiteral("1500000"),
          QStringLiteral("1544000"), QStringLiteral("4000000")};
}

QString downloadTimeText(qint64 size, qint64 bitsPerSecond) {
  // The bytes per second are at least 1, which keeps the next division away from zero. For
  // example, 14400 bits give 1800 bytes per second.
  const qint64 bytesPerSecond = qMax<qint64>(1, evenRound(double(bitsPerSecond) / 8.0));
  // Tracing 180000 bytes at 1800 bytes per second: 100 seconds is 60 or more, so 100 / 60 rounds
  // to 2 and the text is "2 Minutes".
  const qint64 seconds = evenRound(double(size) / double(bytesPerSecond));
  if (seconds < 60) return count(seconds, "Second");
  const qint64 minutes = evenRound(double(seconds) / 60.0);
  if (minutes < 60) return count(minutes, "Minute");
  return count(evenRound(double(minutes) / 60.0), "Hour");
}

QString kilobyteText(qint64 size, const QLocale &locale) {
  // No group separators: in German "5.120 kB" reads as five kilobytes.
  QLocale plain(locale);
  plain.setNumberOptions(plain.numberOptions() | QLocale::OmitGroupSeparator);
  // The size is divided by 1024, rounded to two places by RoundTo, and printed without trailing
  // zeros: 1536 bytes give "1.5 kB".
  return plain.toString(RoundTo(double(size) / 1024.0, 2), 'f', QLocale::FloatingPointShortest) +
         QStringLiteral(" kB");
}

}  // namespace qv
