#pragma once
#include <QDialog>

#include "html/links.h"
#include "markupdialogs/linkmarkup.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QRadioButton;

namespace qv {

// "Insert external Link": a link or a jump button from a protocol and an address, with the
// address taken from an Internet shortcut or a bookmark file if the user likes.
class frmExternLink : public QDialog {
  Q_OBJECT
 public:
  // selectedText presets the displayed name; documentFile is where relative addresses start.
  frmExternLink(QWidget *owner, const QString &selectedText, const QString &documentFile);

  bool Cancel() const { return result() != QDialog::Accepted; }
  ExternalLink link() const;
  // Reads a bookmark file into the list, as "&NS Bookmark" does after its file dialog.
  void readBookmarks(const QString &file);
  void readShortcut(const QString &file);
  QListWidget *bookmarks() const { return m_bookmarks; }

 protected:
  void showEvent(QShowEvent *event) override;

 private:
  void chooseProtocol(int index);
  void styleChanged();
  void chooseShortcut();
  void chooseBookmarkFile();
  void chooseBookmark(int row);

  QString m_selectedText;
  QString m_documentFile;
  QString m_bookmarkFile;
  LinkList m_links;
  QComboBox *m_protocol = nullptr;
  QLineEdit *m_url = nullptr;
  QLineEdit *m_name = nullptr;
  QComboBox *m_target = nullptr;
  QLineEdit *m_text = nullptr;
  QLineEdit *m_title = nullptr;
  QLineEdit *m_status = nullptr;
  QRadioButton *m_default = nullptr;
  QRadioButton *m_button = nullptr;
  QGroupBox *m_bookmarkFrame = nullptr;
  QLabel *m_bookmarkLabel = nullptr;
  QListWidget *m_bookmarks = nullptr;
};

}  // namespace qv
