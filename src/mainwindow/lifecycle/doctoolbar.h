#pragma once
#include <QObject>
#include <QString>
#include <functional>

class QAction;
class QMdiSubWindow;
class QMenu;

namespace qv {

class DocLifecycle;

// The document tool bar: its keyed buttons and the drop-down menus of "New", "Open", "Save",
// "SaveAs", "Close" and "DateTime", each built afresh when its arrow is pressed.
class DocToolbar : public QObject {
  Q_OBJECT
 public:
  explicit DocToolbar(DocLifecycle &lifecycle);

  QAction *button(const QString &key) const;
  QMenu *dropDown(const QString &key) const;
  // Fills a button's drop-down menu as opening it does.
  void buildDropDown(const QString &key);

 private:
  QAction *addButton(const QString &key, const QString &text, int standardIcon, bool dropDown);
  void buildOpenMenu(QMenu *menu);
  void buildWindowMenu(QMenu *menu, const QString &prefix, const std::function<void(QMdiSubWindow *)> &act);
  void onButton(const QString &key);
  void editorCommand(const QString &key);

  DocLifecycle &m_life;
};

}  // namespace qv
