/*
 * Answers each TextSource question with one Scintilla message to the editor, so positions and
 * lines are Scintilla's byte positions and line numbers.
 */
#include "document/scitextsource.h"

#include <Qsci/qsciscintilla.h>

namespace qv {

using Sci = QsciScintillaBase;

long SciTextSource::length() const { return m_sci->SendScintilla(Sci::SCI_GETLENGTH); }
long SciTextSource::lineCount() const { return m_sci->SendScintilla(Sci::SCI_GETLINECOUNT); }
long SciTextSource::lineOf(long pos) const { return m_sci->SendScintilla(Sci::SCI_LINEFROMPOSITION, pos); }
long SciTextSource::lineStart(long line) const {
  return m_sci->SendScintilla(Sci::SCI_POSITIONFROMLINE, line);
}
long SciTextSource::lineEnd(long line) const {
  return m_sci->SendScintilla(Sci::SCI_GETLINEENDPOSITION, line);
}
long SciTextSource::tabWidth() const { return m_sci->SendScintilla(Sci::SCI_GETTABWIDTH); }

// SCI_GETRANGEPOINTER gives a pointer into the editor's own buffer, good only until the text next
// changes; nothing is copied.
const unsigned char *SciTextSource::bytes(long start, long length) const {
  return reinterpret_cast<const unsigned char *>(
      m_sci->SendScintilla(Sci::SCI_GETRANGEPOINTER, start, length));
}

}  // namespace qv
