/*
 * Answers the program's dialog requests with Qt's own dialogs. chooseFile turns a request's kind
 * and ofn flags into QFileDialog modes and options. When asked, and when the dialog's layout is a
 * grid, it adds the read-only box and the preview to that grid. It then runs the dialog modally
 * and reports the names, the box's state and the filter number. The colour and font choosers
 * answer nothing on cancel, and the folder chooser passes Qt's answer straight through.
 */
#include "controls/qtdialogchooser.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDialog>
#include <QGridLayout>

#include "controls/filepreview.h"
#include "controls/xcdlg.h"

namespace qv {

namespace {
// The number, from 1, of the filter the dialog ended with. With the details hidden some Qt
// versions name the filter by its description alone.
int filterNumber(const QStringList &filters, const QString &selected) {
  // Each filter is compared whole and also by its text before the last '(', so a selected "Text"
  // matches the filter "Text (*.txt)" as well as "Text (*.txt)" itself.
  for (int i = 0; i < filters.size(); ++i) {
    const QString &filter = filters.at(i);
    if (filter == selected ||
        filter.left(filter.lastIndexOf(QLatin1Char('('))).trimmed() == selected.trimmed())
      return i + 1;
  }
  // No match, and an empty filter list, both count as the first filter.
  return 1;
}
}  // namespace

FileDialogResult QtDialogChooser::chooseFile(const FileDialogRequest &request) {
  QFileDialog dialog(request.owner, request.title, request.initDir);
  dialog.setObjectName(QStringLiteral("commonFileDialog"));
  // Qt's own dialog rather than the desktop's: only it can hold the preview and the
  // read-only box.
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  // The descriptions carry their patterns already.
  dialog.setOption(QFileDialog::HideNameFilterDetails);
  // A save accepts any name, and the question before replacing a file is switched off unless the
  // flags ask for it.
  if (request.kind == FileDialogKind::Save) {
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    if (!(request.flags & ofn::OverwritePrompt)) dialog.setOption(QFileDialog::DontConfirmOverwrite);
  } else if (request.flags & ofn::AllowMultiSelect) {
    dialog.setFileMode(QFileDialog::ExistingFiles);
  } else {
    // Without FileMustExist an open dialog also accepts names that do not exist yet.
    dialog.setFileMode(request.flags & ofn::FileMustExist ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
  }
  if (!request.defaultExt.isEmpty()) dialog.setDefaultSuffix(request.defaultExt);
  if (!request.nameFilters.isEmpty()) {
    dialog.setNameFilters(request.nameFilters);
    // filterIndex counts from 1, so index 3 selects the third filter; 0 or an index past the end
    // falls back to the first.
    dialog.selectNameFilter(request.nameFilters.value(request.filterIndex - 1, request.nameFilters.first()));
  }
  if (!request.fileName.isEmpty()) dialog.selectFile(request.fileName);
  if (!request.okText.isEmpty()) dialog.setLabelText(QFileDialog::Accept, request.okText);
  if (!request.cancelText.isEmpty()) dialog.setLabelText(QFileDialog::Reject, request.cancelText);

  // When the layout is not a QGridLayout, grid is null and neither the box nor the preview is
  // added.
  auto *grid = qobject_cast<QGridLayout *>(dialog.layout());
  QCheckBox *readOnly = nullptr;
  if (request.kind == FileDialogKind::Open && !(request.flags & ofn::HideReadOnly) && grid) {
    readOnly = new QCheckBox(
        request.readOnlyText.isEmpty() ? QStringLiteral("Open as &read-only") : request.readOnlyText,
        &dialog);
    readOnly->setObjectName(QStringLiteral("readOnlyBox"));
    readOnly->setChecked(request.flags & ofn::ReadOnly);
    // The box goes into a new row below everything else and spans every column.
    grid->addWidget(readOnly, grid->rowCount(), 0, 1, grid->columnCount());
  }
  if (request.preview && grid) {
    auto *preview = new FilePreview(&dialog);
    // The preview takes a new column on the right that spans every row, and it is shown each file
    // the user moves to.
    grid->addWidget(preview, 0, grid->columnCount(), grid->rowCount(), 1);
    QObject::connect(&dialog, &QFileDialog::currentChanged, preview, &FilePreview::showFile);
    // The dialog is widened by the preview's width so the file list keeps its room.
    dialog.resize(dialog.sizeHint().width() + preview->sizeHint().width(), dialog.sizeHint().height());
  }

  FileDialogResult result;
  // On cancel the result is returned just as it was default-constructed.
  if (dialog.exec() != QDialog::Accepted) return result;
  result.chosen = true;
  result.fileNames = dialog.selectedFiles();
  // The box exists only for open dialogs without HideReadOnly, so in every other case this answer
  // is false.
  result.readOnly = readOnly && readOnly->isChecked();
  result.filterIndex = filterNumber(request.nameFilters, dialog.selectedNameFilter());
  return result;
}

std::optional<QColor> QtDialogChooser::chooseColor(const ColorDialogRequest &request) {
  // Qt keeps the custom colours of its colour dialog for the whole run.
  const QColor chosen = QColorDialog::getColor(request.initial, request.owner);
  // Qt signals a cancelled colour dialog with an invalid colour.
  if (!chosen.isValid()) return std::nullopt;
  return chosen;
}

std::optional<QFont> QtDialogChooser::chooseFont(const FontDialogRequest &request) {
  bool ok = false;
  const QFontDialog::FontDialogOptions options =
      request.fixedPitchOnly ? QFontDialog::MonospacedFonts : QFontDialog::FontDialogOptions();
  const QFont chosen = QFontDialog::getFont(&ok, request.initial, request.owner, QString(), options);
  // ok stays false when the user cancelled.
  if (!ok) return std::nullopt;
  return chosen;
}

QString QtDialogChooser::chooseFolder(const FolderDialogRequest &request) {
  // Qt returns an empty path when the user cancels.
  return QFileDialog::getExistingDirectory(request.owner, request.title, request.startFolder,
                                           QFileDialog::ShowDirsOnly);
}

}  // namespace qv
