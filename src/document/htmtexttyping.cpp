// What the typing aids need of the editor: the characters typed, the text before the caret,
// the caret's place, and one way to change what was just typed.
#include <Qsci/qsciscintilla.h>

#include <QAccessible>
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
  {
    const QuietChanges quiet(*this);
    input->event(event);
  }
  d->typing = false;
  const QVector<uint> typed = std::exchange(d->typed, {});
  for (const uint character : typed) emit CharAdded(character);
}

// QScintilla answers every change notice for assistive technologies first, counting the
// characters in front of the change from the start of the text: a tenth of a second a change
// near the end of a 20 MB page. Notices of coming changes skip that count, so while no
// assistive technology listens, keys and the program's own edits reach the editor with only
// those, and what waits for changes hears of them once the edit is through (a technology that
// starts listening reads the text afresh).
htmText::QuietChanges::QuietChanges(htmText &editor) : m_editor(editor) {
  using Sci = QsciScintillaBase;
  if (editor.d->quietChanges || editor.m_plain || QAccessible::isActive()) return;
  constexpr long done = Sci::SC_MOD_INSERTTEXT | Sci::SC_MOD_DELETETEXT;
  // A notice passes the mask on any bit it shares with it, these bits of how a change came
  // about included, so they must go too.
  constexpr long how = Sci::SC_PERFORMED_USER | Sci::SC_PERFORMED_UNDO | Sci::SC_PERFORMED_REDO |
                       Sci::SC_MULTISTEPUNDOREDO | Sci::SC_LASTSTEPINUNDOREDO |
                       Sci::SC_MULTILINEUNDOREDO | Sci::SC_STARTACTION;
  constexpr long coming = Sci::SC_MOD_BEFOREINSERT | Sci::SC_MOD_BEFOREDELETE;
  QsciScintilla *sci = editor.m_sci;
  m_active = true;
  m_mask = sci->SendScintilla(Sci::SCI_GETMODEVENTMASK);
  m_lines = sci->SendScintilla(Sci::SCI_GETLINECOUNT);
  editor.d->quietChanges = true;
  editor.d->changedQuietly = false;
  sci->SendScintilla(Sci::SCI_SETMODEVENTMASK, (m_mask & ~(done | how)) | coming);
}

htmText::QuietChanges::~QuietChanges() {
  if (!m_active) return;
  QsciScintilla *sci = m_editor.m_sci;
  sci->SendScintilla(QsciScintillaBase::SCI_SETMODEVENTMASK, m_mask);
  m_editor.d->quietChanges = false;
  if (!std::exchange(m_editor.d->changedQuietly, false)) return;
  // The signals QScintilla would have sent for the change, for everyone who listens to them.
  emit sci->textChanged();
  if (sci->SendScintilla(QsciScintillaBase::SCI_GETLINECOUNT) != m_lines) emit sci->linesChanged();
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
