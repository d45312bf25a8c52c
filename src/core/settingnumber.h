#pragma once
#include <QString>

namespace qv {

// Settings hold numbers as text. These conversions fail the way the rest of the program
// expects: a value that is not a number throws QvError, which the calling procedure hands
// to the error reporter.

// Decimal text (blanks around it allowed, a fraction rounds half to even) or "&H" followed
// by hexadecimal digits. Empty text is not a number.
long SettingLong(const QString &text);

// A flag is on when its text is a non-zero number.
bool SettingFlag(const QString &text);

}  // namespace qv
