#pragma once
#include <QString>
#include <ostream>

// Lets failing expectations show texts as texts rather than as arrays of code units.
inline void PrintTo(const QString &text, std::ostream *os) { *os << '"' << text.toStdString() << '"'; }
