/*
 * Implements the DLG_ dialog functions on top of the installed dialogChooser. Each one builds a
 * request from its arguments and runs the chooser inside a single reporting Procedure step under
 * the module name XCDlg. It then turns the answer back into the caller's types. When a step
 * throws, the answer keeps its cancel value, so callers see a failed dialog just like a cancelled
 * one. Colours travel as longs with red in the low byte, and fonts travel as DialogFont.
 */
#include "controls/xcdlg.h"

#include <QFont>
#include <QStringList>

#include "controls/dialogchooser.h"
#include "controls/dialogfilter.h"
#include "core/errorreport.h"

namespace qv {

namespace {
const QString kModule = QStringLiteral("XCDlg");

// Red comes from bits 0–7, green from bits 8–15 and blue from bits 16–23; higher bits are ignored.
// For example, 0xFF gives pure red and 0xFF0000 gives pure blue.
QColor toQColor(long colour) {
  return QColor(int(colour & 0xFF), int((colour >> 8) & 0xFF), int((colour >> 16) & 0xFF));
}

// This is the inverse of toQColor, computed as red + 256·green + 65536·blue; for example, blue 255
// alone gives 16711680.
long fromQColor(const QColor &colour) {
  return long(colour.red()) + 256L * colour.green() + 65536L * colour.blue();
}

FileChoice fileDialog(FileDialogKind kind, const QString &procedure, QWidget *owner, const QString &filter,
                      const QString &fileName, const QString &defaultExt, long flags, const QString &title,
                      int filterIndex, const QString &initDir) {
  FileChoice choice;
  // The choice starts with the caller's index, so a cancel or a thrown step hands it back
  // unchanged.
  choice.filterIndex = filterIndex;
  Procedure run(kModule, procedure);
  run.step([&] {
    const FileDialogResult result = dialogChooser().chooseFile(
        fileDialogRequest(kind, owner, filter, fileName, defaultExt, flags, title, filterIndex, initDir));
    // An accepted dialog that returns no names is treated as a cancel.
    if (!result.chosen || result.fileNames.isEmpty()) return;
    choice.chosen = true;
    choice.fileNames = result.fileNames;
    choice.fileName = result.fileNames.first();
    // The read-only answer is only kept for open dialogs.
    choice.readOnly = kind == FileDialogKind::Open && result.readOnly;
    choice.filterIndex = result.filterIndex;
  });
  return choice;
}
}  // namespace

FileDialogRequest fileDialogRequest(FileDialogKind kind, QWidget *owner, const QString &filter,
                                    const QString &fileName, const QString &defaultExt, long flags,
                                    const QString &title, int filterIndex, const QString &initDir) {
  FileDialogRequest request;
  request.kind = kind;
  request.owner = owner;
  request.title = title;
  request.nameFilters = convertDialogFilter(filter);
  request.filterIndex = filterIndex;
  request.fileName = fileName;
  request.initDir = initDir;
  request.defaultExt = defaultExt;
  request.flags = flags;
  return request;
}

FileChoice DLG_Open(QWidget *owner, const QString &filter, const QString &fileName, const QString &defaultExt,
                    long flags, const QString &title, int filterIndex, const QString &initDir) {
  return fileDialog(FileDialogKind::Open, QStringLiteral("DLG_Open"), owner, filter, fileName, defaultExt,
                    flags, title, filterIndex, initDir);
}

FileChoice DLG_Save(QWidget *owner, const QString &filter, const QString &fileName, const QString &defaultExt,
                    long flags, const QString &title, int filterIndex, const QString &initDir) {
  return fileDialog(FileDialogKind::Save, QStringLiteral("DLG_Save"), owner, filter, fileName, defaultExt,
                    flags, title, filterIndex, initDir);
}

long DLG_Color(QWidget *owner, long /*flags*/, long colour) {
  // The answer stays -1 on cancel and when the step throws.
  long chosen = -1;
  Procedure run(kModule, QStringLiteral("DLG_Color"));
  run.step([&] {
    ColorDialogRequest request;
    request.owner = owner;
    // A negative colour starts the dialog at black.
    request.initial = colour < 0 ? QColor(Qt::black) : toQColor(colour);
    if (const std::optional<QColor> result = dialogChooser().chooseColor(request))
      chosen = fromQColor(*result);
  });
  return chosen;
}

bool DLG_Font(DialogFont &font, QWidget *owner, int minSize, int maxSize, long flags) {
  bool chosen = false;
  Procedure run(kModule, QStringLiteral("DLG_Font"));
  run.step([&] {
    FontDialogRequest request;
    request.owner = owner;
    request.fixedPitchOnly = flags & cf::FixedPitchOnly;
    // A size of 0 or less keeps QFont's default size.
    request.initial = QFont(font.name);
    if (font.size > 0) request.initial.setPointSizeF(font.size);
    request.initial.setBold(font.bold);
    request.initial.setItalic(font.italic);
    request.initial.setUnderline(font.underline);
    request.initial.setStrikeOut(font.strikethrough);
    const std::optional<QFont> result = dialogChooser().chooseFont(request);
    // On cancel, font is left untouched and the function returns false.
    if (!result) return;
    // Sizes are kept to a tenth of a point.
    double size = qRound(result->pointSizeF() * 10) / 10.0;
    if (minSize > 0 && size < minSize) size = minSize;
    if (maxSize > 0 && size > maxSize) size = maxSize;
    font.name = result->family();
    font.size = size;
    font.bold = result->bold();
    font.italic = result->italic();
    font.underline = result->underline();
    font.strikethrough = result->strikeOut();
    chosen = true;
  });
  return chosen;
}

QString BrowseForFolderByPath(QWidget *owner, const QString &title, const QString &startFolder) {
  QString folder;
  Procedure run(kModule, QStringLiteral("BrowseForFolderByPath"));
  // The folder stays empty when the step throws.
  run.step([&] { folder = dialogChooser().chooseFolder({owner, title, startFolder}); });
  return folder;
}

}  // namespace qv
