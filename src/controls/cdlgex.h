#pragma once
#include <QString>
#include <QStringList>

class QWidget;

namespace qv {

// One open or save dialog whose caller sets its texts and start values as properties and
// reads the choice back from them; it can show a preview of the selected file.
class CdlgEx {
 public:
  // Fills Filename, FileNames, FileTitle and WriteProtect with the choice, or empties the
  // names on cancel; with CancelError set a cancel throws QvError instead.
  void ShowOpen();
  void ShowSave();

  QString Filename;
  QStringList FileNames;  // every file of a multiple selection
  QString FileTitle;      // Filename without its folder
  QString Filter;         // "description|patterns|..."
  int FilterIndex = 1;    // from 1; the filter the user ended with
  QString DialogTitle;
  QString InitDir;  // with the preview: linkStartFolder() when empty
  QString DefaultExt;
  long flags = 0;  // the ofn:: flags of xcdlg.h
  QWidget *hOwner = nullptr;
  bool CancelError = false;
  bool WriteProtect = false;  // the read-only box, in and out
  QString OKText;             // replacement captions; empty keeps the dialog's own
  QString CancelText;
  QString WriteProtectText;
  long ExtType = 0;  // not 0: show the preview pane

  // The error number a cancel throws when CancelError is set.
  static constexpr long kCancelError = 32755;

 private:
  void show(bool open);
};

}  // namespace qv
