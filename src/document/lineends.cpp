#include "document/lineends.h"

namespace qv {

void LineEndCounter::add(const char *data, qsizetype size) {
  for (qsizetype i = 0; i < size; ++i) {
    const char c = data[i];
    if (m_pendingCr) {
      m_pendingCr = false;
      if (c == '\n') {
        ++m_crLf;
        continue;
      }
      ++m_cr;
    }
    if (c == '\r')
      m_pendingCr = true;
    else if (c == '\n')
      ++m_lf;
  }
}

std::optional<LineEnds> LineEndCounter::consistent() const {
  const qsizetype cr = m_cr + (m_pendingCr ? 1 : 0);
  const int kinds = (m_crLf > 0) + (m_lf > 0) + (cr > 0);
  if (kinds != 1) return std::nullopt;
  if (m_crLf > 0) return LineEnds::CrLf;
  return m_lf > 0 ? LineEnds::Lf : LineEnds::Cr;
}

}  // namespace qv
