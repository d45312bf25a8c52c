#include "document/documentrecovery.h"

#include "core/clock.h"
#include "document/htmtext.h"
#include "document/recoverystore.h"

namespace qv {

DocumentRecovery::DocumentRecovery(std::shared_ptr<RecoveryStore> store, htmText &editor,
                                   std::function<RecoveryEntry()> describe, QObject *parent)
    : QObject(parent),
      m_store(store && store->started() ? std::move(store) : nullptr),
      m_editor(editor),
      m_describe(std::move(describe)) {
  if (m_store) m_document = m_store->newDocument();
  m_timer.setSingleShot(true);
  m_timer.setInterval(kInterval);
  connect(&m_timer, &QTimer::timeout, this, [this] { snapshot(); });
}

void DocumentRecovery::changed() {
  // The clock is not restarted by later keys: steady typing must not put the copy off forever.
  if (m_store && !m_timer.isActive()) m_timer.start();
}

void DocumentRecovery::settled() {
  m_timer.stop();
  if (!m_store || !m_hasEntry) return;
  m_store->remove(m_document);
  m_hasEntry = false;
}

void DocumentRecovery::keepNow() {
  m_timer.stop();
  snapshot();
}

bool DocumentRecovery::adopt(const QString &path) {
  if (!m_store || !m_store->adopt(path, m_document)) return false;
  m_hasEntry = true;
  return true;
}

void DocumentRecovery::snapshot() {
  if (!m_store) return;
  if (!m_editor.Modified()) {
    settled();
    return;
  }
  RecoveryEntry entry = m_describe();
  entry.time = CurrentDateTime();
  // The one copy the user interface pays for; the store writes it on its own thread.
  const QByteArrayView text = m_editor.textBytes();
  entry.text = QByteArray(text.data(), text.size());
  m_store->save(m_document, std::move(entry));
  m_hasEntry = true;
}

}  // namespace qv
