#pragma once
#include <QDateTime>
#include <QtGlobal>

namespace qv {

// Milliseconds on a clock that never goes backwards; 0 is never returned, so callers may
// use 0 for "not started".
qint64 TickCount();

// The wall-clock time of day and date.
QDateTime CurrentDateTime();

// Stands in for the real clock while it exists, so editing times and stamps can be set
// from a test; advance() moves ticks and time of day together.
class ClockOverride {
 public:
  explicit ClockOverride(qint64 ticks = 1000, QDateTime now = QDateTime(QDate(2024, 1, 2), QTime(3, 4, 5)));
  ~ClockOverride();
  ClockOverride(const ClockOverride &) = delete;
  ClockOverride &operator=(const ClockOverride &) = delete;

  void advance(qint64 milliseconds);
  qint64 ticks() const { return m_ticks; }
  const QDateTime &now() const { return m_now; }

 private:
  qint64 m_ticks;
  QDateTime m_now;
  ClockOverride *m_previous;
};

}  // namespace qv
