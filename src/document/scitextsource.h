#pragma once
#include "document/textsource.h"

class QsciScintilla;

namespace qv {

// The text of a QScintilla editor, read through messages that neither copy it nor lay it out.
class SciTextSource : public TextSource {
 public:
  explicit SciTextSource(QsciScintilla *sci) : m_sci(sci) {}

  long length() const override;
  long lineCount() const override;
  long lineOf(long pos) const override;
  long lineStart(long line) const override;
  long lineEnd(long line) const override;
  const unsigned char *bytes(long start, long length) const override;
  long tabWidth() const override;

 private:
  QsciScintilla *m_sci;
};

}  // namespace qv
