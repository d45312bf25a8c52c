#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace qv {

// What one run of the find in files tool searches, as its configuration file tells it.
struct FindRun {
  QString findText;
  bool matchCase = false;
  QString fileFilter = QStringLiteral("*.*");
  bool idle = true;
  bool displayLines = true;
  // Only when project files are included.
  QStringList projectFiles;
  // The ticked folders, in list order.
  QStringList folders;
};

// The configuration file's text, sections and keys in the order the tool reads them. Text
// values are quoted, so blanks at their ends and quotes of their own survive the tool's reading.
QByteArray FindConfigText(const FindRun &run);

// A place a line of output points at.
struct HitPlace {
  QString file;
  int line = 0;  // counted from 1
};

// A hit line of the tool: a file name, ": (", line, ", ", column, ")" and maybe ": " with the
// line's text. A name may itself hold ": (" and the line's text may hold anything, so the
// leftmost position marker whose text before it names an existing file wins.
std::optional<HitPlace> ParseHitLine(const QString &line,
                                     const std::function<bool(const QString &)> &fileExists);

// The line number an output rule ("(%l)", "Line %l", ":%l:", "line%l") finds in a line of a
// tool's output: the digits right behind the rule's text before "%l" (or behind one blank
// there), found without regard to letter case. 0 when there are none.
int RuleLineNumber(const QString &line, const QString &rule);

}  // namespace qv
