#include "core/templatetext.h"

#include <QFile>

#include "document/textcodec.h"

namespace qv {

namespace {
// The digits that start `skip` characters after the word; 0 when there are none.
int numberAfter(const QString &line, const QString &word, int skip) {
  const qsizetype at = line.indexOf(word, 0, Qt::CaseInsensitive);
  if (at < 0) return 0;
  qsizetype i = at + word.size() + skip;
  qsizetype end = i;
  while (end < line.size() && line.at(end).isDigit()) ++end;
  return i < end ? line.mid(i, end - i).toInt() : 0;
}
}  // namespace

TemplateText ReadTemplate(const QString &path) {
  TemplateText result;
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return result;
  TextEncoding encoding = TextEncoding::Utf8;
  const QString all = QString::fromUtf8(FileBytesToEditor(file.readAll(), &encoding));
  result.read = true;
  QStringList lines = all.split(QLatin1Char('\n'));
  // A final line end leaves no line of its own behind it.
  if (!lines.isEmpty() && lines.constLast().isEmpty()) lines.removeLast();
  for (qsizetype i = 0; i < lines.size(); ++i) {
    QString line = lines.at(i);
    if (line.endsWith(QLatin1Char('\r'))) line.chop(1);
    if (line.contains(QLatin1String("SelCol"), Qt::CaseInsensitive)) {
      result.column = numberAfter(line, QStringLiteral("SelCol"), 1);
      if (i + 1 < lines.size()) result.line = numberAfter(lines.at(i + 1), QStringLiteral("SelLine"), 1);
      break;
    }
    result.text += line + QStringLiteral("\r\n");
  }
  return result;
}

}  // namespace qv
