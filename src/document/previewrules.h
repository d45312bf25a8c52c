#pragma once
#include <QString>
#include <QStringList>
#include <functional>

namespace qv {

// Where a page is served from when the preview goes through a web server: the address that
// stands for the root folder. Off: the preview loads the file itself.
struct PreviewServer {
  bool on = false;
  QString address;
  QString root;
};

// The server for previews without a named project, from the settings file's "Server" section.
PreviewServer PreviewServerFromSettings(const QString &iniFile);

// The preview file of a document: beside it as "~qv_" + its name, so relative links resolve
// as they will on the site; for a document never saved, a new temporary file of the system
// (made by makeTempFile, "" when none could be made) with its extension changed to "htm".
QString PreviewPathFor(const QString &documentFile,
                       const std::function<QString()> &makeTempFile = std::function<QString()>());

// The files that go with a preview path when it is given up: the path itself and the empty
// file the system made for an unsaved document (the path with its last three characters
// "tmp", in either case, as the system spells its temporary files in upper case).
QStringList PreviewFiles(const QString &previewPath);

// The address the page view loads for a preview file.
struct PreviewAddress {
  QString address;
  bool server = false;
};
PreviewAddress PreviewAddressFor(const QString &previewPath, const PreviewServer &server);

// True when the page view already shows this address, so reloading it keeps the page's place
// and history; false when it has to navigate there.
bool PreviewReloads(const PreviewAddress &address, const QString &currentLocation);

}  // namespace qv
