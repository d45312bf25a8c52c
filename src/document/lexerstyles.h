#pragma once
#include <QString>
#include <QVector>

class QObject;
class QsciLexer;

namespace qv {

// The languages the editor colours and which lexer styles make up each token class
// (the font-style items 0 to 10: text, numbers, keywords, ... tag attribute names).

// The canonical name of a language ("html" gives "HTML"); "" when the editor does not
// colour it.
QString canonicalLanguage(const QString &language);

// A new lexer for a canonical language name; null for "" or an unknown name.
QsciLexer *createLexer(const QString &language, QObject *parent);

// Lexer styles of one token class in a language; empty when the language has none.
QVector<int> tokenClassStyles(const QString &language, int tokenClass);

// The token class a foreground or background colour item belongs to (items 4 to 25),
// else -1.
int tokenClassOfColorItem(int item);
inline bool isBackgroundColorItem(int item) { return item >= 4 && item <= 27 && item % 2 == 1; }

}  // namespace qv
