/*
 * Paces the live page's renders. textChanged restarts a single-shot timer, and its timeout or
 * renderSoon reaches due(). due() numbers a render and emits renderDue, unless the schedule is
 * off, the owner's callback reports an unclosed tag, or a render is still running; in that last
 * case it only marks one as waiting. renderFinished with the running number starts the waiting
 * render at once.
 */
#include "document/livepreviewschedule.h"

namespace qv {

namespace {
constexpr int kDefaultPauseMs = 300;
// What the engine allows a data address, less room for its "data:text/html;charset=UTF-8;base64,".
constexpr qsizetype kLongestAddress = 2 * 1024 * 1024;
constexpr qsizetype kAddressHead = 64;

bool opensTag(char next) {
  const auto c = static_cast<unsigned char>(next);
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '/' || c == '!' || c == '?';
}
}  // namespace

bool InsideOpenTag(QByteArrayView text, qsizetype pos) {
  pos = qBound<qsizetype>(0, pos, text.size());
  for (qsizetype i = pos - 1; i >= 0; --i) {
    const char c = text[i];
    if (c == '>') return false;
    // A '<' followed by a blank is a less-than sign: with "a < b" and pos at the end this gives
    // false, and with "a <p cl" it gives true.
    if (c == '<') return i + 1 == pos || opensTag(text[i + 1]);
  }
  return false;
}

bool FitsInlinePage(qsizetype utf8Bytes) {
  // Base64 turns each started group of 3 bytes into 4. 1,572,816 bytes give 2,097,088, and the
  // 64-byte head brings that to exactly 2 MB, which still fits; one byte more does not.
  const qsizetype encoded = (utf8Bytes + 2) / 3 * 4;
  return encoded + kAddressHead <= kLongestAddress;
}

LivePreviewSchedule::LivePreviewSchedule(TextState insideTag, QObject *parent)
    : QObject(parent), m_insideTag(std::move(insideTag)) {
  m_timer.setSingleShot(true);
  m_timer.setInterval(kDefaultPauseMs);
  connect(&m_timer, &QTimer::timeout, this, &LivePreviewSchedule::due);
}

void LivePreviewSchedule::setPause(int ms) { m_timer.setInterval(ms); }

void LivePreviewSchedule::setEnabled(bool on) {
  m_enabled = on;
  if (on) return;
  m_timer.stop();
  m_waiting = false;
  // Zeroing the running number makes a late renderFinished from the forgotten render fail the
  // number check.
  m_running = 0;
}

void LivePreviewSchedule::textChanged() {
  if (!m_enabled) return;
  m_waiting = false;
  m_timer.start();
}

void LivePreviewSchedule::renderSoon() {
  if (!m_enabled) return;
  m_timer.stop();
  due();
}

void LivePreviewSchedule::renderFinished(int number) {
  if (number != m_running) return;
  m_running = 0;
  if (!m_waiting) return;
  m_waiting = false;
  due();
}

void LivePreviewSchedule::due() {
  if (!m_enabled) return;
  if (m_insideTag && m_insideTag()) return;
  if (m_running) {
    m_waiting = true;
    return;
  }
  m_running = ++m_number;
  emit renderDue(m_running);
}

}  // namespace qv
