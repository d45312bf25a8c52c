#pragma once
#include <QDialog>

class QCheckBox;
class QLineEdit;
class QListWidget;

namespace qv {

class DocumentInsertion;

// "All Targets": the targets and in-page references of the active document, beside it while
// the user works, and new ones to insert.
class frmTargets : public QDialog {
  Q_OBJECT
 public:
  explicit frmTargets(DocumentInsertion &document);

  void refresh();
  QListWidget *targets() const;     // the list on show
  QListWidget *references() const;  // the list on show
  QLineEdit *newReference() const { return m_newReference; }
  QLineEdit *newTarget() const { return m_newTarget; }

 protected:
  void done(int result) override;

 private:
  void showSorted();
  void insert(QLineEdit *box);

  DocumentInsertion &m_document;
  QListWidget *m_references = nullptr;
  QListWidget *m_referencesSorted = nullptr;
  QCheckBox *m_sortReferences = nullptr;
  QLineEdit *m_newReference = nullptr;
  QListWidget *m_targets = nullptr;
  QListWidget *m_targetsSorted = nullptr;
  QCheckBox *m_sortTargets = nullptr;
  QLineEdit *m_newTarget = nullptr;
};

}  // namespace qv
