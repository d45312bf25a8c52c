/*
 * Turns the text of a setting into a long. Text starting with "&H" is read as 32-bit hexadecimal.
 * Other text is read as a whole decimal number, or failing that as a fraction rounded to the
 * nearest whole. A number beyond 32 bits throws Overflow, and anything else throws Type mismatch.
 */
#include "core/settingnumber.h"

#include <climits>
#include <cmath>

#include "core/errorreport.h"

namespace qv {

long SettingLong(const QString &text) {
  const QString t = text.trimmed();
  bool ok = false;
  if (t.startsWith(QLatin1String("&H"), Qt::CaseInsensitive)) {
    const qulonglong value = t.mid(2).toULongLong(&ok, 16);
    // The value is reinterpreted as signed 32 bits, so "&HFFFFFFFF" gives -1 and "&H7FFFFFFF"
    // gives 2147483647.
    if (ok && value <= 0xFFFFFFFFull)
      return static_cast<long>(static_cast<qint32>(static_cast<quint32>(value)));
  } else {
    const qlonglong whole = t.toLongLong(&ok);
    if (ok && whole >= INT_MIN && whole <= INT_MAX) return static_cast<long>(whole);
    // Only text that is not a whole number gets here. Under the default rounding mode, nearbyint
    // rounds halves to even: "2.5" gives 2 and "3.5" gives 4.
    if (!ok) {
      const double value = t.toDouble(&ok);
      if (ok && std::isfinite(value) && value >= INT_MIN && value <= INT_MAX)
        return static_cast<long>(std::nearbyint(value));
    }
    // Here ok means the text was a number but lay outside the 32-bit range, as "3000000000" does.
    if (ok) throw QvError(QStringLiteral("Overflow"), errOverflow);
  }
  // Empty or non-numeric text lands here, and so does hex text that is malformed or larger than
  // 0xFFFFFFFF.
  throw QvError(QStringLiteral("Type mismatch"), errTypeMismatch);
}

bool SettingFlag(const QString &text) { return SettingLong(text) != 0; }

}  // namespace qv
