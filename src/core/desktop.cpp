#include "core/desktop.h"

#include "core/installed.h"

namespace qv {

namespace {
class NoDesktop : public DesktopHandOff {
 public:
  bool openAddress(const QUrl &) override { return false; }
  bool openFile(const QString &) override { return false; }
  bool revealFolder(const QString &) override { return false; }
  bool moveToTrash(const QString &) override { return false; }
};

using Slot = Installed<DesktopHandOff, NoDesktop>;
}  // namespace

DesktopHandOff &desktop() { return Slot::get(); }

DesktopHandOff *setDesktop(DesktopHandOff *handOff) { return Slot::set(handOff); }

}  // namespace qv
