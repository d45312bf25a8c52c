#pragma once
#include <QDialog>
#include <QUrl>

class QLabel;
class QProgressBar;

namespace qv {

class PageDownload;

// "Open URL" while a page comes in: how much has come, and "Cancel", which stops the download
// and keeps what came. The window closes itself when the download ends.
class frmCancelURL : public QDialog {
  Q_OBJECT
 public:
  frmCancelURL(QWidget *owner, PageDownload &download);

  // Starts the download of address and returns when it has ended, with the window shown
  // meanwhile. The frame takes no input until then, so no command runs in the middle of this one.
  static void run(QWidget *owner, PageDownload &download, const QUrl &address);

  QProgressBar *progress() const { return m_progress; }

 protected:
  void reject() override;

 private:
  void showReceived(qint64 received, qint64 total);

  PageDownload &m_download;
  QLabel *m_lblStatus;
  QProgressBar *m_progress;
};

}  // namespace qv
