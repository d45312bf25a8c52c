// Feeds the settings store random files and random names and values: it must never crash, a
// write it accepts must read back, a write it refuses must leave the file alone, and a write may
// only change the bytes of one line.
#include <fuzzer/FuzzedDataProvider.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "core/ini.h"

namespace {

// What the current run wrote, shown when a check fails.
QByteArray g_context;

[[noreturn]] void fail(const char *what) {
  std::fprintf(stderr, "fuzz_ini: %s\n%s\n", what, g_context.constData());
  std::abort();
}

const QString &scratchFile() {
  // tmpfs where there is one: every accepted write syncs the file to disk.
  static QTemporaryDir dir(QDir("/dev/shm").exists() ? QStringLiteral("/dev/shm/fuzz_ini-XXXXXX")
                                                     : QDir::tempPath() + QStringLiteral("/fuzz_ini-XXXXXX"));
  static const QString file = dir.filePath(QStringLiteral("f.ini"));
  if (!dir.isValid()) fail("no scratch folder");
  return file;
}

QByteArray readAll(const QString &path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QString trimBlanks(const QString &s) {
  qsizetype b = 0, e = s.size();
  while (b < e && (s[b] == u' ' || s[b] == u'\t')) ++b;
  while (e > b && (s[e - 1] == u' ' || s[e - 1] == u'\t')) --e;
  return s.mid(b, e - b);
}

bool hasLineBreak(const QString &s) { return s.contains(u'\r') || s.contains(u'\n'); }

// What a file of lines can hold: no line break anywhere, a section name without "]", a key name
// that is not blank, holds no "=" and does not start like a section or a comment.
bool canBeStored(const QString &section, const QString &key, const QString &value) {
  const QString k = trimBlanks(key);
  return !hasLineBreak(section) && !hasLineBreak(key) && !hasLineBreak(value) && !section.contains(u']') &&
         !k.isEmpty() && !k.contains(u'=') && !k.startsWith(u'[') && !k.startsWith(u';');
}

// Reading trims blanks round the value and keeps at most 32,767 characters.
QString expectedRead(const QString &value) {
  // Character by character: QString::fromUcs4 would drop a U+FEFF at the start.
  const QList<uint> chars = trimBlanks(value).toUcs4();
  QString cut;
  for (qsizetype i = 0; i < std::min<qsizetype>(chars.size(), 32767); ++i) cut += QChar::fromUcs4(chars[i]);
  return cut;
}

// The bytes that differ between the two files must lie inside one line of the old file.
bool changedWithinOneLine(const QByteArray &before, const QByteArray &after) {
  const qsizetype limit = std::min(before.size(), after.size());
  qsizetype head = 0;
  while (head < limit && before[head] == after[head]) ++head;
  qsizetype tail = 0;
  while (tail < limit - head && before[before.size() - 1 - tail] == after[after.size() - 1 - tail]) ++tail;
  return std::memchr(before.constData() + head, '\n', static_cast<size_t>(before.size() - head - tail)) ==
         nullptr;
}

QByteArray withCase(const QString &name, int variant) {
  switch (variant) {
    case 1:
      return name.toUpper().toUtf8();
    case 2:
      return name.toLower().toUtf8();
    default:
      return name.toUtf8();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  FuzzedDataProvider in(data, size);
  const int layout = in.ConsumeIntegralInRange(0, 3);
  const int variant = in.ConsumeIntegralInRange(0, 2);
  const QString section = QString::fromStdString(in.ConsumeRandomLengthString(40));
  const QString key = QString::fromStdString(in.ConsumeRandomLengthString(40));
  const QString value = QString::fromStdString(in.ConsumeRandomLengthString(600));
  const std::string oldValue = in.ConsumeRandomLengthString(300);
  const std::string head = in.ConsumeRandomLengthString(2000);
  const std::string rest = in.ConsumeRemainingBytesAsString();

  // Random bytes seldom spell the names asked for, so most layouts plant them in the file.
  QByteArray file(head.data(), static_cast<qsizetype>(head.size()));
  if (layout >= 2) file += "\n[" + withCase(section, variant) + "]\r\n";
  if (layout == 3) file += withCase(key, variant) + '=' + QByteArray::fromStdString(oldValue) + '\n';
  file += QByteArray::fromStdString(rest);

  g_context = "section " + section.toUtf8().toPercentEncoding() + "\nkey " +
              key.toUtf8().toPercentEncoding() + "\nvalue " + value.toUtf8().toPercentEncoding() + "\nfile " +
              file.toPercentEncoding();

  const QString &path = scratchFile();
  QFile::remove(path);
  if (layout != 0) {
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(file) != file.size()) fail("cannot set up the file");
  }
  const QByteArray before = layout == 0 ? QByteArray() : file;

  qv::GetINIString(path, section, key, QStringLiteral("d"));
  qv::GetINIString(path, key, section, value);

  const bool written = qv::WriteINI(path, section, key, value);
  const QByteArray after = readAll(path);
  if (!canBeStored(section, key, value)) {
    if (written) fail("accepted a write that cannot be read back");
    if (after != before || (layout == 0 && QFile::exists(path))) fail("a refused write changed the file");
    return 0;
  }
  if (!written) fail("refused a write that can be stored");
  if (qv::GetINIString(path, section, key, QStringLiteral("\x01missing")) != expectedRead(value))
    fail("value does not read back");
  if (!changedWithinOneLine(before, after)) fail("write changed more than one line");
  g_context += "\nafter " + after.toPercentEncoding();
  if (!qv::WriteINI(path, section, key, value) || readAll(path) != after)
    fail("writing the same value again changed the file");
  return 0;
}
