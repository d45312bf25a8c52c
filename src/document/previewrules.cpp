/*
 * Works out where a document's preview page lives and how the page view loads it. It gives the
 * preview file's path (beside the document, or in a temporary file), the companion files to delete
 * with it, the address to load (through a configured web server or as a local file), and whether
 * the page already shown can simply be reloaded.
 */
#include "document/previewrules.h"

#include "core/paths.h"
#include "core/settingkeys.h"
#include "document/webaddress.h"

namespace qv {

PreviewServer PreviewServerFromSettings(const QString &iniFile) {
  PreviewServer server;
  bool number = false;
  // The server is on only when the setting reads as a nonzero number; empty or non-numeric text
  // leaves it off.
  const long replace = keys::ServerReplace.readFrom(iniFile).toLong(&number);
  server.on = number && replace != 0;
  server.address = keys::ServerAddress.readFrom(iniFile);
  server.root = keys::ServerRoot.readFrom(iniFile);
  return server;
}

QString PreviewPathFor(const QString &documentFile, const std::function<QString()> &makeTempFile) {
  if (!documentFile.isEmpty())
    return ExtractPath(documentFile) + QStringLiteral("~qv_") + ExtractFilename(documentFile);
  const QString temp = makeTempFile ? makeTempFile() : GetTempFileName();
  if (temp.isEmpty()) return {};
  return RemoveSuffix(temp, false) + QStringLiteral("htm");
}

QStringList PreviewFiles(const QString &previewPath) {
  if (previewPath.isEmpty()) return {};
  // Drops the last three characters, the "htm" PreviewPathFor gives an unsaved document, so
  // "x.htm" yields the companions "x.tmp" and "x.TMP".
  const QString stem = previewPath.left(previewPath.size() - 3);
  QStringList files{previewPath};
  for (const QString &companion : {stem + QStringLiteral("tmp"), stem + QStringLiteral("TMP")})
    if (!files.contains(companion)) files << companion;
  return files;
}

PreviewAddress PreviewAddressFor(const QString &previewPath, const PreviewServer &server) {
  PreviewAddress result;
  if (server.on) {
    QString relative = File2URL(previewPath, AddBackslash(server.root), false);
    // "./page.htm" below the root is "page.htm" below the server's address.
    if (relative.startsWith(QLatin1String("./"))) relative.remove(0, 2);
    QString base = server.address;
    if (!base.endsWith(QLatin1Char('/'))) base += QLatin1Char('/');
    result.address = base + relative;
    result.server = true;
  } else {
    result.address = QString(previewPath).replace(QLatin1Char(' '), QStringLiteral("%20"));
  }
  return result;
}

bool PreviewReloads(const PreviewAddress &address, const QString &currentLocation) {
  if (address.server) return address.address == currentLocation;
  // A page shown from an http address is never the local file, so the view has to navigate.
  if (currentLocation.startsWith(QLatin1String("http:"), Qt::CaseInsensitive)) return false;
  return UrlToLocation(AddressToUrl(address.address)) == currentLocation;
}

}  // namespace qv
