#pragma once
#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QTabWidget;

namespace qv {

class WebProject;

// "Projectoptions": the folders, index page, server address and line breaks of the current
// project. OK writes every value back and leaves the project to be saved.
class frmProjOptions : public QDialog {
  Q_OBJECT
 public:
  frmProjOptions(QWidget *owner, WebProject &project);

  QLineEdit *folderBox(int index) const { return m_folders[index]; }
  QComboBox *indexBox() const { return m_index; }
  QCheckBox *replaceRootBox() const { return m_replaceRoot; }
  QLineEdit *addressBox() const { return m_address; }
  QComboBox *lineBreakBox() const { return m_lineBreak; }
  QTabWidget *pages() const { return m_pages; }

  void browseFolder(int index);
  void browseIndexFile();
  void save();

 private:
  WebProject &m_project;
  QTabWidget *m_pages;
  QLineEdit *m_folders[4];
  QLabel *m_folderLabels[4];
  QComboBox *m_index;
  QCheckBox *m_replaceRoot;
  QLineEdit *m_address;
  QComboBox *m_lineBreak;
};

}  // namespace qv
