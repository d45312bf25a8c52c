#pragma once
#include <QObject>

namespace qv {

class htmText;

// Turns the umlauts, "ß" and "§" typed into an HTML document into their entities as they
// arrive, however they were typed (a key, a dead key, an input method). Scripts, style
// sheets and server code keep the characters, and one Undo right after gives the typed
// character back.
class TypedEntities : public QObject {
  Q_OBJECT
 public:
  explicit TypedEntities(htmText &editor);
  void setEnabled(bool on) { m_enabled = on; }
  bool enabled() const { return m_enabled; }

 private:
  void onCharAdded(uint character);

  htmText &m_editor;
  bool m_enabled = false;
};

}  // namespace qv
