/*
 * Turns a file path into markup for the active document and, with insert, puts it there. Each
 * builder makes the file's address from the document, reads what it needs from disk and the user's
 * settings inside Procedure steps, and builds the markup with the filemarkup functions.
 * insertFileByType picks the kind from the extension, while insertFileAs takes it from the caller.
 * choosePicture and insertFilesByType drive them from a chooser or a list.
 */
#include "markupdialogs/fileinsertion.h"

#include <QFileInfo>

#include "controls/cdlgex.h"
#include "controls/xcdlg.h"
#include "core/errorreport.h"
#include "core/paths.h"
#include "core/settingkeys.h"
#include "document/busypointer.h"
#include "document/documentinsertion.h"
#include "html/markupfragments.h"
#include "html/picturesize.h"
#include "markupdialogs/filemarkup.h"

namespace qv {

namespace {
const QString kModule = QStringLiteral("frmMain");
const QString kCrLf = QStringLiteral("\r\n");

// The file's address from the active document, or the path itself when that cannot be made.
QString addressFor(DocumentInsertion &document, const QString &path) {
  // Starting from the path, the address stays the path when the step does not complete.
  QString address = path;
  Procedure quiet(kModule, QStringLiteral("addressFor"), Procedure::Mode::Quiet);
  quiet.step([&] { address = fieldAddressFor(document, path); });
  return address;
}
}  // namespace

QString fieldAddressFor(DocumentInsertion &document, const QString &typed) {
  // The status shows only when the made address leaves the folder and the trimmed typed text did
  // not already, so a path typed as leaving on purpose passes quietly.
  const QString address = FieldAddress(typed, document.fileName(), keys::LowerCaseFileNames.flag());
  // Linked all the same: the user may mean to copy the file into the site later.
  if (LeavesFolder(address) && !LeavesFolder(typed.trimmed()))
    document.showStatus(QStringLiteral("The file lies outside the site's folder."));
  return address;
}

QString insertPictureTag(DocumentInsertion &document, const QString &path, std::optional<bool> alt,
                         bool insert) {
  Procedure quiet(kModule, QStringLiteral("insertPictureTag"), Procedure::Mode::Quiet);
  const QString address = addressFor(document, path);
  // facts starts as a missing file, so if the file cannot be checked the tag gets the address and
  // border only.
  PictureFacts facts;
  // These defaults hold when a setting cannot be read: sizes on, and the alternative text as given
  // or on.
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
      // A failed size read zeroes both, and pictureTag then writes neither.
      if (!GetPictureSize(path, facts.width, facts.height)) facts.width = facts.height = 0;
    });
  const QString tag = pictureTag(address, QFileInfo(path).fileName(), facts, sizes, withAlt);
  if (insert) document.insertText(tag, document.userTagCase());
  return tag;
}

QString insertFileByType(DocumentInsertion &document, const QString &path, bool insert) {
  const FileMarkup kind = fileMarkupFor(path);
  // Unlike insertFileAs with None, no kind here returns empty and inserts nothing, not even the
  // address.
  return kind == FileMarkup::None ? QString() : insertFileAs(document, path, kind, insert);
}

QString insertFileAs(DocumentInsertion &document, const QString &path, FileMarkup kind, bool insert) {
  switch (kind) {
    case FileMarkup::None: {
      const QString address = addressFor(document, path);
      if (insert) document.insertText(address, document.userTagCase());
      return address;
    }
    case FileMarkup::StyleSheet: {
      const QString element = styleSheetLink(addressFor(document, path));
      // The line break goes only into the document; the returned element has none.
      if (insert) document.placeBeforeHeadEnd(element + kCrLf, document.userTagCase(), true);
      return element;
    }
    case FileMarkup::Script: {
      const QString element = scriptElement(addressFor(document, path));
      if (insert) document.placeBeforeHeadEnd(element + kCrLf, document.userTagCase(), true);
      return element;
    }
    case FileMarkup::Picture:
      return insertPictureTag(document, path, std::nullopt, insert);
    case FileMarkup::Link: {
      const MarkupPair pair = linkPair(addressFor(document, path));
      // The pair wraps the selection; the returned text is both halves joined with nothing
      // between.
      if (insert) document.wrap(pair.open, pair.close, document.userTagCase());
      return pair.open + pair.close;
    }
  }
  // Reached only for a value outside the enumerators.
  return QString();
}

void insertFilesByType(DocumentInsertion &document, const QStringList &paths) {
  // Each result is dropped; a file without an extension adds nothing.
  for (const QString &path : paths) insertFileByType(document, path, true);
}

void choosePicture(DocumentInsertion &document) {
  Procedure proc(kModule, QStringLiteral("choosePicture"));
  proc.step([&] {
    CdlgEx dialog;
    dialog.hOwner = document.dialogOwner();
    dialog.DialogTitle = QStringLiteral("Insert Picture");
    dialog.OKText = QStringLiteral("Insert");
    dialog.CancelText = QStringLiteral("Cancel");
    dialog.Filter = QStringLiteral(
        "Pictures (*.jpg;*.jpeg;*.png;*.gif;*.bmp;*.dib)|*.jpg;*.jpeg;*.png;*.gif;*.bmp;*.dib|All Files "
        "(*.*)|*.*");
    // The read-only check box serves as "Insert Alttext", starting from the setting; its state
    // after the dialog decides the alternative text for this picture alone.
    dialog.WriteProtectText = QStringLiteral("Insert Alttext");
    dialog.WriteProtect = keys::PictureAltText.flag();
    dialog.ExtType = 1;
    dialog.ShowOpen();
    // An empty name inserts nothing.
    if (dialog.Filename.isEmpty()) return;
    // The busy pointer lasts through the insertion only.
    BusyPointer busy;
    insertPictureTag(document, dialog.Filename, dialog.WriteProtect, true);
  });
}

}  // namespace qv
