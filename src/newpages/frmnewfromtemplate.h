#pragma once
#include <QDialog>

class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QStackedWidget;

namespace qv {

class DocumentInsertion;
class webDoc;

// The file chooser of templates and scripts: one folder's files with their icons, previews as
// text or page, rename and delete, and the default template marked and protected.
class frmNewFromTemplate : public QDialog {
  Q_OBJECT
 public:
  // saveDialog shows the "Name:" field; templateMode turns the default template's handling on.
  frmNewFromTemplate(QWidget *owner, const QString &folder, bool saveDialog, bool templateMode,
                     const QString &caption);

  bool Cancel() const { return m_cancel; }
  // The chosen file's full path.
  QString Filename() const;
  QString nameText() const;
  void setNameText(const QString &name);
  QListWidget *list() const { return m_list; }
  QMenu *menu() const { return m_menu; }
  QPlainTextEdit *textPreview() const { return m_text; }

  void fill();
  void previewText();
  void previewPage();
  void hidePreview();
  void renameSelected(const QString &newName);
  void deleteSelected();
  void makeDefault();

 protected:
  void done(int result) override;

 private:
  QString defaultName() const;
  QString previewSource() const;
  void markDefault();

  QString m_folder;
  bool m_save;
  bool m_templates;
  bool m_cancel = true;
  QListWidget *m_list = nullptr;
  QPlainTextEdit *m_text = nullptr;
  webDoc *m_page = nullptr;
  QStackedWidget *m_views = nullptr;
  QPushButton *m_edit = nullptr;
  QPushButton *m_hidePreview = nullptr;
  QPushButton *m_ok = nullptr;
  QLineEdit *m_name = nullptr;
  QMenu *m_menu = nullptr;
  QAction *m_default = nullptr;
  QString m_renaming;  // the name of the entry being renamed
};

// File > "Save as Template...": the active document as a template with its caret trailer.
void saveAsTemplate(DocumentInsertion &document);
// The template chooser for "New from Template..."; the chosen path or empty.
QString chooseTemplate(QWidget *owner);
// The scripts chooser for Insert > "Script..."; the chosen path or empty.
QString chooseScript(QWidget *owner);

}  // namespace qv
