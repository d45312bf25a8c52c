#pragma once
#include <QDialog>

#include "document/htmrange.h"
#include "markupdialogs/footnotes.h"

class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QScrollBar;

namespace qv {

class DocumentInsertion;

// "Footnotes": numbered references in the running text and their notes at the end, linked
// both ways; it stays beside the document while the user works.
class frmFootNotes : public QDialog {
  Q_OBJECT
 public:
  explicit frmFootNotes(DocumentInsertion &document);

  void insertReference();
  void insertFootnote();
  void textEndOrBack();
  QLineEdit *number() const { return m_number; }
  QPlainTextEdit *text() const { return m_text; }
  QComboBox *style() const { return m_style; }
  QPushButton *textEndButton() const { return m_textEnd; }

 protected:
  void done(int result) override;

 private:
  void insert(const QString &markup);
  void numberEdited();
  // An empty or zero number stands for no footnote: it becomes 1.
  void correctNumber();
  FootnoteMarkers markers() const;

  DocumentInsertion &m_document;
  QPlainTextEdit *m_text = nullptr;
  QLineEdit *m_number = nullptr;
  QScrollBar *m_numberBar = nullptr;
  QComboBox *m_style = nullptr;
  QPushButton *m_textEnd = nullptr;
  FootnoteMarkers m_markers[3];
  htmRange m_remembered;
};

}  // namespace qv
