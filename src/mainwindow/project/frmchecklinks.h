#pragma once
#include <QDialog>

class QColor;
class QTreeWidget;
class QTreeWidgetItem;

namespace qv {

class frmDocument;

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
  int setVerdict(const QString &url, const QString &comment, const QColor &colour);

 protected:
  void showEvent(QShowEvent *event) override;
  void done(int result) override;

 private:
  frmDocument &m_document;
  QTreeWidget *m_list;
};

}  // namespace qv
