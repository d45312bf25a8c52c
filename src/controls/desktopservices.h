#pragma once
#include "core/desktop.h"

namespace qv {

// The real desktop hand-off, over Qt's desktop services.
class DesktopServices : public DesktopHandOff {
 public:
  bool openAddress(const QUrl &address) override;
  bool openFile(const QString &path) override;
  // Through the desktop portal's "open with" question, where a portal runs.
  bool chooseApplicationFor(const QString &path) override;
  bool revealFolder(const QString &path) override;
  bool moveToTrash(const QString &path) override;
};

// Installs the real process runner and desktop hand-off for the rest of the program's life.
void installDesktopServices();

}  // namespace qv
