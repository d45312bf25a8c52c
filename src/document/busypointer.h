#pragma once
#include <QApplication>

namespace qv {

// Shows the busy mouse pointer for the lifetime of a scope, restored however the scope ends.
class BusyPointer {
 public:
  BusyPointer() { QApplication::setOverrideCursor(Qt::WaitCursor); }
  ~BusyPointer() { QApplication::restoreOverrideCursor(); }
  BusyPointer(const BusyPointer &) = delete;
  BusyPointer &operator=(const BusyPointer &) = delete;
};

}  // namespace qv
