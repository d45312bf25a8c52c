// Bringing back the unsaved texts of a run that did not end normally.
#include <QMdiSubWindow>

#include "core/errorreport.h"
#include "core/prompt.h"
#include "document/frmdocument.h"
#include "document/recoverystore.h"
#include "mainwindow/frame/frmmain.h"
#include "mainwindow/lifecycle/doclifecycle.h"
#include "mainwindow/lifecycle/recoverydialog.h"

namespace qv {

void DocLifecycle::offerRecovery() {
  const std::shared_ptr<RecoveryStore> store = m_frame.recoveryStore();
  if (!store || !store->started()) return;
  Procedure proc(QStringLiteral("frmMain"), QStringLiteral("offerRecovery"));
  QList<RecoveryStore::LeftEntry> entries;
  proc.step([&] { entries = store->leftBehind(); });
  if (!entries.isEmpty()) {
    const auto restore = [&](const RecoveryStore::LeftEntry &left) {
      bool restored = false;
      proc.step([&] {
        const std::optional<RecoveryEntry> entry = store->read(left.path);
        if (!entry) {
          Prompt(QStringLiteral("The kept text of '") + left.entry.name + QStringLiteral("' can't be read."),
                 PromptIcon::Exclamation);
          return;
        }
        if (entry->untitled) ++m_counter;
        frmDocument *doc = frmDocument::restore(m_frame, *entry, left.path, m_counter);
        adopt(doc);
        m_frame.ListWindows();
        restored = true;
      });
      return restored;
    };
    const auto discard = [&](const RecoveryStore::LeftEntry &left) { return store->discard(left.path); };
    RecoveryDialog dialog(entries, restore, discard, &m_frame);
    if (m_recoveryRunner)
      m_recoveryRunner(dialog);
    else
      dialog.exec();
  }
  // What was closed on is offered again at the next start, or by a program started meanwhile.
  store->releaseLeftBehind();
}

}  // namespace qv
