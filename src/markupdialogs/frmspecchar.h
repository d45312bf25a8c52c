#pragma once
#include <QDialog>

class QListWidget;

namespace qv {

class DocumentInsertion;

// "Special Character": the characters of the entity table; Return or a click on one inserts its
// entity into the active document. It stays beside the document while the user works.
class frmSpecChar : public QDialog {
  Q_OBJECT
 public:
  explicit frmSpecChar(DocumentInsertion &document);
  QListWidget *list() const { return m_list; }

 protected:
  void done(int result) override;
  bool eventFilter(QObject *watched, QEvent *event) override;

 private:
  void chosen(int row);
  void placeBesideDocument();

  DocumentInsertion &m_document;
  QListWidget *m_list = nullptr;
};

}  // namespace qv
