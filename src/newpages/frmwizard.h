#pragma once
#include <QDialog>

#include "newpages/wizardpage.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;

namespace qv {

class ColourEdit;
class DocumentInsertion;
class TilePreview;

// "HTML Wizard": a new page from four pages of fields; Finish builds it. The entries the
// user keeps as defaults live in the profile's wizard.ini.
class frmWizard : public QDialog {
  Q_OBJECT
 public:
  // editor answers whether the file to write is open with unsaved changes; none: it is not.
  frmWizard(QWidget *owner, bool lowerCase, const DocumentInsertion *editor = nullptr);

  bool Cancel() const { return m_cancel; }
  QString DocText() const { return m_docText; }
  QString Filename() const;
  int page() const { return m_page; }
  QLineEdit *field(const char *name) const;

  // The profile's file of remembered entries.
  static QString settingsFile();

 protected:
  bool eventFilter(QObject *watched, QEvent *event) override;

 private:
  void showPage(int page);
  void next();
  void build();
  void applyColour(int index);
  void showPicture();
  void saveDefaults();
  // False when the file named exists and the user keeps it.
  bool mayReplaceFile();
  QString pageFolder() const;
  WizardPage collect() const;

  bool m_lowerCase;
  const DocumentInsertion *m_editor;
  // The file the chooser took, which asked about replacing it already.
  QString m_chosenFile;
  bool m_cancel = true;
  QString m_docText;
  int m_page = 0;
  QStackedWidget *m_pages = nullptr;
  QPushButton *m_back = nullptr;
  QPushButton *m_next = nullptr;
  QLineEdit *m_file = nullptr;
  QLineEdit *m_title = nullptr;
  QComboBox *m_docType = nullptr;
  QLineEdit *m_css = nullptr;
  QLineEdit *m_picture = nullptr;
  ColourEdit *m_colours[5] = {};
  TilePreview *m_preview = nullptr;
  QLabel *m_samples[4] = {};
  QLineEdit *m_description = nullptr;
  QComboBox *m_type = nullptr;
  QLineEdit *m_keywords = nullptr;
  QLineEdit *m_creation = nullptr;
  QLineEdit *m_expires = nullptr;
  QLineEdit *m_revisit = nullptr;
  QCheckBox *m_noIndex = nullptr;
  QCheckBox *m_noFollow = nullptr;
  QLineEdit *m_copyright = nullptr;
  QLineEdit *m_email = nullptr;
  QComboBox *m_language = nullptr;
  QCheckBox *m_saveDefaults = nullptr;
};

}  // namespace qv
