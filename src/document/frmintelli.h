#pragma once
#include <QPointer>
#include <QStringList>
#include <QWidget>
#include <functional>

class QListWidget;

namespace qv {

// The tag list that pops up under the caret while a tag is typed: one for the program, made
// at its first use with the entries of the tags file and kept, hidden between uses. It is a
// popup of the editor's window that never takes the keyboard: the editor keeps every key and
// hands the list its arrow and page keys, so nothing typed is lost.
class frmIntelli : public QWidget {
  Q_OBJECT
 public:
  // The list, made for owner's window at its first use; moved to another window's when an
  // editor of that window asks for it.
  static frmIntelli &forWindowOf(QWidget *owner);
  // The list if it has been made, without making it.
  static frmIntelli *existing();
  ~frmIntelli() override;

  QListWidget *lvIntelliSense() const { return m_list; }
  QStringList entries() const { return m_entries; }
  // False when the tags file is missing: the list then shows that, and nothing can be chosen.
  bool hasEntries() const { return m_found && !m_entries.isEmpty(); }
  // The text last searched for, and its length.
  QString findText() const { return m_findText; }
  int FindLen() const { return int(m_findText.size()); }

  // Selects the first entry that begins with text, in any letter case, and brings it into
  // view; false, with nothing selected, when none does.
  bool FindString(const QString &text);
  // The selected entry; "" when none is.
  QString selectedEntry() const;
  // Moves the selection by rows (a page: pageRows()), stopping at the first and last entry.
  void moveSelection(int rows);
  int pageRows() const;

  // Shows the list under the caret's line (global coordinates) on the caret's screen, above
  // it when there is no room below, without activating it. activate runs on a double click.
  void showBeside(QWidget *owner, const QRect &caretLine, std::function<void()> activate);
  // Whose list is on show; null while it is hidden.
  const QObject *owner() const { return m_owner; }
  void hideFor(const QObject *owner);

 protected:
  void hideEvent(QHideEvent *event) override;

 private:
  explicit frmIntelli(QWidget *window);
  void moveToWindowOf(QWidget *owner);
  // The stored size, kept to what fits the screen and cut to whole rows.
  QSize listSize(const QRect &screen);

  QListWidget *m_list;
  QStringList m_entries;
  bool m_found = false;
  QString m_findText;
  long m_storedWidth = 0;  // twips
  long m_storedHeight = 0;
  QPointer<const QObject> m_owner;
  std::function<void()> m_activate;
};

}  // namespace qv
