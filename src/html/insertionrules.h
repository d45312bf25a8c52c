#pragma once
#include <QString>
#include <QStringList>

namespace qv {

// The rules of the insertion engine that need no window: indentation of inserted line
// breaks, the lower-case rule for markup, where an inserted text ends, and how the entries
// of the tag lists are split and searched.

// Every CRLF in text followed by indent spaces, so each new line starts at the indentation
// of the line the insertion began on; count receives the number of CRLFs.
QString IndentLineBreaks(const QString &text, int indent, int *count = nullptr);

// Markup forced to lower case: when open begins with "<", the element names before its first
// blank (all of them in a skeleton of several tags without one) and the whole of close. Texts
// that are not markup, such as an event attribute and its closing quote, or a script between
// the tags, keep their case.
void LowerCaseMarkup(QString &open, QString &close);

// A place in the editor's text: line and column counted from 0.
struct TextSpot {
  int line = 0;
  int column = 0;
  bool operator==(const TextSpot &o) const { return line == o.line && column == o.column; }
};

// Where text ends once it is inserted at start. Every line end the editor knows (CR LF, LF,
// CR) starts a new line, so a selection read back from a document with other line ends is
// measured the way the editor lays it out.
TextSpot EndOfInsertedText(const QString &text, TextSpot start);

// A tag list entry: a single text, or a pair split at its first run of four blanks, both
// halves stripped of leading and trailing blanks.
struct TagEntry {
  bool pair = false;
  QString open;  // the whole entry when it is no pair
  QString close;
};
TagEntry SplitTagEntry(const QString &entry);

// The entry a character typed into the tag box chooses: the first that begins with "<" and
// the character, else the first that begins with the character, ignoring case; -1 if none.
int FindTagByTyping(const QStringList &entries, QChar typed);

// Entries in the tag box's order: alphabetical without regard to case, stable for entries
// that differ only in case.
QStringList SortTagEntries(QStringList entries);

// The tag list file of the program folder's config folder, matched without regard to
// letter case; the exact spelling when there is none.
QString TagListFile(const QString &name);

}  // namespace qv
