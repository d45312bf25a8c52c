#include "mainwindow/editmenu/insertfromfile.h"

#include "controls/dialogchooser.h"
#include "controls/xcdlg.h"
#include "core/errorreport.h"
#include "core/fileio.h"
#include "core/prompt.h"
#include "document/busypointer.h"
#include "document/textcodec.h"
#include "mainwindow/frame/frmmain.h"

namespace qv {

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

    QByteArray bytes;
    FileError error;
    bool read = false;
    {
      BusyPointer busy;
      read = ReadFilePieces(
          choice.fileNames.constFirst(), 4 * 1024 * 1024, [&](const QByteArray &piece) { bytes += piece; },
          &error);
      if (read) {
        // The same reading rule as for documents: UTF-8 when it is, else Windows-1252.
        TextEncoding encoding = TextEncoding::Utf8;
        frame.EinfuegenOne(QString::fromUtf8(FileBytesToEditor(bytes, &encoding)));
      }
    }
    if (!read)
      Prompt(QStringLiteral("Can't insert this file.\r\n    Errornumber: ") + QString::number(error.number) +
                 QStringLiteral("\r\n    Errordescription: ") + error.description,
             PromptIcon::Critical);
  });
}

}  // namespace qv
