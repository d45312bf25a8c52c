#pragma once
#include <QString>

namespace qv {

// The footnote styles of the footnotes window, in list order.
enum class FootnoteStyle { Superscript = 0, Subscript = 1, Brackets = 2 };

// The markers round a footnote number in a style, fixed when the window opens.
struct FootnoteMarkers {
  QString open;
  QString close;
  QString anchor;  // "A", or "a" with the lower-case option
};
FootnoteMarkers footnoteMarkers(FootnoteStyle style, bool lowerCase);

// The reference in the running text: the target "fnN" that links down to "#fnrefN".
QString footnoteReference(const FootnoteMarkers &m, const QString &number);
// The footnote at the end: the target "fnrefN" that links back up to "#fnN", then its text.
QString footnoteEntry(const FootnoteMarkers &m, const QString &number, const QString &text);

}  // namespace qv
