#include "core/helpers.h"

#include <QFile>
#include <QLocale>
#include <QStringMatcher>
#include <QStringView>

#include <cmath>
#include <limits>
#include <vector>

#include <pwd.h>
#include <unistd.h>

#include "core/apppaths.h"
#include "core/errorreport.h"
#include "core/paths.h"
#include "core/prompt.h"
#include "core/settingkeys.h"

namespace qv {

namespace {

// The characters that continue a word for whole-word replacement. Lower-case umlauts and the
// underscore are deliberately absent: transforms written against this set rely on it.
const QString &wordChars() {
  static const QString chars = QStringLiteral(
      u"ABCDEFGHIJKLMNOPQRSTUVWXYZ\u00C4\u00D6\u00DC\u00A7$&`\u00B0#1234567890"
      u"abcdefghijklmnopqrstuvwxyz^\u00B4@\u20AC\u00B5|~");
  return chars;
}

QStringView trimBlanks(QStringView text) {
  qsizetype begin = 0;
  qsizetype end = text.size();
  while (begin < end && text.at(begin) == QLatin1Char(' ')) ++begin;
  while (end > begin && text.at(end - 1) == QLatin1Char(' ')) --end;
  return text.mid(begin, end - begin);
}

// Reads a hexadecimal number up to the first character that is not a digit of it. Absurdly
// long inputs saturate instead of overflowing.
int readHex(QStringView text) {
  qint64 value = 0;
  for (QChar c : text) {
    const char16_t u = c.unicode();
    int digit;
    if (u >= u'0' && u <= u'9')
      digit = u - u'0';
    else if (u >= u'a' && u <= u'f')
      digit = u - u'a' + 10;
    else if (u >= u'A' && u <= u'F')
      digit = u - u'A' + 10;
    else
      break;
    value = value * 16 + digit;
    if (value > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
  }
  return static_cast<int>(value);
}

// A settings flag is on for any non-zero integer at its start ("-1", "1", "2 ").
bool flagOn(const QString &value) {
  const QStringView text = QStringView(value).trimmed();
  qsizetype end = 0;
  if (end < text.size() && (text.at(end) == QLatin1Char('-') || text.at(end) == QLatin1Char('+'))) ++end;
  while (end < text.size() && text.at(end).isDigit() && text.at(end).unicode() < 0x80) ++end;
  return text.left(end).toLongLong() != 0;
}

// The first match of find at or after from that passes the whole-word test; wordBeforeFrom
// says whether the character in front of from (in the text built so far) continues a word.
qsizetype nextMatch(const QString &text, const QStringMatcher &matcher, qsizetype findLength, qsizetype from,
                    bool wordBeforeFrom, bool wholeWord) {
  for (qsizetype m = matcher.indexIn(text, from); m >= 0; m = matcher.indexIn(text, m + 1)) {
    if (!wholeWord) return m;
    const bool wordBefore = m > from ? isReplaceWordChar(text.at(m - 1)) : wordBeforeFrom;
    const qsizetype after = m + findLength;
    const bool wordAfter = after < text.size() && isReplaceWordChar(text.at(after));
    if (!wordBefore && !wordAfter) return m;
  }
  return -1;
}

}  // namespace

QString RGB2Hex(long colour) {
  // Masks rather than remainders: a negative value must still give three byte values.
  return QString::asprintf("#%02X%02X%02X", static_cast<unsigned>(colour & 0xFF),
                           static_cast<unsigned>((colour >> 8) & 0xFF),
                           static_cast<unsigned>((colour >> 16) & 0xFF));
}

RgbTriple Hex2RGB(const QString &text) {
  RgbTriple rgb;
  if (text.isEmpty()) return rgb;
  const QStringView view(text);
  rgb.red = readHex(view.mid(1, 2));
  rgb.green = readHex(view.mid(3, 2));
  rgb.blue = readHex(view.mid(5));
  return rgb;
}

long Hex2Color(const QString &text) {
  const RgbTriple rgb = Hex2RGB(text);
  return rgb.red + 256L * rgb.green + 65536L * rgb.blue;
}

bool isReplaceWordChar(QChar c) {
  static const std::vector<bool> table = [] {
    std::vector<bool> t(0x100, false);
    for (QChar w : wordChars())
      if (w.unicode() < 0x100) t[w.unicode()] = true;
    return t;
  }();
  if (c.unicode() < 0x100) return table[c.unicode()];
  return c == QChar(0x20AC);
}

QString ReplaceEx(const QString &text, const QString &find, const QString &replacement, bool all,
                  bool wholeWord, int *count) {
  int replaced = 0;
  const qsizetype findLength = find.size();
  const qsizetype textLength = text.size();
  if (count) *count = 0;
  if (findLength == 0 || textLength < findLength) return text;
  const QStringMatcher matcher(find, Qt::CaseSensitive);

  if (!all) {
    const qsizetype m = nextMatch(text, matcher, findLength, 0, false, wholeWord);
    if (m < 0) return text;
    if (count) *count = 1;
    return text.left(m) + replacement + text.mid(m + findLength);
  }

  // One pass over text. The text that the next search sees is always: out (done), then
  // `tail` when pendingTail is set (the replacement just inserted, less its first character),
  // then text from index j. Only the end of `tail` can take part in a further match, and only
  // together with the text after it; offsets where that is possible are listed once here.
  // A match lying wholly inside `tail` is left alone: searched like the rest, it would be
  // replaced again inside each new copy of itself, for ever.
  const QStringView tail = replacement.size() > 1 ? QStringView(replacement).mid(1) : QStringView();
  std::vector<qsizetype> tailStarts;
  for (qsizetype k = 0; k < tail.size(); ++k) {
    const QStringView end = tail.mid(k);
    if (end.size() < findLength && QStringView(find).startsWith(end)) tailStarts.push_back(k);
  }

  QString out;
  out.reserve(textLength);
  qsizetype j = 0;
  bool pendingTail = false;
  for (;;) {
    if (pendingTail) {
      pendingTail = false;
      bool hit = false;
      for (qsizetype k : tailStarts) {
        const qsizetype inTail = tail.size() - k;
        const qsizetype inText = findLength - inTail;
        if (j + inText > textLength) continue;
        if (QStringView(text).mid(j, inText) != QStringView(find).mid(inTail)) continue;
        if (wholeWord) {
          const QChar before = k > 0 ? tail.at(k - 1) : replacement.at(0);
          const bool wordAfter = j + inText < textLength && isReplaceWordChar(text.at(j + inText));
          if (isReplaceWordChar(before) || wordAfter) continue;
        }
        out += tail.left(k);
        out += replacement.at(0);
        j += inText;
        ++replaced;
        hit = true;
        break;
      }
      if (hit) {
        pendingTail = true;
        continue;
      }
      out += tail;
    }

    const bool wordBefore = !out.isEmpty() && isReplaceWordChar(out.back());
    const qsizetype m = nextMatch(text, matcher, findLength, j, wordBefore, wholeWord);
    if (m < 0) break;
    out += QStringView(text).mid(j, m - j);
    ++replaced;
    j = m + findLength;
    if (replacement.isEmpty()) {
      // The next search starts one character after the removed match.
      if (j >= textLength) break;
      out += text.at(j);
      ++j;
    } else {
      out += replacement.at(0);
      pendingTail = !tail.isEmpty();
    }
  }
  out += QStringView(text).mid(j);
  if (count) *count = replaced;
  return out;
}

QStringList ReadComboLines(const QString &file) { return ReadComboLines(file, nullptr); }

QStringList ReadComboLines(const QString &file, bool *fileFound) {
  if (fileFound) *fileFound = false;
  if (!FileExists(file)) {
    Prompt(QStringLiteral("File '") + file + QStringLiteral("' not found."), PromptIcon::Critical,
           PromptButtons::Ok);
    return {};
  }
  if (fileFound) *fileFound = true;

  QStringList entries;
  Procedure procedure(QStringLiteral("mMain"), QStringLiteral("ReadComboLines"));
  procedure.step([&] {
    entries.clear();
    QFile input(file);
    if (!input.open(QIODevice::ReadOnly))
      throw QvError(QStringLiteral("Cannot read '") + file + QStringLiteral("': ") + input.errorString());
    const QByteArray bytes = input.readAll();
    if (input.error() != QFileDevice::NoError)
      throw QvError(QStringLiteral("Cannot read '") + file + QStringLiteral("': ") + input.errorString());
    QString content = QString::fromUtf8(bytes);
    if (content.startsWith(QChar(0xFEFF))) content.remove(0, 1);
    const QStringView view(content);
    for (QStringView line : view.split(QLatin1Char('\n'))) {
      if (line.endsWith(QLatin1Char('\r'))) line.chop(1);
      if (line.startsWith(QStringLiteral("//")) || trimBlanks(line).isEmpty()) continue;
      entries << line.toString();
    }
  });
  return entries;
}

int FindComboItem(const QStringList &entries, const QString &text) {
  for (int i = 0; i < entries.size(); ++i)
    if (entries.at(i).startsWith(text, Qt::CaseInsensitive)) return i;
  return -1;
}

QString TrimNull(const QString &text) {
  const qsizetype nul = text.indexOf(QChar(0));
  return trimBlanks(QStringView(text).left(nul < 0 ? text.size() : nul)).toString();
}

QString FileNameCase(const QString &name) {
  const QString value = keys::LowerCaseFileNames.read();
  return flagOn(value) ? name.toLower() : name;
}

QString CurrentUserName() {
  long size = sysconf(_SC_GETPW_R_SIZE_MAX);
  if (size <= 0) size = 16384;
  std::vector<char> buffer(static_cast<size_t>(size));
  passwd entry{};
  passwd *found = nullptr;
  if (getpwuid_r(geteuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found && found->pw_name)
    return QString::fromLocal8Bit(found->pw_name);
  // A user without an entry in the password database still has the name the session gave.
  QString name = qEnvironmentVariable("USER");
  if (name.isEmpty()) name = qEnvironmentVariable("LOGNAME");
  return name;
}

QString GetLocaleString(LocaleItem item) {
  const QLocale locale = QLocale::system();
  switch (item) {
    case LocaleItem::NativeLanguageName:
      return locale.nativeLanguageName();
    case LocaleItem::EnglishLanguageName:
      return locale.language() == QLocale::C ? QString() : QLocale::languageToString(locale.language());
    case LocaleItem::CountryName:
      return locale.nativeTerritoryName();
    case LocaleItem::DateFormat:
      return locale.dateFormat(QLocale::ShortFormat);
    case LocaleItem::TimeFormat:
      return locale.timeFormat(QLocale::ShortFormat);
  }
  return {};
}

QString GetUserLocaleLanguage() { return GetLocaleString(LocaleItem::NativeLanguageName); }

QString GetSystemLanguage() {
  const QLocale::Language language = QLocale::system().language();
  // The C locale names no language at all.
  if (language == QLocale::C || language == QLocale::AnyLanguage) return QStringLiteral("unknown");
  const QString name = QLocale::languageToString(language);
  return name.isEmpty() ? QStringLiteral("unknown") : name;
}

double RoundTo(double number, int digits) {
  const double scale = std::pow(10.0, digits);
  const double scaled = std::floor(number * scale + 0.5) / scale;
  return std::isfinite(scaled) ? scaled : number;
}

int SplitText(const QString &text, QStringList &result, const QString &delimiter) {
  result.clear();
  if (delimiter.isEmpty()) {
    result << text;
    return 0;
  }
  result = text.split(delimiter, Qt::KeepEmptyParts, Qt::CaseSensitive);
  return static_cast<int>(result.size()) - 1;
}

}  // namespace qv
