#pragma once
#include <QListWidget>

namespace qv {

// Moves the current entry of a list up (by < 0) or down and keeps it current and in view;
// nothing happens at either end.
inline void MoveCurrentEntry(QListWidget *list, int by) {
  const int row = list->currentRow();
  const int to = row + by;
  if (row < 0 || to < 0 || to >= list->count()) return;
  QListWidgetItem *item = list->takeItem(row);
  list->insertItem(to, item);
  list->setCurrentItem(item);
  list->scrollToItem(item);
}

}  // namespace qv
