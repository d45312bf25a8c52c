/*
 * Holds the installed DesktopHandOff in a slot typed with NoDesktop, whose requests all answer
 * false. TrashOrSay builds on that slot.
 */
#include "core/desktop.h"

#include "core/installed.h"
#include "core/prompt.h"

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

bool TrashOrSay(const QString &path) {
  // When the move is refused, the user gets a critical prompt and the file stays where it is.
  if (desktop().moveToTrash(path)) return true;
  Prompt(QStringLiteral("The File '%1' can't be moved to the Trash. It has not been deleted.").arg(path),
         PromptIcon::Critical);
  return false;
}

DesktopHandOff *setDesktop(DesktopHandOff *handOff) { return Slot::set(handOff); }

}  // namespace qv
