#pragma once
#include <QString>

namespace qv {

// Characters to entities with the program's table; entities already in the text are first
// turned back into characters so that they are not converted twice. With applyExceptions the
// exception characters (the Allg/SCExcept setting and the space) are left alone.
QString SC2HTM(const QString &text, bool applyExceptions);

// Entities to characters with the program's table; the exception characters are never produced.
QString HTM2SC(const QString &text);

}  // namespace qv
