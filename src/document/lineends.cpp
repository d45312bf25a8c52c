#include "document/lineends.h"

#include <cstring>

namespace qv {

// Pages run to tens of megabytes: the breaks are found with memchr, which looks at many bytes
// at a time, rather than byte by byte.
void LineEndCounter::add(const char *data, qsizetype size) {
  const char *p = data;
  const char *const end = data + size;
  while (p < end) {
    const auto *lf = static_cast<const char *>(std::memchr(p, '\n', end - p));
    addWithoutLf(p, lf ? lf : end);
    if (!lf) break;
    if (m_pendingCr) {
      m_pendingCr = false;
      ++m_crLf;
    } else {
      ++m_lf;
    }
    endLine();
    p = lf + 1;
  }
  m_longest = qMax(m_longest, m_run);
}

void LineEndCounter::addWithoutLf(const char *begin, const char *end) {
  while (begin < end) {
    const auto *cr = static_cast<const char *>(std::memchr(begin, '\r', end - begin));
    const char *const stop = cr ? cr : end;
    // A CR followed by anything but an LF is a line break of its own.
    if (m_pendingCr && (stop > begin || cr)) {
      m_pendingCr = false;
      ++m_cr;
    }
    m_run += stop - begin;
    if (!cr) return;
    endLine();
    m_pendingCr = true;
    begin = cr + 1;
  }
}

void LineEndCounter::endLine() {
  m_longest = qMax(m_longest, m_run);
  m_run = 0;
}

std::optional<LineEnds> LineEndCounter::consistent() const {
  const qsizetype cr = m_cr + (m_pendingCr ? 1 : 0);
  const int kinds = (m_crLf > 0) + (m_lf > 0) + (cr > 0);
  if (kinds != 1) return std::nullopt;
  if (m_crLf > 0) return LineEnds::CrLf;
  return m_lf > 0 ? LineEnds::Lf : LineEnds::Cr;
}

}  // namespace qv
