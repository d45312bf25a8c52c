#include "core/ini.h"

#include "core/fileio.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

#include <cstring>

// How the files are read and written:
// - Lines end at LF; a CR right before it belongs to the line end. A UTF-8 byte order mark at the
//   start of the file is skipped. Names and values are UTF-8; undecodable bytes read as U+FFFD.
// - Spaces and tabs around section names, key names and values are trimmed, as the classic
//   readers do, so "  Start = 4  " is key "Start" with value "4". Other white space is data.
// - A line whose text starts with "[" and holds a "]" opens the section named between them.
//   A line starting with ";" is a comment, so is any other line without "=" (both are ignored).
// - Key lines before the first section belong to no section and never match.
// - Only the first section of a name counts, and in it only the first line of a key, both for
//   reading and for writing; later duplicates are left alone.
// - A read is one pass over the bytes, and only the value asked for is decoded, so even a value
//   of many megabytes costs one scan before it is cut to 32,767 characters. Paths are longer than
//   any old buffer; the bound only keeps a damaged file from flooding memory.
// - Writing splices the bytes of the one line it changes or adds, so every other line keeps its
//   exact bytes, including its own line end. Added lines end with CR LF.
// - Names and values that could not be read back as written (a line break anywhere, "=" in a
//   key, "]" in a section, a key starting with "[" or ";") are refused rather than written.

namespace qv {

namespace {

constexpr int kMaxValueLength = 32767;
const char kLineEnd[] = "\r\n";

bool isBlank(char c) { return c == ' ' || c == '\t'; }

struct Span {
  qsizetype begin = 0;
  qsizetype end = 0;
  bool empty() const { return begin >= end; }
};

Span trimmed(const QByteArray &data, Span s) {
  while (s.begin < s.end && isBlank(data[s.begin])) ++s.begin;
  while (s.end > s.begin && isBlank(data[s.end - 1])) --s.end;
  return s;
}

// Unlike QString::fromUtf8, keeps a U+FEFF at the start: in a name or a value it is text.
QString decode(const QByteArray &data, Span s) {
  QStringDecoder decoder(QStringConverter::Utf8,
                         QStringConverter::Flag::Stateless | QStringConverter::Flag::ConvertInitialBom);
  return decoder.decode(QByteArrayView(data.constData() + s.begin, s.end - s.begin));
}

qsizetype find(const QByteArray &data, char c, Span s) {
  if (s.empty()) return -1;
  const void *hit = std::memchr(data.constData() + s.begin, c, static_cast<size_t>(s.end - s.begin));
  return hit ? static_cast<const char *>(hit) - data.constData() : -1;
}

bool sameName(const QByteArray &data, Span name, const QString &wanted) {
  return decode(data, name).compare(wanted, Qt::CaseInsensitive) == 0;
}

QString trimBlanks(const QString &text) {
  qsizetype b = 0;
  qsizetype e = text.size();
  while (b < e && (text[b] == u' ' || text[b] == u'\t')) ++b;
  while (e > b && (text[e - 1] == u' ' || text[e - 1] == u'\t')) --e;
  return text.mid(b, e - b);
}

// Cuts after the last character the bound allows, counting a surrogate pair as the one
// character it encodes.
QString cutToMaxLength(const QString &text) {
  if (text.size() <= kMaxValueLength) return text;
  qsizetype pos = 0;
  for (int chars = 0; chars < kMaxValueLength && pos < text.size(); ++chars) {
    const bool pair = text[pos].isHighSurrogate() && pos + 1 < text.size() && text[pos + 1].isLowSurrogate();
    pos += pair ? 2 : 1;
  }
  return text.left(pos);
}

// Where a key of a section is, or where it would go, in a file's bytes.
struct Location {
  bool sectionFound = false;
  bool keyFound = false;
  Span keyLine;                   // the key's line without its line end
  qsizetype equals = -1;          // position of the "=" on that line
  Span value;                     // trimmed value on that line
  qsizetype insertAt = 0;         // where a new key line of the section goes
  bool insertNeedsBreak = false;  // the line before insertAt has no line end
};

Location locate(const QByteArray &data, const QString &section, const QString &key) {
  Location loc;
  bool inSection = false;
  qsizetype pos = 0;
  if (data.startsWith("\xEF\xBB\xBF")) pos = 3;
  while (pos < data.size()) {
    const qsizetype newline = data.indexOf('\n', pos);
    const qsizetype next = newline < 0 ? data.size() : newline + 1;
    Span line{pos, newline < 0 ? data.size() : newline};
    if (line.end > line.begin && data[line.end - 1] == '\r') --line.end;
    pos = next;

    const Span text = trimmed(data, line);
    if (text.empty() || data[text.begin] == ';') continue;
    if (data[text.begin] == '[') {
      const qsizetype close = find(data, ']', {text.begin + 1, text.end});
      if (close < 0) continue;
      if (inSection) break;  // the end of the first section of that name
      if (sameName(data, trimmed(data, {text.begin + 1, close}), section)) {
        inSection = loc.sectionFound = true;
        loc.insertAt = next;
        loc.insertNeedsBreak = newline < 0;
      }
      continue;
    }
    if (!inSection) continue;
    const qsizetype equals = find(data, '=', text);
    if (equals < 0) continue;
    // New keys go after the last key line, so comments that lead into the next section stay
    // attached to it.
    loc.insertAt = next;
    loc.insertNeedsBreak = newline < 0;
    if (sameName(data, trimmed(data, {text.begin, equals}), key)) {
      loc.keyFound = true;
      loc.keyLine = line;
      loc.equals = equals;
      loc.value = trimmed(data, {equals + 1, text.end});
      break;
    }
  }
  return loc;
}

bool readWholeFile(const QString &file, QByteArray *data) {
  QFile f(file);
  if (!f.open(QIODevice::ReadOnly)) return false;
  *data = f.readAll();
  return f.error() == QFileDevice::NoError;
}

bool representable(const QString &section, const QString &key, const QString &value) {
  const auto hasBreak = [](const QString &s) { return s.contains(u'\n') || s.contains(u'\r'); };
  if (hasBreak(section) || hasBreak(key) || hasBreak(value)) return false;
  if (section.contains(u']')) return false;
  if (key.isEmpty() || key.contains(u'=') || key.startsWith(u'[') || key.startsWith(u';')) return false;
  return true;
}

// Returns true only when the new bytes replaced the file in one step.
bool replaceFile(const QString &target, const QByteArray &data) {
  bool noTempFile = false;
  if (WriteFileAtomically(target, data, nullptr, &noTempFile)) return true;
  // Where no temporary file can be made beside the target, say in a folder the user may not
  // write to, the value still gets stored, but without the protection against a crash halfway.
  if (noTempFile) WriteFileInPlace(target, data, nullptr);
  return false;
}

}  // namespace

QString GetINIString(const QString &file, const QString &section, const QString &key,
                     const QString &defaultValue) {
  const QString wantedKey = trimBlanks(key);
  QByteArray data;
  if (wantedKey.isEmpty() || !readWholeFile(file, &data)) return cutToMaxLength(defaultValue);
  const Location loc = locate(data, trimBlanks(section), wantedKey);
  if (!loc.keyFound) return cutToMaxLength(defaultValue);
  return cutToMaxLength(decode(data, loc.value));
}

bool WriteINI(const QString &file, const QString &section, const QString &key, const QString &value) {
  const QString sectionName = trimBlanks(section);
  const QString keyName = trimBlanks(key);
  if (!representable(sectionName, keyName, value)) return false;
  // Blanks around a value would be trimmed away on reading; the value is stored as given anyway.
  const QString target = ResolveLinks(file);
  const QFileInfo info(target);
  if (!info.dir().exists() || info.isDir()) return false;

  QByteArray data;
  if (info.exists() && !readWholeFile(target, &data)) return false;

  const QByteArray valueBytes = value.toUtf8();
  const Location loc = locate(data, sectionName, keyName);
  QByteArray updated = data;
  if (loc.keyFound) {
    // Keep the line's own spelling of the key and its spacing up to the value, unless the value
    // brings blanks of its own: those would pile up with every write of it.
    const bool ownSpacing = valueBytes.isEmpty() || isBlank(valueBytes.front());
    const qsizetype from = ownSpacing ? loc.equals + 1 : loc.value.begin;
    updated.replace(from, loc.keyLine.end - from, valueBytes);
  } else {
    QByteArray lines;
    qsizetype at = loc.insertAt;
    bool needsBreak = loc.insertNeedsBreak;
    if (!loc.sectionFound) {
      at = data.size();
      needsBreak = !data.isEmpty() && !data.endsWith('\n');
      lines += '[' + sectionName.toUtf8() + ']' + kLineEnd;
    }
    lines += keyName.toUtf8() + '=' + valueBytes + kLineEnd;
    if (needsBreak) lines.prepend(kLineEnd);
    updated.insert(at, lines);
  }
  if (info.exists() && updated == data) return true;
  return replaceFile(target, updated);
}

IniValues::IniValues(const QString &file) {
  QByteArray data;
  if (!readWholeFile(file, &data)) return;
  QHash<QString, QString> *section = nullptr;
  qsizetype pos = data.startsWith("\xEF\xBB\xBF") ? 3 : 0;
  while (pos < data.size()) {
    const qsizetype newline = data.indexOf('\n', pos);
    Span line{pos, newline < 0 ? data.size() : newline};
    if (line.end > line.begin && data[line.end - 1] == '\r') --line.end;
    pos = newline < 0 ? data.size() : newline + 1;

    const Span text = trimmed(data, line);
    if (text.empty() || data[text.begin] == ';') continue;
    if (data[text.begin] == '[') {
      const qsizetype close = find(data, ']', {text.begin + 1, text.end});
      if (close < 0) continue;
      const QString name = decode(data, trimmed(data, {text.begin + 1, close})).toCaseFolded();
      // Only the first section of a name counts; the keys of a later one go nowhere.
      section = m_sections.contains(name) ? nullptr : &m_sections[name];
      continue;
    }
    if (!section) continue;
    const qsizetype equals = find(data, '=', text);
    if (equals < 0) continue;
    const QString key = decode(data, trimmed(data, {text.begin, equals})).toCaseFolded();
    if (!section->contains(key)) section->insert(key, cutToMaxLength(decode(data, trimmed(data, {equals + 1, text.end}))));
  }
}

QString IniValues::value(const QString &section, const QString &key, const QString &defaultValue) const {
  const QString wantedKey = trimBlanks(key).toCaseFolded();
  const auto found = m_sections.constFind(trimBlanks(section).toCaseFolded());
  if (found != m_sections.cend() && !wantedKey.isEmpty()) {
    const auto value = found->constFind(wantedKey);
    if (value != found->cend()) return *value;
  }
  return cutToMaxLength(defaultValue);
}

}  // namespace qv
