#pragma once
#include <QByteArray>
#include <QVector>
#include <algorithm>
#include <climits>
#include <utility>

#include "document/textsource.h"

namespace qvtest {

// A text held in a plain byte array, with CR, LF and CR LF line breaks as the editor has
// them. It notes the first byte read since the last look, which shows where a count began.
class ByteText : public qv::TextSource {
 public:
  explicit ByteText(const QByteArray &bytes, long tab = 4) : m_tab(tab) { setBytes(bytes); }

  void setBytes(const QByteArray &bytes) {
    m_bytes = bytes;
    m_starts = {0};
    for (qsizetype i = 0; i < m_bytes.size(); ++i) {
      if (m_bytes[i] == '\r' && i + 1 < m_bytes.size() && m_bytes[i + 1] == '\n') ++i;
      if (m_bytes[i] == '\r' || m_bytes[i] == '\n') m_starts << long(i + 1);
    }
  }
  void replace(long pos, long removed, const QByteArray &inserted) {
    setBytes(QByteArray(m_bytes).replace(pos, removed, inserted));
  }
  void setTabWidth(long tab) { m_tab = tab; }
  // The first byte read since the last call, LONG_MAX when nothing was read.
  long takeFirstRead() { return std::exchange(m_firstRead, LONG_MAX); }

  long length() const override { return long(m_bytes.size()); }
  long lineCount() const override { return long(m_starts.size()); }
  long lineOf(long pos) const override {
    return long(std::upper_bound(m_starts.begin(), m_starts.end(), pos) - m_starts.begin()) - 1;
  }
  long lineStart(long line) const override { return m_starts.value(line, length()); }
  long lineEnd(long line) const override {
    long end = line + 1 < lineCount() ? m_starts[line + 1] : length();
    while (end > lineStart(line) &&
           (m_bytes.at(qsizetype(end - 1)) == '\n' || m_bytes.at(qsizetype(end - 1)) == '\r'))
      --end;
    return end;
  }
  const unsigned char *bytes(long start, long) const override {
    if (start < m_firstRead) m_firstRead = start;
    return reinterpret_cast<const unsigned char *>(m_bytes.constData()) + start;
  }
  long tabWidth() const override { return m_tab; }

 private:
  QByteArray m_bytes;
  QVector<long> m_starts;
  long m_tab;
  mutable long m_firstRead = LONG_MAX;
};

}  // namespace qvtest
