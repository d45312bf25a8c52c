#include "core/desktop.h"

#include <utility>

namespace qv {

namespace {
class NoDesktop : public DesktopHandOff {
 public:
  bool openAddress(const QUrl &) override { return false; }
  bool openFile(const QString &) override { return false; }
  bool revealFolder(const QString &) override { return false; }
  bool moveToTrash(const QString &) override { return false; }
};

DesktopHandOff *&handOffSlot() {
  static DesktopHandOff *handOff = nullptr;
  return handOff;
}
}  // namespace

DesktopHandOff &desktop() {
  static NoDesktop none;
  DesktopHandOff *handOff = handOffSlot();
  return handOff ? *handOff : none;
}

DesktopHandOff *setDesktop(DesktopHandOff *handOff) { return std::exchange(handOffSlot(), handOff); }

}  // namespace qv
