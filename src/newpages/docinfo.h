#pragma once
#include <QLocale>
#include <QString>
#include <QStringList>

namespace qv {

// The line speeds of the document info dialog, in bits per second, in list order.
QStringList downloadSpeeds();

// How long size bytes take at bitsPerSecond: "12 Seconds", "1 Minute", "3 Hours". Each step
// (bytes per second, seconds, minutes, hours) is a whole number, an exact half going to the
// even neighbour.
QString downloadTimeText(qint64 size, qint64 bitsPerSecond);

// A size in kB with up to two decimals (half up), in the locale's notation: "0 kB", "1.5 kB".
QString kilobyteText(qint64 size, const QLocale &locale = QLocale());

}  // namespace qv
