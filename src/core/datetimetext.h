#pragma once
#include <QDateTime>
#include <QString>

namespace qv {

// A date and time written by a user's pattern: d, m and y stand for day, month and year, h, n
// and s for hour, minute and second. A single letter gives the number without a leading zero,
// a doubled one two digits; "yyyy" gives the four-digit year and "ddd"/"dddd", "mmm"/"mmmm" the
// short and long day and month names. Every other character stands for itself.
QString FormatDateTimeText(const QDateTime &when, const QString &pattern);

}  // namespace qv
