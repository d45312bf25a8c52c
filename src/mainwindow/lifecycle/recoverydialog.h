#pragma once
#include <QDialog>
#include <QList>
#include <functional>

#include "document/recoverystore.h"

class QPushButton;
class QTreeWidget;

namespace qv {

// "Recover Unsaved Work": the texts a run that did not end normally left behind, each with its
// document's name, when it was kept and its size. Restore and Discard act on the selected ones
// through the handlers given; closing keeps the rest for the next start.
class RecoveryDialog : public QDialog {
  Q_OBJECT
 public:
  using Entry = RecoveryStore::LeftEntry;
  // True when the entry was dealt with and leaves the list.
  using Handler = std::function<bool(const Entry &)>;

  RecoveryDialog(const QList<Entry> &entries, Handler restore, Handler discard, QWidget *parent = nullptr);

  QTreeWidget *list() const { return m_list; }
  QPushButton *restoreButton() const { return m_restore; }
  QPushButton *discardButton() const { return m_discard; }
  // The entries still listed.
  QList<Entry> remaining() const;

 private:
  void act(const Handler &handler);
  void updateButtons();

  QList<Entry> m_entries;
  Handler m_restoreHandler;
  Handler m_discardHandler;
  QTreeWidget *m_list = nullptr;
  QPushButton *m_restore = nullptr;
  QPushButton *m_discard = nullptr;
};

}  // namespace qv
