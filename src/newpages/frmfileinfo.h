#pragma once
#include <QDialog>

class QCheckBox;
class QComboBox;
class QLineEdit;

namespace qv {

class DocumentInsertion;

// "Documentinfo": sizes, counts, title and download times of the active document and its
// saved file, and its read-only switch.
class frmFileInfo : public QDialog {
  Q_OBJECT
 public:
  explicit frmFileInfo(DocumentInsertion &document);

  QLineEdit *field(const char *name) const;
  QComboBox *speed(int index) const { return m_speeds[index]; }

 protected:
  void done(int result) override;

 private:
  void showTimes();

  DocumentInsertion &m_document;
  QComboBox *m_speeds[2] = {};
  QLineEdit *m_times[2] = {};
  qint64 m_savedSize = 0;
  qint64 m_characters = 0;
};

// File > "Documentinfo..." for the active document of the frame.
void showDocumentInfo(DocumentInsertion &document);

}  // namespace qv
