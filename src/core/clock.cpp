/*
 * TickCount and CurrentDateTime read the most recently installed ClockOverride while one exists,
 * and the real clocks otherwise. Each override remembers the previously active one and restores it
 * when destroyed, so overrides must end in reverse order of creation.
 */
#include "core/clock.h"

#include <chrono>
#include <utility>

namespace qv {

namespace {
ClockOverride *&activeOverride() {
  static ClockOverride *current = nullptr;
  return current;
}
}  // namespace

qint64 TickCount() {
  if (const ClockOverride *o = activeOverride()) return o->ticks();
  using namespace std::chrono;
  const qint64 ms = duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
  // A steady-clock reading of 0 or below becomes 1, which keeps 0 free to mean "not started".
  return ms > 0 ? ms : 1;
}

QDateTime CurrentDateTime() {
  if (const ClockOverride *o = activeOverride()) return o->now();
  return QDateTime::currentDateTime();
}

ClockOverride::ClockOverride(qint64 ticks, QDateTime now)
    : m_ticks(ticks), m_now(std::move(now)), m_previous(activeOverride()) {
  activeOverride() = this;
}

ClockOverride::~ClockOverride() { activeOverride() = m_previous; }

void ClockOverride::advance(qint64 milliseconds) {
  m_ticks += milliseconds;
  m_now = m_now.addMSecs(milliseconds);
}

}  // namespace qv
