#include "mainwindow/editmenu/insertfromfile.h"

#include <QFileInfo>

#include "controls/dialogchooser.h"
#include "controls/xcdlg.h"
#include "core/errorreport.h"
#include "core/fileio.h"
#include "core/prompt.h"
#include "document/busypointer.h"
#include "document/docrules.h"
#include "document/documentinsertion.h"
#include "document/textcodec.h"
#include "mainwindow/frame/frmmain.h"

namespace qv {

namespace {
// A folder, a device such as /dev/zero or a pipe has no end to read to, or no text at all. A
// missing file goes on to the reading, which reports why.
bool mayInsert(const QFileInfo &file) {
  if (file.isFile() || !file.exists()) return true;
  Prompt(QStringLiteral("Only ordinary files can be inserted:\r\n") + file.filePath(), PromptIcon::Critical);
  return false;
}

bool largeFileWanted(const QFileInfo &file) {
  if (file.size() <= kLargeTextBytes) return true;
  const QString megabytes = QString::number(double(file.size()) / (1024.0 * 1024.0), 'f', 1);
  return Prompt(QStringLiteral("The file is %1 MB large:\r\n%2\r\nInsert it all the same?")
                    .arg(megabytes, file.filePath()),
                PromptIcon::Question, PromptButtons::YesNo, 1) == PromptAnswer::Yes;
}
}  // namespace

void InsertFromFile(frmMain &frame) {
  Procedure proc(QStringLiteral("frmMain"), QStringLiteral("InsertFromFile"));
  proc.step([&] {
    if (!frame.activeDocument()) return;
    FileDialogRequest request = fileDialogRequest(
        FileDialogKind::Open, &frame,
        QStringLiteral("HTML Files (*.htm;*.html)|*.htm;*.html|Textfiles (*.txt)|*.txt|Java Files "
                       "(*.java)|*.java|Style Sheets (*.css)|*.css|All Files (*.*)|*.*"),
        QString(), QString(), ofn::HideReadOnly, QStringLiteral("Insert File"), 1, QString());
    request.preview = true;
    request.okText = QStringLiteral("Insert");
    request.cancelText = QStringLiteral("Cancel");
    const FileDialogResult choice = dialogChooser().chooseFile(request);
    if (!choice.chosen || choice.fileNames.isEmpty()) return;
    const QFileInfo file(choice.fileNames.constFirst());
    if (!mayInsert(file) || !largeFileWanted(file)) return;

    QByteArray bytes;
    FileError error;
    bool read = false;
    {
      BusyPointer busy;
      read = ReadFilePieces(
          file.filePath(), 4 * 1024 * 1024, [&](const QByteArray &piece) { bytes += piece; }, &error);
      if (read) {
        // The same reading rule as for documents: UTF-8 when it is, else Windows-1252.
        TextEncoding encoding = TextEncoding::Utf8;
        // The file is the user's own text: the lower-case option does not touch it.
        frame.insertion().insertText(QString::fromUtf8(FileBytesToEditor(bytes, &encoding)),
                                     TagCase::AsGiven);
      }
    }
    if (!read)
      Prompt(QStringLiteral("Can't insert this file.\r\n    Errornumber: ") + QString::number(error.number) +
                 QStringLiteral("\r\n    Errordescription: ") + error.description,
             PromptIcon::Critical);
  });
}

}  // namespace qv
