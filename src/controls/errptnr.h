#pragma once
#include <QDialog>
#include <functional>

#include "core/errorreport.h"

class QLabel;
class QPrinter;

namespace qv {

// Picks the printer a protocol is printed on; false cancels the printing. The program asks
// with the print dialog; tests print to a file.
using PrinterChooser = std::function<bool(QPrinter &printer, QWidget *parent)>;
PrinterChooser setPrinterChooser(PrinterChooser chooser);

// The dialog that shows an unexpected failure, writes and hands out its protocol, and asks
// the user how the failing procedure goes on.
class ErrPtnr : public QDialog {
  Q_OBJECT
 public:
  explicit ErrPtnr(QWidget *parent = nullptr);

  // Shows the failure modally and returns the "Further Course..." button pressed.
  ErrAnswer OnError(const ErrorInfo &info);
  ErrAnswer OnError(const QString &module, const QString &procedure);

  void SetProgInfo(const QString &text);
  QString progInfo() const;

  // The protocol of the failure on show, with the time of this call.
  QString protocol() const;

 protected:
  void reject() override;
  void closeEvent(QCloseEvent *event) override;

 private:
  void printProtocol();
  void saveProtocol();
  void mailProtocol();
  void publishProtocol();
  void finish(ErrAnswer answer);

  QLabel *m_values[5] = {};
  QLabel *m_progInfo = nullptr;
  ErrorInfo m_info;
  ErrAnswer m_answer = ErrAnswer::Leave;
  bool m_showing = false;
};

// Makes the dialog the program's error reporter; it is created, with parent as its owner,
// on the first report.
void installErrPtnr(QWidget *parent);

// The reporter's dialog, created on first use.
ErrPtnr &errPtnr();

// Destroys the dialog (with its program information line) when the program unloads.
void destroyErrPtnr();

}  // namespace qv
