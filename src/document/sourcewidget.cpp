/*
 * Answers the input method's questions about the text around the caret. It uses a piece of the
 * caret's line at most kAround bytes either side, cut at character boundaries, and turns the caret
 * and anchor byte positions into UTF-16 offsets within that piece.
 */
#include "document/sourcewidget.h"

#include <QVariant>

namespace qv {

namespace {
// UTF-8 continuation bytes have the form 10xxxxxx.
bool isContinuation(char byte) { return (static_cast<unsigned char>(byte) & 0xC0) == 0x80; }
}  // namespace

QByteArray SourceWidget::bytes(long start, long end) const {
  if (end <= start) return QByteArray();
  // One extra byte for the terminating NUL that SCI_GETTEXTRANGE writes, chopped off afterwards.
  QByteArray text(int(end - start) + 1, '\0');
  SendScintilla(SCI_GETTEXTRANGE, start, end, text.data());
  text.chop(1);
  return text;
}

SourceWidget::Surrounding SourceWidget::surrounding() const {
  const long caret = SendScintilla(SCI_GETCURRENTPOS);
  const long line = SendScintilla(SCI_LINEFROMPOSITION, caret);
  Surrounding piece;
  piece.start = qMax(long(SendScintilla(SCI_POSITIONFROMLINE, line)), caret - kAround);
  piece.end = qMin(long(SendScintilla(SCI_GETLINEENDPOSITION, line)), caret + kAround);
  // Cut only between characters: a cut start moves forward past the rest of its character,
  // a cut end back to where that character began.
  const long length = SendScintilla(SCI_GETLENGTH);
  while (piece.start < caret && isContinuation(char(SendScintilla(SCI_GETCHARAT, piece.start)))) ++piece.start;
  // Example: when piece.end falls on the second byte of a two-byte character, it moves back to
  // that character's first byte, leaving the character out.
  if (piece.end < length && isContinuation(char(SendScintilla(SCI_GETCHARAT, piece.end))))
    piece.end = SendScintilla(SCI_POSITIONBEFORE, piece.end);
  return piece;
}

int SourceWidget::charactersTo(const Surrounding &piece, long pos) const {
  // A position outside the piece gives -1, which the anchor query replaces with the caret's
  // offset.
  if (pos < piece.start || pos > piece.end) return -1;
  // QString size counts UTF-16 units, so a character beyond the Basic Multilingual Plane counts as
  // two.
  return int(QString::fromUtf8(bytes(piece.start, pos)).size());
}

QVariant SourceWidget::inputMethodQuery(Qt::InputMethodQuery query) const {
  switch (query) {
    case Qt::ImSurroundingText: {
      const Surrounding piece = surrounding();
      return QString::fromUtf8(bytes(piece.start, piece.end));
    }
    case Qt::ImCursorPosition:
      return charactersTo(surrounding(), SendScintilla(SCI_GETCURRENTPOS));
    case Qt::ImAnchorPosition: {
      const Surrounding piece = surrounding();
      const int anchor = charactersTo(piece, SendScintilla(SCI_GETANCHOR));
      return anchor >= 0 ? anchor : charactersTo(piece, SendScintilla(SCI_GETCURRENTPOS));
    }
    default:
      return QsciScintilla::inputMethodQuery(query);
  }
}

}  // namespace qv
