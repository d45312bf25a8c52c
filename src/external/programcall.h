#pragma once
#include <QString>
#include <QStringList>

namespace qv {

// A program to start and its arguments, kept apart so that no shell ever joins them again.
struct ProgramCall {
  QString program;
  QStringList arguments;

  bool isEmpty() const { return program.isEmpty(); }
};

// The call a configured command line stands for. The command is split once, the way the
// desktop quotes (QProcess::splitCommand); a value put in afterwards stays one argument
// whatever blanks, quotes or shell characters it holds. The first "%1" in the command takes
// placeholderValue; an argument that was nothing but "%1" goes away when the value is empty,
// rather than hand the program an empty argument. The appended values follow, one argument
// each.
ProgramCall programCall(const QString &command, const QString &placeholderValue = QString(),
                        const QStringList &appended = {});

// The argument written so that the split above gives it back whole: in double quotes when it
// holds blanks or quotes (a literal quote tripled), else as it is.
QString quotedForCommand(const QString &argument);

// Starts the call through the process runner, detached; false when there was nothing to start
// or it could not be started.
bool startProgram(const ProgramCall &call, const QString &workingFolder = QString());

}  // namespace qv
