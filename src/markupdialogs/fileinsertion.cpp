#include "markupdialogs/fileinsertion.h"

#include <QFileInfo>
#include <QMdiSubWindow>

#include "controls/cdlgex.h"
#include "controls/xcdlg.h"
#include "core/errorreport.h"
#include "core/settingkeys.h"
#include "document/busypointer.h"
#include "document/frmdocument.h"
#include "html/picturesize.h"
#include "mainwindow/frame/frmmain.h"
#include "mainwindow/insertion/markupfragments.h"
#include "markupdialogs/filemarkup.h"
#include "markupdialogs/headplacement.h"

namespace qv {

namespace {
const QString kModule = QStringLiteral("frmMain");
const QString kCrLf = QStringLiteral("\r\n");

// The file's address from the active document, or the path itself when that cannot be made.
QString addressFor(frmMain &frame, const QString &path) {
  QString address = path;
  Procedure quiet(kModule, QStringLiteral("addressFor"), Procedure::Mode::Quiet);
  quiet.step([&] {
    const frmDocument *doc = frame.activeForm();
    address = fileAddress(path, doc ? doc->Filename() : QString());
  });
  return address;
}
}  // namespace

QString insertPictureTag(frmMain &frame, const QString &path, std::optional<bool> alt, bool insert) {
  Procedure quiet(kModule, QStringLiteral("insertPictureTag"), Procedure::Mode::Quiet);
  const QString address = addressFor(frame, path);
  PictureFacts facts;
  bool sizes = true;
  bool withAlt = alt.value_or(true);
  quiet.step([&] {
    const QFileInfo info(path);
    facts.exists = info.isFile();
    facts.bytes = info.size();
  });
  quiet.step([&] { sizes = keys::PictureSizes.flag(); });
  if (!alt) quiet.step([&] { withAlt = keys::PictureAltText.flag(); });
  if (facts.exists && sizes)
    quiet.step([&] {
      if (!GetPictureSize(path, facts.width, facts.height)) facts.width = facts.height = 0;
    });
  const QString tag = pictureTag(address, QFileInfo(path).fileName(), facts, sizes, withAlt);
  if (insert) frame.EinfuegenOne(tag);
  return tag;
}

QString insertFileByType(frmMain &frame, const QString &path, bool insert) {
  const FileMarkup kind = fileMarkupFor(path);
  return kind == FileMarkup::None ? QString() : insertFileAs(frame, path, kind, insert);
}

QString insertFileAs(frmMain &frame, const QString &path, FileMarkup kind, bool insert) {
  switch (kind) {
    case FileMarkup::None: {
      const QString address = addressFor(frame, path);
      if (insert) frame.EinfuegenOne(address);
      return address;
    }
    case FileMarkup::StyleSheet: {
      const QString element = styleSheetLink(addressFor(frame, path));
      if (insert) placeBeforeHeadEnd(frame, element + kCrLf, true);
      return element;
    }
    case FileMarkup::Script: {
      const QString element = scriptElement(addressFor(frame, path));
      if (insert) placeBeforeHeadEnd(frame, element + kCrLf, true);
      return element;
    }
    case FileMarkup::Picture:
      return insertPictureTag(frame, path, std::nullopt, insert);
    case FileMarkup::Link: {
      const MarkupPair pair = linkPair(addressFor(frame, path));
      if (insert) frame.Einfuegen(pair.open, pair.close);
      return pair.open + pair.close;
    }
  }
  return QString();
}

void insertFilesByType(frmMain &frame, const QStringList &paths) {
  for (const QString &path : paths) insertFileByType(frame, path, true);
}

void choosePicture(frmMain &frame) {
  Procedure proc(kModule, QStringLiteral("choosePicture"));
  proc.step([&] {
    CdlgEx dialog;
    dialog.hOwner = &frame;
    dialog.DialogTitle = QStringLiteral("Insert Picture");
    dialog.OKText = QStringLiteral("Insert");
    dialog.CancelText = QStringLiteral("Cancel");
    dialog.Filter = QStringLiteral(
        "Pictures (*.jpg;*.jpeg;*.png;*.gif;*.bmp;*.dib)|*.jpg;*.jpeg;*.png;*.gif;*.bmp;*.dib|All Files "
        "(*.*)|*.*");
    dialog.WriteProtectText = QStringLiteral("Insert Alttext");
    dialog.WriteProtect = keys::PictureAltText.flag();
    dialog.ExtType = 1;
    dialog.ShowOpen();
    if (dialog.Filename.isEmpty()) return;
    BusyPointer busy;
    insertPictureTag(frame, dialog.Filename, dialog.WriteProtect, true);
  });
}

}  // namespace qv
