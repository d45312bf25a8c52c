#pragma once
#include <QDialog>

class QListWidget;

namespace qv {

class DocumentInsertion;

// "Special Character": the characters of the entity table; moving to one inserts its entity
// into the active document. It stays beside the document while the user works.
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

  DocumentInsertion &m_document;
  QListWidget *m_list = nullptr;
  bool m_userMoved = false;
  int m_rowAtPress = -1;
};

}  // namespace qv
