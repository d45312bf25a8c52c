#pragma once
#include <QDialog>

class QCheckBox;
class QColor;
class QLabel;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace qv {

class frmDocument;
namespace linkrows {
class ExternalRows;
}

// "Check Links": every link of a page with its verdict; a click selects the link in the page.
class frmCheckLinks : public QDialog {
  Q_OBJECT
 public:
  frmCheckLinks(QWidget *owner, frmDocument &document);

  QTreeWidget *list() const { return m_list; }
  void check();
  void showLink(QTreeWidgetItem *row);
  // What "Copy Report" puts on the clipboard.
  QString report() const;
  // A verdict found later for every row of this address (a check of links outside the site).
  int setVerdict(const QString &url, const QString &comment, const QColor &colour, bool broken);
  // "Check external links": when ticked, a check goes on to ask the web addresses.
  QCheckBox *externalBox() const { return m_externalBox; }
  linkrows::ExternalRows &external() const { return *m_external; }
  void cancel();
  // Asks the web addresses of the rows listed, unless that is under way.
  void checkExternal();

 protected:
  void showEvent(QShowEvent *event) override;
  void done(int result) override;

 private:
  frmDocument &m_document;
  QTreeWidget *m_list;
  QCheckBox *m_externalBox;
  linkrows::ExternalRows *m_external;
  QLabel *m_status;
  QPushButton *m_cancel;
};

}  // namespace qv
