#pragma once
#include <QDialog>

class QPlainTextEdit;

namespace qv {

// "Clipboard": the text on the clipboard, followed live while the window is open. It floats
// above the frame and comes back at the next start when the frame closed with it open.
class frmClipboard : public QDialog {
  Q_OBJECT
 public:
  explicit frmClipboard(QWidget *owner);

  QPlainTextEdit *text() const { return m_text; }
  // The frame is closing with the viewer open: it comes back next time.
  void closeWithFrame();

 protected:
  void keyPressEvent(QKeyEvent *event) override;
  void showEvent(QShowEvent *event) override;
  bool eventFilter(QObject *watched, QEvent *event) override;
  void closeEvent(QCloseEvent *event) override;

 private:
  void showClipboard();

  QPlainTextEdit *m_text;
  bool m_withFrame = false;
};

}  // namespace qv
