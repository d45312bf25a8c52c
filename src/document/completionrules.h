#pragma once
#include <QByteArrayView>
#include <QString>
#include <QStringList>

namespace qv {

// The rules of the typing aids that need no window: what the tag list narrows to, when a
// typed pair makes it go, and where typed characters stay as they are. They read the UTF-8
// bytes of the text before the caret, which the editor hands out without a copy.

// The entry the tag list shows when its file is missing; it can never be inserted.
extern const QString kTagListMissing;

// The entries of the tag list from its file, in file order, with the tag box's line rules.
// A missing file gives the single entry kTagListMissing and found = false.
QStringList ReadTagList(const QString &path, bool *found);

// The tag being typed: from the last "<" on the caret's line up to the caret; "" when the
// line holds no "<" before the caret.
QString PrevTag(QByteArrayView before);

// Whether the user has typed the opening text of a pair entry up to the caret: the last
// characters before the caret, as many as the position of the entry's run of four blanks
// (fewer at the very start of the text), hold the opening text in any letter case. False for
// an entry that is no pair.
bool PairOpenTyped(const QString &entry, QByteArrayView before);

// Whether the caret at the end of before stands in a script, a style sheet or server code
// (between "<script ...>" and "</script>", "<style ...>" and "</style>", "<%" and "%>", "<?"
// and "?>"), where a typed character is code and no entity may take its place.
bool InCodeRegion(QByteArrayView before);

}  // namespace qv
