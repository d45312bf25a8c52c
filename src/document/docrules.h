#pragma once
#include <QString>
#include <QtGlobal>

namespace qv {

// Rules a document window derives from its text, kept apart from the window so they can be
// checked on plain strings.

// A text larger than this is large: the editor drops colouring and wrapping for it, and
// inserting a file of that size is asked about first.
inline constexpr qsizetype kLargeTextBytes = 8 * 1024 * 1024;

// The text between the first "<title>" and the next "</title>" (any letter case), with line
// breaks removed, trimmed and entities turned into characters; "" without such a pair.
QString DocTitleOf(const QString &text);

// The entity typed in place of one of the eight characters that have one; "" for any other.
QString TypedEntity(QChar c);

// The status panel text for the caret at line and column (both from 0).
QString PosText(int line, int lineCount, int column);

}  // namespace qv
