#pragma once
#include <QObject>
#include <QTimer>
#include <functional>
#include <memory>

#include "document/recoveryfile.h"

namespace qv {

class htmText;
class RecoveryStore;

// Keeps one document's recovery entry in step with its unsaved text: a change starts the clock,
// and within the interval the text goes to the store, taken once however many keys came
// meanwhile. A document with nothing unsaved has no entry.
class DocumentRecovery : public QObject {
  Q_OBJECT
 public:
  // The longest a change waits before it is written; kept under five seconds with room for the
  // write itself.
  static constexpr int kInterval = 4000;

  // describe fills in everything of an entry but its text and time.
  DocumentRecovery(std::shared_ptr<RecoveryStore> store, htmText &editor,
                   std::function<RecoveryEntry()> describe, QObject *parent = nullptr);

  // The text changed, or the document became modified.
  void changed();
  // Saved, or closed without saving: the entry goes.
  void settled();
  // Hands the entry to the store now, when the document has unsaved changes; what ending the
  // program after a failure keeps.
  void keepNow();
  // A restored entry becomes this document's own.
  bool adopt(const QString &path);
  bool active() const { return m_store != nullptr; }

 private:
  void snapshot();

  // Shared: the document may go after the frame that made the store.
  std::shared_ptr<RecoveryStore> m_store;
  htmText &m_editor;
  std::function<RecoveryEntry()> m_describe;
  QTimer m_timer;
  int m_document = 0;
  bool m_hasEntry = false;
};

}  // namespace qv
