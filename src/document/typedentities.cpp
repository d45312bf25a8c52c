#include "document/typedentities.h"

#include "document/completionrules.h"
#include "document/docrules.h"
#include "document/htmtext.h"

namespace qv {

TypedEntities::TypedEntities(htmText &editor) : QObject(&editor), m_editor(editor) {
  connect(&editor, &htmText::CharAdded, this, &TypedEntities::onCharAdded);
}

void TypedEntities::onCharAdded(uint character) {
  if (!m_enabled || character > 0xFFFF) return;
  const QString entity = TypedEntity(QChar(char16_t(character)));
  if (entity.isEmpty()) return;
  const QByteArray bytes = QString(QChar(char16_t(character))).toUtf8();
  const QByteArrayView before = m_editor.bytesBeforeCaret();
  // Only what stands right before the caret is replaced, and only outside code.
  if (!before.endsWith(bytes) || InCodeRegion(before.chopped(bytes.size()))) return;
  const htmRange caret = m_editor.GetSel(false);
  if (caret.StartLine != caret.EndLine || caret.StartColumn != caret.EndColumn || caret.EndColumn < 1) return;
  // Its own undo step, after the typed character's: Undo gives the character back.
  m_editor.ReplaceRange(htmRange{caret.EndLine, caret.EndColumn - 1, caret.EndLine, caret.EndColumn}, entity);
}

}  // namespace qv
