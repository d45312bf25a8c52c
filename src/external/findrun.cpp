/*
 * Builds the find tool's configuration text and reads positions back out of its output.
 * FindConfigText joins CRLF-ended key=value lines under [main], [files] and [dirs] through
 * entry(). ParseHitLine and RuleLineNumber each take one output line on its own and keep no state.
 */
#include "external/findrun.h"

#include <QRegularExpression>

namespace qv {

namespace {
const char kLineEnd[] = "\r\n";

QByteArray quoted(const QString &text) { return '"' + text.toUtf8() + '"'; }

void entry(QByteArray &out, const char *key, const QByteArray &value) {
  out += key;
  out += '=';
  out += value;
  out += kLineEnd;
}

void entry(QByteArray &out, int key, const QByteArray &value) {
  entry(out, QByteArray::number(key).constData(), value);
}
}  // namespace

QByteArray FindConfigText(const FindRun &run) {
  QByteArray out = QByteArray("[main]") + kLineEnd;
  entry(out, "findtext", quoted(run.findText));
  entry(out, "matchcase", run.matchCase ? "-1" : "0");
  entry(out, "filefilter", quoted(run.fileFilter));
  entry(out, "idle", run.idle ? "1" : "0");
  entry(out, "displines", run.displayLines ? "1" : "0");
  if (!run.projectFiles.isEmpty()) {
    out += QByteArray("[files]") + kLineEnd;
    entry(out, "count", QByteArray::number(run.projectFiles.size()));
    // File keys count from 1 after the count line; in [dirs] the count comes after the numbered
    // entries instead.
    for (int i = 0; i < run.projectFiles.size(); ++i) entry(out, i + 1, quoted(run.projectFiles[i]));
  }
  out += QByteArray("[dirs]") + kLineEnd;
  for (int i = 0; i < run.folders.size(); ++i) entry(out, i + 1, quoted(run.folders[i]));
  entry(out, "count", QByteArray::number(run.folders.size()));
  return out;
}

std::optional<HitPlace> ParseHitLine(const QString &line,
                                     const std::function<bool(const QString &)> &fileExists) {
  static const QRegularExpression marker(QStringLiteral(": \\((\\d+), \\d+\\)"));
  // Markers are tried left to right; one whose number does not parse or is below 1 is passed over
  // for the next.
  for (QRegularExpressionMatchIterator it = marker.globalMatch(line); it.hasNext();) {
    const QRegularExpressionMatch match = it.next();
    const QString name = line.left(match.capturedStart());
    bool ok = false;
    const int number = match.captured(1).toInt(&ok);
    if (!ok || number < 1) continue;
    // The name is tried untouched, then with blanks trimmed from its ends.
    for (const QString &file : {name, name.trimmed()})
      if (!file.isEmpty() && fileExists(file)) return HitPlace{file, number};
  }
  return std::nullopt;
}

int RuleLineNumber(const QString &line, const QString &rule) {
  const qsizetype placeholder = rule.indexOf(QLatin1String("%l"), 0, Qt::CaseInsensitive);
  if (placeholder < 0) return 0;
  const QString prefix = rule.left(placeholder);
  // An empty prefix, as in rule "%l:", matches at position 0, so the digits must open the line.
  qsizetype at = line.indexOf(prefix, 0, Qt::CaseInsensitive);
  if (at < 0) return 0;
  at += prefix.size();
  // The character right behind the rule's text belongs to the number even as a blank, so
  // "line%l" reads "line 3: boom" as line 3, as an old basic's number reading did.
  if (at < line.size() && (line[at] == QLatin1Char(' ') || line[at] == QLatin1Char('\t'))) ++at;
  qsizetype end = at;
  while (end < line.size() && line[end].isDigit() && line[end].unicode() < 128) ++end;
  bool ok = false;
  const int number = line.mid(at, end - at).toInt(&ok);
  // No digits, or too many for an int, give 0.
  return ok ? number : 0;
}

}  // namespace qv
