#include "core/helpers.h"

namespace qv {

QString RGB2Hex(long) { return {}; }
RgbTriple Hex2RGB(const QString &) { return {}; }
long Hex2Color(const QString &) { return 0; }
QString ReplaceEx(const QString &text, const QString &, const QString &, bool, bool, int *count) {
  if (count) *count = 0;
  return text;
}
QStringList ReadComboLines(const QString &) { return {}; }
int FindComboItem(const QStringList &, const QString &) { return -1; }
QString TrimNull(const QString &text) { return text; }
QString FileNameCase(const QString &name) { return name; }
QString CurrentUserName() { return {}; }
QString GetLocaleString(LocaleItem) { return {}; }
QString GetUserLocaleLanguage() { return {}; }
QString GetSystemLanguage() { return {}; }
double RoundTo(double number, int) { return number; }
int SplitText(const QString &, QStringList &result, const QString &) {
  result.clear();
  return 0;
}

}  // namespace qv
