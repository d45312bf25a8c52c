#pragma once
#include <QDialog>
#include <QString>

class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace qv {

// "Update found": the newer version, the links that download it, and its news on request.
class frmUpdate : public QDialog {
  Q_OBJECT
 public:
  explicit frmUpdate(QWidget *owner);

  // Set before the window shows.
  QString CurrentVersion;
  QString DownloadAddDe;
  QString DownloadAddEn;
  // Each news item followed by CR LF; empty without news.
  QString strNews;

  QLabel *lblMessage() const { return m_lblMessage; }
  QLabel *lblDE() const { return m_lblDE; }
  QLabel *lblEN() const { return m_lblEN; }
  QPushButton *cmdNews() const { return m_cmdNews; }
  QGroupBox *newsFrame() const { return m_frame; }
  QPlainTextEdit *txtNews() const { return m_txtNews; }

  // "&News >>": the news frame comes into view, once.
  void showNews();

 protected:
  void showEvent(QShowEvent *event) override;

 private:
  void fillIn();
  void openLink(const QString &field);
  void fitHeight(long twips);

  QLabel *m_lblMessage;
  QLabel *m_lblEN;
  QLabel *m_lblDE;
  QPushButton *m_cmdNews;
  QGroupBox *m_frame;
  QPlainTextEdit *m_txtNews;
  bool m_filled = false;
};

}  // namespace qv
