#pragma once
#include <QDBusConnection>
#include <QList>
#include <QPoint>
#include <QRect>
#include <QString>

#include <functional>

namespace qve2e {

// An object of the program's accessibility tree as a screen reader sees it, read in one go so
// that a search and its failure message describe the same moment.
struct Widget {
  QString role;         // the tree's own role name: "menu item", "push button", "page tab", "text"
  QString name;         // the visible text, without the mnemonic's '&'
  QString description;  // a button's tool tip
  QRect extents;        // on the screen; read only for what a step clicks or measures
  bool showing = false;
  bool enabled = false;
  bool focused = false;
  bool active = false;  // a window that has the keyboard
  QList<Widget> children;
  // Where the object lives on the accessibility bus.
  QString service;
  QString path;

  // The visible text or the tool tip is this text; '*' in it stands for any run of characters
  // (a recent file's entry shows only the end of its path).
  bool shows(const QString &text) const;
  // The first object below this one, depth first, for which wanted is true.
  const Widget *find(const std::function<bool(const Widget &)> &wanted) const;
  QList<const Widget *> findAll(const std::function<bool(const Widget &)> &wanted) const;
  // The named objects below this one, one a line, indented by depth: what a failure lists.
  QString outline() const;

 private:
  void outline(QString &out, int depth) const;
};

// The accessibility bus of one display, reached through that display's session bus (where
// at-spi2-core's launcher serves its address), and the program's tree on it.
class AccessibilityBus {
 public:
  // Empty on success, else what went wrong.
  QString connect(const QString &sessionBusAddress);
  void disconnect();

  // How much of each window a read takes in. Reading costs a few calls per object, and the
  // frame has hundreds of them; the rows of lists and trees are read only when asked for
  // (a file tree can have thousands), and then only those of the lists on show.
  enum class Depth { Windows, MenuBar, Everything, Rows };

  // The program's windows that are shown, each read with what shows in it down to the
  // depth; empty while the program has not joined the bus.
  QList<Widget> windows(qint64 pid, Depth depth = Depth::Everything);
  // Where the object is on the screen; empty when it is nowhere.
  QRect extents(const Widget &widget);
  // The whole text of an object with text (a text box, a page of output); empty without.
  QString allText(const Widget &widget);
  // Where the character at this offset of the object's text is on the screen; empty when it
  // is not shown.
  QRect characterExtents(const Widget &widget, int offset);
  // Where the caret of an object with text stands, as an offset into its text; -1 without.
  int caretOffset(const Widget &widget);
  // The keys that press the object, as Qt names them ("Alt+F" for a menu's mnemonic); empty
  // when it has none.
  QString keyBinding(const Widget &widget);

 private:
  QString applicationOf(qint64 pid);

  QString m_connectionName;
  QString m_application;  // the program's name on the bus, found once
  qint64 m_pid = 0;
};

}  // namespace qve2e
