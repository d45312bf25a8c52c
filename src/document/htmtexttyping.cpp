// What the typing aids need of the editor: the characters typed, the text before the caret,
// the caret's place, and one way to change what was just typed.
#include <Qsci/qsciscintilla.h>

#include <utility>

#include "document/htmtext.h"
#include "document/htmtextprivate.h"
#include "document/plainview.h"

namespace qv {

void htmText::deliverTyping(QObject *input, QEvent *event) {
  // The editor tells of a typed character before it has finished with the key (before a
  // recorded macro hears of it, for one): whoever answers by changing the text waits until
  // the key is through.
  if (d->typing) {
    input->event(event);
    return;
  }
  d->typing = true;
  input->event(event);
  d->typing = false;
  const QVector<uint> typed = std::exchange(d->typed, {});
  for (const uint character : typed) emit CharAdded(character);
}

void htmText::characterAdded(int character) {
  if (d->typing)
    d->typed.append(uint(character));
  else
    emit CharAdded(uint(character));
}

void htmText::ReplaceRange(const htmRange &range, const QString &text) {
  const htmRange r = range.normalized();
  const UndoGroup group(*this);
  select(positionOf(r.StartLine, r.StartColumn), positionOf(r.EndLine, r.EndColumn));
  setSelText(text);
}

QByteArrayView htmText::bytesBeforeCaret() const {
  const long caret = m_sci->SendScintilla(QsciScintillaBase::SCI_GETCURRENTPOS);
  // Typing leaves the editor's gap at the caret, so the text before it is one piece already.
  const auto *data = reinterpret_cast<const char *>(
      m_sci->SendScintilla(QsciScintillaBase::SCI_GETRANGEPOINTER, 0UL, caret));
  return QByteArrayView(data, caret);
}

QRect htmText::CaretRect() const {
  const long caret = m_sci->SendScintilla(QsciScintillaBase::SCI_GETCURRENTPOS);
  if (m_plain)
    return QRect(editorViewport()->mapTo(this, m_plain->pointOf(caret)), QSize(1, m_plain->lineHeight()));
  const QPoint at(int(m_sci->SendScintilla(QsciScintillaBase::SCI_POINTXFROMPOSITION, 0UL, caret)),
                  int(m_sci->SendScintilla(QsciScintillaBase::SCI_POINTYFROMPOSITION, 0UL, caret)));
  const long line = m_sci->SendScintilla(QsciScintillaBase::SCI_LINEFROMPOSITION, caret);
  const int height = int(m_sci->SendScintilla(QsciScintillaBase::SCI_TEXTHEIGHT, line));
  return QRect(editorViewport()->mapTo(this, at), QSize(1, qMax(1, height)));
}

}  // namespace qv
