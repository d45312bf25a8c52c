#pragma once
#include <QtGlobal>
#include <optional>

namespace qv {

// The line break a document types: each file keeps the one it was written with.
enum class LineEnds { CrLf, Lf, Cr };

// Finds which line breaks a text uses, and its longest line, while it is read a piece at a
// time; a CR LF split between two pieces counts once.
class LineEndCounter {
 public:
  void add(const char *data, qsizetype size);
  // The one kind of line break the text uses; none when it has no line break or mixes them.
  std::optional<LineEnds> consistent() const;
  // The most characters (bytes) between two line breaks.
  qsizetype longestLine() const { return m_longest; }

 private:
  bool m_pendingCr = false;
  qsizetype m_crLf = 0;
  qsizetype m_lf = 0;
  qsizetype m_cr = 0;
  qsizetype m_run = 0;
  qsizetype m_longest = 0;

  void addWithoutLf(const char *begin, const char *end);
  void endLine();
};

}  // namespace qv
