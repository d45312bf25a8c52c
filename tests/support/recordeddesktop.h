#pragma once
#include <QString>
#include <QStringList>
#include <vector>

#include "core/desktop.h"
#include "support/installedseam.h"

namespace qvtest {

// Takes the place of the desktop hand-off while it lives: every request is recorded as
// "kind target" (kinds: address, file, openwith, folder, trash) and taken, unless it is told to refuse.
// A file taken to the trash leaves its place, as it would on a desktop.
class RecordedDesktop : public InstalledSeam<qv::DesktopHandOff, qv::setDesktop> {
 public:
  void refuse(bool refusing = true) { m_refuse = refusing; }
  // Refuses only the requests of this kind ("file": a file no application is set for).
  void refuseKind(const QString &kind) { m_refusedKinds << kind; }
  const QStringList &requests() const { return m_requests; }

  bool openAddress(const QUrl &address) override;
  bool openFile(const QString &path) override;
  bool chooseApplicationFor(const QString &path) override;
  bool revealFolder(const QString &path) override;
  bool moveToTrash(const QString &path) override;

 private:
  bool record(const char *kind, const QString &target);

  bool m_refuse = false;
  QStringList m_refusedKinds;
  QStringList m_requests;
};

}  // namespace qvtest
