#include "core/launch.h"

#include <QCryptographicHash>
#include <QDir>

#include "core/startup.h"

namespace qv {

namespace {

const QByteArray kHeader = QByteArrayLiteral("QUORVEL-OPEN 1\n");
const QByteArray kFileTag = QByteArrayLiteral("F ");
const QByteArray kEnd = QByteArrayLiteral("END\n");
// Far above any real list of files; a peer that sends more is not one of ours.
constexpr qsizetype kMaxMessage = 4 * 1024 * 1024;

}  // namespace

LaunchRequest ParseLaunch(const QStringList &arguments) {
  LaunchRequest request;
  QStringList rest;
  for (const QString &argument : arguments) {
    if (argument == QLatin1String("-n"))
      request.separate = true;
    else
      rest << argument;
  }
  if (rest.size() == 1) {
    request.commandLine = rest.first();
  } else {
    for (QString &argument : rest)
      if (argument.contains(QLatin1Char(' ')) || argument.startsWith(QLatin1Char('"')))
        argument =
            QLatin1Char('"') + argument.replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
    request.commandLine = rest.join(QLatin1Char(' '));
  }
  return request;
}

QStringList FilesToHandOver(const QString &commandLine) {
  QStringList files;
  const QDir here = QDir::current();
  for (const QString &piece : CommandLinePieces(commandLine))
    if (!piece.isEmpty()) files << QDir::cleanPath(here.absoluteFilePath(piece));
  return files;
}

QString InstanceSocketPath(const QString &runtimeDir, const QString &programDir, unsigned userId,
                           const QString &display) {
  // A socket's path has room for about a hundred bytes: the folder and display go in as a hash.
  QCryptographicHash hash(QCryptographicHash::Sha256);
  hash.addData(QDir::cleanPath(programDir).toUtf8());
  hash.addData(QByteArrayLiteral("\n"));
  hash.addData(display.toUtf8());
  return QDir(runtimeDir)
      .filePath(QStringLiteral("quorvel-%1-%2")
                    .arg(userId)
                    .arg(QString::fromLatin1(hash.result().toHex().left(16))));
}

QByteArray OpenRequestMessage(const QStringList &files) {
  QByteArray message = kHeader;
  for (const QString &file : files) message += kFileTag + file.toUtf8().toPercentEncoding("/") + '\n';
  return message + kEnd;
}

bool OpenRequestComplete(const QByteArray &bytes) {
  return bytes.size() > kMaxMessage || bytes == kHeader + kEnd || bytes.endsWith('\n' + kEnd);
}

std::optional<QStringList> ParseOpenRequest(const QByteArray &bytes) {
  if (bytes.size() > kMaxMessage || !bytes.startsWith(kHeader) || !bytes.endsWith(kEnd)) return std::nullopt;
  const QByteArray body = bytes.mid(kHeader.size(), bytes.size() - kHeader.size() - kEnd.size());
  QStringList files;
  if (body.isEmpty()) return files;
  if (!body.endsWith('\n')) return std::nullopt;
  for (const QByteArray &line : body.chopped(1).split('\n')) {
    if (!line.startsWith(kFileTag)) return std::nullopt;
    const QByteArray path = QByteArray::fromPercentEncoding(line.mid(kFileTag.size()));
    const QString file = QString::fromUtf8(path);
    // A path that does not come back to the same bytes was not UTF-8; one that is not absolute
    // would be read against this program's folder instead of the sender's.
    if (file.toUtf8() != path || !file.startsWith(QLatin1Char('/')) || file.contains(QChar(0)))
      return std::nullopt;
    files << file;
  }
  return files;
}

QByteArray OpenRequestTaken() { return QByteArrayLiteral("OK\n"); }

}  // namespace qv
