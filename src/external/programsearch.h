#pragma once
#include <QString>
#include <QStringList>
#include <QVector>

namespace qv {

// A program found on the search path, with the name a menu would give it.
struct FoundProgram {
  QString name;
  QString command;
};

// The web browsers installed on the search path (a PATH value; empty: the process's own), in
// the order people most often have them, each once. The options' "Find" fills its browser rows
// from this.
QVector<FoundProgram> FindBrowsers(const QString &pathVariable = QString());
// The names of the browsers FindBrowsers looks for, each once, in the order it looks.
QStringList BrowserNames();

// The desktop's file search or, failing one, its file manager; empty when neither is on the
// search path.
FoundProgram FindFileSearch(const QString &pathVariable = QString());

}  // namespace qv
