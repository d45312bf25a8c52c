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

// Past the tag's name, which ends where an attribute's name would: "<body=x" holds an attribute
// with an empty name, as finding the tag sees it.
qsizetype afterName(const QString &tag) {
  qsizetype i = tag.startsWith(QLatin1Char('<')) ? 1 : 0;
  while (i < tag.size() && !isNameEnd(tag.at(i))) ++i;
  return i;
}

// Where one attribute of a start tag lies. Finding a tag and reading it go through the same
// scan, so both agree on where every value ends: a quote opens a value only as its first
// character, after the name, "=" and blanks; anywhere else it is text.
struct AttributeScan {
  qsizetype rawStart = 0;
  qsizetype nameStart = 0, nameEnd = 0;
  qsizetype valueStart = 0, valueEnd = 0;  // without the quotes
  QChar quote;                             // of a quoted value
  bool closed = true;                      // false when the quote does not close
  qsizetype end = 0;                       // past the attribute; at the tag's end for none
};

// The attribute whose leading blanks start at i; false at the tag's ">" or the text's end. In
// a page, a quoted value stops unclosed at a "<" or a line break before its quote; in the
// tag's own text it runs to the end.
bool scanAttribute(const QString &text, qsizetype i, bool inPage, AttributeScan &a) {
  const qsizetype size = text.size();
  a = AttributeScan();
  a.rawStart = i;
  while (i < size && (isBlank(text.at(i)) || text.at(i) == QLatin1Char('/'))) ++i;
  if (i >= size || text.at(i) == QLatin1Char('>')) {
    a.end = i;
    return false;
  }
  a.nameStart = i;
  while (i < size && !isNameEnd(text.at(i))) ++i;
  a.nameEnd = i;
  a.valueStart = a.valueEnd = i;
  qsizetype look = i;
  while (look < size && isBlank(text.at(look))) ++look;
  if (look < size && text.at(look) == QLatin1Char('=')) {
    i = look + 1;
    while (i < size && isBlank(text.at(i))) ++i;
    if (i < size && (text.at(i) == QLatin1Char('"') || text.at(i) == QLatin1Char('\''))) {
      a.quote = text.at(i);
      a.valueStart = ++i;
      const auto stops = [&](QChar c) {
        return c == a.quote ||
               (inPage && (c == QLatin1Char('<') || c == QLatin1Char('\n') || c == QLatin1Char('\r')));
      };
      while (i < size && !stops(text.at(i))) ++i;
      a.valueEnd = i;
      a.closed = i < size && text.at(i) == a.quote;
      if (a.closed) ++i;
    } else {
      a.valueStart = i;
      while (i < size && !isBlank(text.at(i)) && text.at(i) != QLatin1Char('>')) ++i;
      a.valueEnd = i;
    }
  } else if (a.nameEnd == a.nameStart) {
    // A stray character gives an attribute with an empty name, so the scan always moves on.
    ++i;
  }
  a.end = i;
  return true;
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
    AttributeScan a;
    for (qsizetype i = next; scanAttribute(text, i, true, a); i = a.end) {
      // A quoted value that does not close before the next "<" or the line's end was never
      // meant to hold the page: the tag then ends at the first ">" after its name.
      if (!a.closed) {
        const qsizetype close = text.indexOf(QLatin1Char('>'), next);
        return {true, at, close < 0 ? text.size() : close + 1};
      }
    }
    return {true, at, a.end < text.size() ? a.end + 1 : text.size()};
  }
}

QVector<TagAttribute> readAttributes(const QString &tag) {
  // The ">" that ends the tag is no part of a value whose quote never closes: kept in it, that
  // ">" would end the new tag early wherever the value also holds a "<".
  const QString text = tag.endsWith(QLatin1Char('>')) ? tag.chopped(1) : tag;
  QVector<TagAttribute> attributes;
  AttributeScan s;
  for (qsizetype i = afterName(text); scanAttribute(text, i, false, s); i = s.end) {
    TagAttribute a;
    a.name = text.mid(s.nameStart, s.nameEnd - s.nameStart);
    a.value = text.mid(s.valueStart, s.valueEnd - s.valueStart);
    a.raw = text.mid(s.rawStart, s.end - s.rawStart);
    // A value whose quote never closes is closed here, or it would swallow the new tag's end.
    if (!s.closed) a.raw += s.quote;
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
    // A "<" inside quotes makes the tag end at its first ">" when it is read again, which would cut
    // the new tag short wherever a kept value holds a ">"; as "&lt;" it means the same to a browser.
    QString written = value;
    written.replace(QLatin1Char('<'), QLatin1String("&lt;"));
    // A value that holds a double quote (read from single quotes) keeps single quotes.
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
