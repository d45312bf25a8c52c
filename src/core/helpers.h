#pragma once
#include <QString>
#include <QStringList>

namespace qv {

// Small routines shared by many parts of the program.

struct RgbTriple {
  int red = 0;
  int green = 0;
  int blue = 0;
};

QString RGB2Hex(long colour);
RgbTriple Hex2RGB(const QString &text);
long Hex2Color(const QString &text);

// Replaces find by replacement in text (the first match, or all); count receives the
// number of replacements. With all on, the search goes on one character after the start of
// each inserted replacement, so a removed match hides a match right behind it. A match lying
// wholly inside the replacement just inserted is never replaced again, which keeps a
// replacement that contains find from growing the text for ever. Whole words are bounded by
// characters outside the word set (see isReplaceWordChar). An empty find replaces nothing.
// True for the characters that continue a word for ReplaceEx's whole-word search.
bool isReplaceWordChar(QChar c);

QString ReplaceEx(const QString &text, const QString &find, const QString &replacement, bool all,
                  bool wholeWord, int *count = nullptr);

// The entries a drop-down list is filled with from a text file, in file order: lines that
// begin with "//" or are blank are skipped, the rest kept as they stand. A missing file is
// announced with an error box and gives an empty list.
QStringList ReadComboLines(const QString &file);

// The same; fileFound tells a missing file (the list should stay as it is) from a file
// without entries (the list should be emptied).
QStringList ReadComboLines(const QString &file, bool *fileFound);

// Index of the first entry that begins with text, without regard to case; -1 if none.
int FindComboItem(const QStringList &entries, const QString &text);

QString TrimNull(const QString &text);
QString FileNameCase(const QString &name);
QString CurrentUserName();

enum class LocaleItem { NativeLanguageName, EnglishLanguageName, CountryName, DateFormat, TimeFormat };
QString GetLocaleString(LocaleItem item);
QString GetUserLocaleLanguage();
QString GetSystemLanguage();

double RoundTo(double number, int digits);

// Splits text at every delimiter; returns the number of delimiters found.
int SplitText(const QString &text, QStringList &result, const QString &delimiter);

}  // namespace qv
