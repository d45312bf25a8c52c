#include "markupdialogs/bodytag.h"

namespace qv {

namespace {
bool isBlank(QChar c) {
  return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\r') ||
         c == QLatin1Char('\n') || c == QLatin1Char('\f');
}

bool isNameEnd(QChar c) {
  return isBlank(c) || c == QLatin1Char('=') || c == QLatin1Char('>') || c == QLatin1Char('/');
}

bool isHexDigits(QStringView text) {
  for (QChar c : text)
    if (!c.isDigit() && !(c.toUpper() >= QLatin1Char('A') && c.toUpper() <= QLatin1Char('F'))) return false;
  return true;
}

// Past the tag's name: the first blank, "/" or ">" after "<".
qsizetype afterName(const QString &tag) {
  qsizetype i = tag.startsWith(QLatin1Char('<')) ? 1 : 0;
  while (i < tag.size() && !isBlank(tag.at(i)) && tag.at(i) != QLatin1Char('>') &&
         tag.at(i) != QLatin1Char('/'))
    ++i;
  return i;
}
}  // namespace

TagSpan findStartTag(const QString &text, const QString &element) {
  const QString opening = QLatin1Char('<') + element;
  qsizetype from = 0;
  while (true) {
    const qsizetype at = text.indexOf(opening, from, Qt::CaseInsensitive);
    if (at < 0) return {};
    const qsizetype next = at + opening.size();
    // "<bodyx" is another element.
    if (next < text.size() && !isNameEnd(text.at(next))) {
      from = next;
      continue;
    }
    // A quoted value that does not close before the next "<" or the line's end was never meant
    // to hold the page: the tag then ends at the first ">" after its name.
    const auto unclosedEnd = [&] {
      const qsizetype close = text.indexOf(QLatin1Char('>'), next);
      return TagSpan{true, at, close < 0 ? text.size() : close + 1};
    };
    QChar quote;
    qsizetype i = next;
    for (; i < text.size(); ++i) {
      const QChar c = text.at(i);
      if (!quote.isNull()) {
        if (c == quote)
          quote = QChar();
        else if (c == QLatin1Char('<') || c == QLatin1Char('\n') || c == QLatin1Char('\r'))
          return unclosedEnd();
      } else if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
        // A quote opens a value only right after "=" (and blanks).
        qsizetype back = i - 1;
        while (back > at && isBlank(text.at(back))) --back;
        if (text.at(back) == QLatin1Char('=')) quote = c;
      } else if (c == QLatin1Char('>')) {
        return {true, at, i + 1};
      }
    }
    return quote.isNull() ? TagSpan{true, at, text.size()} : unclosedEnd();
  }
}

QVector<TagAttribute> readAttributes(const QString &tag) {
  QVector<TagAttribute> attributes;
  qsizetype i = afterName(tag);
  const qsizetype size = tag.size();
  while (i < size) {
    const qsizetype rawStart = i;
    while (i < size && (isBlank(tag.at(i)) || tag.at(i) == QLatin1Char('/'))) ++i;
    if (i >= size || tag.at(i) == QLatin1Char('>')) break;
    TagAttribute a;
    QChar unclosed;
    const qsizetype nameStart = i;
    // A stray "=" or quote gives an attribute with an empty name, so the scan always moves on.
    while (i < size && !isNameEnd(tag.at(i))) ++i;
    a.name = tag.mid(nameStart, i - nameStart);
    qsizetype look = i;
    while (look < size && isBlank(tag.at(look))) ++look;
    if (look < size && tag.at(look) == QLatin1Char('=')) {
      i = look + 1;
      while (i < size && isBlank(tag.at(i))) ++i;
      if (i < size && (tag.at(i) == QLatin1Char('"') || tag.at(i) == QLatin1Char('\''))) {
        const QChar quote = tag.at(i);
        const qsizetype valueStart = ++i;
        while (i < size && tag.at(i) != quote) ++i;
        a.value = tag.mid(valueStart, i - valueStart);
        // A value whose quote never closes is closed here, or it would swallow the new tag's end.
        unclosed = i >= size ? quote : QChar();
        if (i < size) ++i;
      } else {
        const qsizetype valueStart = i;
        while (i < size && !isBlank(tag.at(i)) && tag.at(i) != QLatin1Char('>')) ++i;
        a.value = tag.mid(valueStart, i - valueStart);
      }
    } else if (a.name.isEmpty()) {
      ++i;
    }
    a.raw = tag.mid(rawStart, i - rawStart);
    if (!unclosed.isNull()) a.raw += unclosed;
    attributes.push_back(a);
  }
  return attributes;
}

QString colourText(const QString &value) {
  const QString trimmed = value.trimmed();
  const QStringView digits =
      trimmed.startsWith(QLatin1Char('#')) ? QStringView(trimmed).mid(1) : QStringView(trimmed);
  if ((digits.size() == 6 || digits.size() == 3) && isHexDigits(digits))
    return QLatin1Char('#') + digits.toString().toUpper();
  return trimmed;
}

BodyFields readBodyTag(const QString &tag) {
  BodyFields fields;
  for (const TagAttribute &a : readAttributes(tag)) {
    const QString name = a.name.toLower();
    QString *field = nullptr;
    bool colour = false;
    if (name == QLatin1String("background"))
      field = &fields.background;
    else if (name == QLatin1String("bgcolor"))
      field = &fields.bgcolor, colour = true;
    else if (name == QLatin1String("text"))
      field = &fields.text, colour = true;
    else if (name == QLatin1String("link"))
      field = &fields.link, colour = true;
    else if (name == QLatin1String("vlink"))
      field = &fields.vlink, colour = true;
    else if (name == QLatin1String("alink"))
      field = &fields.alink, colour = true;
    else if (name == QLatin1String("topmargin"))
      field = &fields.topMargin;
    else if (name == QLatin1String("leftmargin"))
      field = &fields.leftMargin;
    // The first of a doubled attribute counts, as in a browser; the later one is kept as is.
    // The new tag is one line: a value the page broke over lines is joined.
    QString value = a.value;
    value.remove(QLatin1Char('\r'));
    value.remove(QLatin1Char('\n'));
    if (field && field->isEmpty() && !value.trimmed().isEmpty())
      *field = colour ? colourText(value) : value.trimmed();
    else if (!field)
      fields.others.push_back(a);
    else if (!value.trimmed().isEmpty())
      fields.others.push_back(a);
  }
  return fields;
}

QString buildBodyTag(const BodyFields &fields) {
  QString tag = QStringLiteral("<BODY");
  const auto add = [&](const char *name, const QString &value) {
    if (value.isEmpty()) return;
    // A value that holds a double quote (read from single quotes) keeps single quotes.
    QString written = value;
    QChar quote = QLatin1Char('"');
    if (written.contains(QLatin1Char('"'))) {
      if (written.contains(QLatin1Char('\'')))
        written.replace(QLatin1Char('"'), QLatin1String("&quot;"));
      else
        quote = QLatin1Char('\'');
    }
    tag += QLatin1Char(' ') + QLatin1String(name) + QLatin1Char('=') + quote + written + quote;
  };
  add("background", fields.background);
  add("bgcolor", fields.bgcolor);
  add("text", fields.text);
  add("link", fields.link);
  add("vlink", fields.vlink);
  add("alink", fields.alink);
  add("topmargin", fields.topMargin);
  add("leftmargin", fields.leftMargin);
  for (const TagAttribute &a : fields.others) {
    // The new tag is one line: the attribute's leading blanks become one, line breaks blanks.
    qsizetype first = 0;
    while (first < a.raw.size() && isBlank(a.raw.at(first))) ++first;
    QString raw = a.raw.mid(first);
    raw.replace(QLatin1String("\r\n"), QLatin1String(" "));
    raw.replace(QLatin1Char('\r'), QLatin1Char(' '));
    raw.replace(QLatin1Char('\n'), QLatin1Char(' '));
    raw.prepend(QLatin1Char(' '));
    tag += raw;
  }
  return tag + QLatin1Char('>');
}

}  // namespace qv
