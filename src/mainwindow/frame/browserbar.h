#pragma once
#include <QObject>

class QAction;
class QCheckBox;
class QComboBox;
class QMdiSubWindow;
class QToolBar;

namespace qv {

class frmMain;
class frmDocument;

// The frame's preview commands: the Browser tool bar (history buttons, address box and the
// offline switch) acting on the active document's page view, and View's "Editor" and
// "Preview" items that switch the active document between source and preview.
class BrowserBar : public QObject {
  Q_OBJECT
 public:
  explicit BrowserBar(frmMain &frame);

  QAction *button(const QString &key) const;
  QComboBox *addressBox() const { return m_address; }
  QCheckBox *offlineBox() const { return m_offline; }
  QAction *editorItem() const { return m_editorItem; }
  QAction *previewItem() const { return m_previewItem; }

  void setAddressText(const QString &text);
  // Puts a previewed file at the top of the address list, in place of an entry that begins
  // with it.
  void pushAddress(const QString &path);
  // Sets the box without it counting as the user's click.
  void setOfflineChecked(bool offline);
  // A history command of the page view became possible or impossible (webDoc::Command).
  void setCommandEnabled(int command, bool enabled);

  // View > "Editor" (0) and "Preview" (1): selects that tab of the active document.
  void showView(int tab);

 private:
  // Listens to a new document window's preview.
  void follow(QMdiSubWindow *window);
  // The document window that came to the front shows its page view's state on the bar.
  void showStateOf(frmDocument &doc);
  frmDocument *activeDocument() const;
  void navigateTo(const QString &text);
  void addViewItems();

  frmMain &m_frame;
  QToolBar *m_bar = nullptr;
  QComboBox *m_address = nullptr;
  QCheckBox *m_offline = nullptr;
  QAction *m_editorItem = nullptr;
  QAction *m_previewItem = nullptr;
};

}  // namespace qv
