#pragma once
#include <QObject>
#include <QString>

namespace qv {

class htmText;

// The tag list of one editor: it pops up when "<" is typed, narrows to the tag typed so far
// and puts the chosen entry in place of it, a single tag or a pair round the selection. Tab
// and Enter take an entry only when one is selected and begins with what was typed; the
// arrow and page keys move in the list while the keyboard stays with the editor.
class TagCompletion : public QObject {
  Q_OBJECT
 public:
  explicit TagCompletion(htmText &editor);
  // The list does not outlive its editor on the screen.
  ~TagCompletion() override;

  // On in an HTML document with the list switched on; going off hides the list.
  void setEnabled(bool on);
  bool enabled() const { return m_enabled; }
  // Whether this editor's list is on show.
  bool shown() const;

  void ShowIntelli();
  void HideIntelli();
  // Puts the selected entry in place of the typed tag, as one undo step; false, with nothing
  // changed, when no entry is selected or the selected one does not begin with the tag typed.
  bool InsertIntelli();
  // The tag being typed: from the nearest "<" before the caret on its line up to the caret.
  QString GetPrevTag() const;

 private:
  void onCharAdded(uint character);
  void onKeyDown(int key, Qt::KeyboardModifiers modifiers, bool *cancel);
  // The list follows the caret and what has been typed since "<".
  void follow();
  void place();

  htmText &m_editor;
  bool m_enabled = false;
};

}  // namespace qv
