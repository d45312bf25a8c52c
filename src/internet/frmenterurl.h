#pragma once
#include <QDialog>
#include <functional>

#include "html/links.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QToolButton;

namespace qv {

class DocumentInsertion;

// "Open URL": the address of a page to fetch, typed or taken from an Internet shortcut or a
// browser's bookmark file, and the local file the page is saved to at once when one is given.
class frmEnterURL : public QDialog {
  Q_OBJECT
 public:
  // Whether a file is already a member of the open project.
  using ProjectTest = std::function<bool(const QString &path)>;

  // insertion: the active document, whose folder the choosers start in and against which a
  // bookmark's "#name" is made an address; may be null.
  frmEnterURL(QWidget *owner, DocumentInsertion *insertion, ProjectTest inProject);

  // True after "Cancel" or the close box, false after "Open".
  bool Cancel() const { return m_cancel; }
  QString address() const;
  bool saveToFile() const;
  QString saveAs() const;

  // What the two buttons do with the file they ask for.
  void readShortcutFile(const QString &path);
  void readBookmarkFile(const QString &path);

  QLineEdit *txtAddress() const { return m_txtAddress; }
  QLineEdit *txtSaveAs() const { return m_txtSaveAs; }
  QCheckBox *chkSave() const { return m_chkSave; }
  QPushButton *cmdOpen() const { return m_cmdOpen; }
  QGroupBox *bookmarkFrame() const { return m_frame; }
  QListWidget *lstNSBookmark() const { return m_lstNSBookmark; }
  QLabel *lblFileName() const { return m_lblFileName; }

 private:
  void browseSaveAs();
  void chooseShortcut();
  void chooseBookmarks();
  void bookmarkChosen(int row);
  void open();
  // The folder the choosers start in: the active document's, else the home folder.
  QString startFolder() const;
  void fitHeight(long twips);

  DocumentInsertion *m_insertion;
  ProjectTest m_inProject;
  bool m_cancel = true;
  LinkList m_bookmarks;
  QString m_bookmarkFile;
  // The name the save chooser confirmed: it asked about replacing it already.
  QString m_confirmed;
  QLineEdit *m_txtAddress;
  QCheckBox *m_chkSave;
  QLineEdit *m_txtSaveAs;
  QToolButton *m_cmdBrowse;
  QPushButton *m_cmdOpen;
  QGroupBox *m_frame;
  QLabel *m_lblFileName;
  QListWidget *m_lstNSBookmark;
};

}  // namespace qv
