/*
 * Holds the installed dialog chooser and the link start-folder source in function-local statics,
 * and falls back to Qt's dialogs and the home folder when neither is usable.
 */
#include "controls/dialogchooser.h"

#include <QDir>
#include <QFileInfo>
#include <utility>

#include "controls/qtdialogchooser.h"

namespace qv {

namespace {
DialogChooser *&chooserSlot() {
  static DialogChooser *chooser = nullptr;
  return chooser;
}

StartFolderSource &startFolderSlot() {
  static StartFolderSource source;
  return source;
}
}  // namespace

DialogChooser *setDialogChooser(DialogChooser *chooser) { return std::exchange(chooserSlot(), chooser); }

DialogChooser &dialogChooser() {
  static QtDialogChooser qtDialogs;
  // A null slot means no chooser is installed, so Qt's dialogs answer.
  return chooserSlot() ? *chooserSlot() : qtDialogs;
}

StartFolderSource setLinkStartFolderSource(StartFolderSource source) {
  return std::exchange(startFolderSlot(), std::move(source));
}

QString linkStartFolder() {
  if (const StartFolderSource &source = startFolderSlot()) {
    const QString folder = source();
    // A source that returns an empty string, or a path that is not an existing folder, falls
    // through to the home folder.
    if (!folder.isEmpty() && QFileInfo(folder).isDir()) return folder;
  }
  return QDir::homePath();
}

}  // namespace qv
