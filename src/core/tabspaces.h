#pragma once
#include <QString>

namespace qv {

// The text with every TAB replaced by tabSize spaces: a fixed count per TAB, not padding up to
// the next tab stop. A size below 1 counts as 1, so no TAB ever vanishes without a trace.
QString ReplaceTabsWithSpaces(const QString &text, int tabSize);

}  // namespace qv
