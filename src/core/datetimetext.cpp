/*
 * Formats a date and time by walking the pattern in runs of the same letter, ignoring case, and
 * replacing each run with its field in the current locale.
 */
#include "core/datetimetext.h"

#include <QLocale>

namespace qv {

namespace {
// Runs of two or more letters pad the value to two digits, so "h" gives 7 while "hh" and "hhh"
// give "07"; values above 99 are never cut.
QString number(int value, qsizetype run) {
  return run >= 2 ? QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0')) : QString::number(value);
}
}  // namespace

QString FormatDateTimeText(const QDateTime &when, const QString &pattern) {
  const QDate date = when.date();
  const QTime time = when.time();
  const QLocale locale;
  QString out;
  for (qsizetype i = 0; i < pattern.size();) {
    const QChar c = pattern.at(i);
    const QChar lower = c.toLower();
    qsizetype run = 1;
    while (i + run < pattern.size() && pattern.at(i + run).toLower() == lower) ++run;
    switch (lower.unicode()) {
      case 'd':
        out += run >= 4   ? locale.dayName(date.dayOfWeek(), QLocale::LongFormat)
               : run == 3 ? locale.dayName(date.dayOfWeek(), QLocale::ShortFormat)
                          : number(date.day(), run);
        break;
      case 'm':
        out += run >= 4   ? locale.monthName(date.month(), QLocale::LongFormat)
               : run == 3 ? locale.monthName(date.month(), QLocale::ShortFormat)
                          : number(date.month(), run);
        break;
      case 'y':
        // Runs of one to three y's all give the two-digit year, so 2024 becomes "24" and 2005
        // becomes "05"; four or more give the year padded to four digits.
        out += run >= 4 ? QStringLiteral("%1").arg(date.year(), 4, 10, QLatin1Char('0'))
                        : number(date.year() % 100, 2);
        break;
      case 'h':
        out += number(time.hour(), run);
        break;
      case 'n':
        out += number(time.minute(), run);
        break;
      case 's':
        out += number(time.second(), run);
        break;
      // Any other run, letters included, is copied as written, so "at" stays "at".
      default:
        out += pattern.mid(i, run);
        break;
    }
    i += run;
  }
  return out;
}

}  // namespace qv
