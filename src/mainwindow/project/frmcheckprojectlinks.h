#pragma once
#include <QDialog>
#include <QHash>
#include <QStringList>

#include <functional>
#include <memory>

class QAction;
class QCheckBox;
class QColor;
class QLabel;
class QProgressBar;
class QPushButton;
class QThread;
class QTreeWidget;
class QTreeWidgetItem;

namespace qv {

class frmDocument;
namespace linkrows {
class ExternalRows;
}

// "Check Links in Project": the links of every page of the project with their verdicts,
// checked on a thread of their own while the window shows the progress; a click on a row
// shows the link in its page.
class frmCheckProjectLinks : public QDialog {
  Q_OBJECT
 public:
  // What a run checks: the pages, and the text of those open in the editor by their path.
  struct Pages {
    QStringList pages;
    QHash<QString, QString> openTexts;
  };
  using PageSource = std::function<Pages()>;
  // Opens the page in the editor with the keyboard in it; nullptr when that failed.
  using PageOpener = std::function<frmDocument *(const QString &path)>;

  frmCheckProjectLinks(QWidget *owner, PageSource source, PageOpener opener);
  ~frmCheckProjectLinks() override;

  enum Column { ColPage, ColLine, ColName, ColUrl, ColComment, ColType, ColWholePath };

  // Starts a run unless one is running; the list fills when it ends.
  void check();
  void cancel();
  // The pages are being read, or the web addresses asked.
  bool running() const { return m_busy; }
  QTreeWidget *list() const { return m_list; }
  // What "Copy Report" puts on the clipboard.
  QString report() const;
  // A verdict found later for every row of this address (a check of links outside the site).
  int setVerdict(const QString &url, const QString &comment, const QColor &colour, bool broken);
  // "Check external links": when ticked, a run goes on to ask the web addresses.
  QCheckBox *externalBox() const { return m_externalBox; }
  linkrows::ExternalRows &external() const { return *m_external; }
  void showLink(QTreeWidgetItem *row);

 signals:
  void checked();

 protected:
  void showEvent(QShowEvent *event) override;
  void done(int result) override;

 private:
  struct Run;
  void showReport(const std::shared_ptr<Run> &run);
  // Asks the web addresses of the rows listed; whether that began.
  bool checkExternal();
  void showExternal();
  void showCaption();
  void endRun();

  PageSource m_source;
  PageOpener m_open;
  QTreeWidget *m_list;
  QAction *m_checkButton;
  QProgressBar *m_progress;
  QPushButton *m_cancel;
  QLabel *m_status;
  QCheckBox *m_externalBox;
  linkrows::ExternalRows *m_external;
  QString m_pagesStatus;
  QThread *m_worker = nullptr;
  bool m_busy = false;
  std::shared_ptr<Run> m_run;
};

}  // namespace qv
