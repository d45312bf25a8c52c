/*
 * Shows an open or save dialog described by the CdlgEx properties and writes the choice back into
 * them. ShowOpen and ShowSave both go through show, which runs the request through dialogChooser()
 * inside a Procedure step. The value run.step returns tells a dialog that was answered apart from
 * one whose step failed.
 */
#include "controls/cdlgex.h"

#include <QFileInfo>

#include "controls/dialogchooser.h"
#include "controls/xcdlg.h"
#include "core/errorreport.h"

namespace qv {

void CdlgEx::ShowOpen() { show(true); }

void CdlgEx::ShowSave() { show(false); }

void CdlgEx::show(bool open) {
  FileDialogResult result;
  Procedure run(QStringLiteral("CdlgEx"), open ? QStringLiteral("ShowOpen") : QStringLiteral("ShowSave"));
  const bool asked = run.step([&] {
    // The read-only box starts checked when WriteProtect is set, by adding ofn::ReadOnly to the
    // caller's flags.
    FileDialogRequest request = fileDialogRequest(
        open ? FileDialogKind::Open : FileDialogKind::Save, hOwner, Filter, Filename, DefaultExt,
        flags | (WriteProtect ? ofn::ReadOnly : 0), DialogTitle, FilterIndex, InitDir);
    request.preview = ExtType != 0;
    // A preview dialog with no start folder opens in linkStartFolder().
    if (request.preview && request.initDir.isEmpty()) request.initDir = linkStartFolder();
    request.okText = OKText;
    request.cancelText = CancelText;
    request.readOnlyText = WriteProtectText;
    result = dialogChooser().chooseFile(request);
  });
  // An empty list counts as a cancel even when chosen is set, so Filename never comes from an
  // empty list.
  if (!result.chosen || result.fileNames.isEmpty()) {
    Filename.clear();
    FileNames.clear();
    FileTitle.clear();
    // Only a real cancel is the caller's to handle; a failure was reported already.
    if (CancelError && asked) throw QvError(QStringLiteral("Cancel was selected."), kCancelError);
    return;
  }
  FileNames = result.fileNames;
  Filename = FileNames.first();
  FileTitle = QFileInfo(Filename).fileName();
  FilterIndex = result.filterIndex;
  // A save dialog leaves WriteProtect as the caller set it.
  if (open) WriteProtect = result.readOnly;
}

}  // namespace qv
