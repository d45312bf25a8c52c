#pragma once
#include <QString>

namespace qv {

// The text with every tag removed: a tag is a "<" with everything up to the next ">". A "<"
// that no ">" follows takes only the character after it along. Entities stay as they are.
QString StripHTML(const QString &text);

// A link's text made fit for a list: the first tag cut out (with the blanks round the rest
// after it) and every line break character turned into a space.
QString CleanUpCaption(const QString &text);

}  // namespace qv
