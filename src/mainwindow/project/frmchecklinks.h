#pragma once
#include <QDialog>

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

 protected:
  void done(int result) override;

 private:
  frmDocument &m_document;
  QTreeWidget *m_list;
};

}  // namespace qv
