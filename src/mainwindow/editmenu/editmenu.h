#pragma once
#include <QObject>
#include <QString>
#include <QVector>
#include <functional>

class QAction;
class QKeyEvent;
class QMenu;

namespace qv {

class frmDocument;
class frmMain;
class htmText;

// The Edit menu of the frame: the editor's own commands on the active document, the
// whole-document transforms, and find next with the remembered search text.
class EditMenu : public QObject {
  Q_OBJECT
 public:
  // Builds the menu and puts it into the frame's menu bar before the View menu.
  explicit EditMenu(frmMain &frame);

  QMenu *menu() const { return m_menu; }
  QAction *action(const QString &objectName) const;

  // What happens just before the menu opens: every item enabled by its rule.
  void prepareMenu();

  // The last text searched for with the find dialog; "Find next" repeats it.
  QString FindString() const { return m_findString; }
  void setFindString(const QString &text) { m_findString = text; }

  void EditReplaceTabWithSpace();
  void EditStripTags();
  void EditSpecChar2HTM();
  void EditHTM2SpecChar();
  void EditFindNext();

 protected:
  // Find dialogs are noticed however they were opened: from here, a tool bar button or code.
  bool eventFilter(QObject *watched, QEvent *event) override;

 private:
  struct Item {
    QAction *action;
    std::function<bool(frmDocument &)> enabled;
  };

  QAction *addItem(QMenu *menu, const QString &objectName, const QString &caption, const QKeySequence &key,
                   std::function<bool(frmDocument &)> enabled, std::function<void(frmDocument &)> run);
  frmDocument *activeDocument() const;
  // True when a key typed in the active document's editor belongs to a menu item whose command
  // applies now.
  bool claimsKey(QObject *watched, const QKeyEvent &key) const;
  // One whole-document transform on the active document, after a Yes to the question if
  // there is one.
  void transformActive(const QString &procedure, const QString &question, const QString &status,
                       const std::function<QString(const QString &)> &convert);
  // Follows the editor's find dialog so its searches become FindString.
  void watchFindDialog(htmText *editor);

  frmMain &m_frame;
  QMenu *m_menu;
  QVector<Item> m_items;
  QString m_findString;
};

}  // namespace qv
