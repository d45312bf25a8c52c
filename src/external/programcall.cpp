/*
 * Turns a configured command line into a program and its arguments, writes an argument so that the
 * same split gives it back whole, and starts a call detached. The line is split before any value
 * goes in, so a substituted or appended value can never become more than one argument.
 */
#include "external/programcall.h"

#include <QProcess>

#include <algorithm>

#include "core/processrunner.h"

namespace qv {

ProgramCall programCall(const QString &command, const QString &placeholderValue,
                        const QStringList &appended) {
  QStringList parts = QProcess::splitCommand(command);
  const QString placeholder = QStringLiteral("%1");
  // Only the first part holding "%1" is touched. For example, `edit "%1" -x` splits to [edit, %1,
  // -x]; the value "a b" gives [edit, a b, -x], and an empty value gives [edit, -x].
  for (qsizetype i = 0; i < parts.size(); ++i) {
    const qsizetype at = parts.at(i).indexOf(placeholder);
    if (at < 0) continue;
    if (parts.at(i) == placeholder && placeholderValue.isEmpty())
      parts.removeAt(i);
    else
      parts[i].replace(at, placeholder.size(), placeholderValue);
    break;
  }
  parts += appended;
  ProgramCall call;
  // A blank command with nothing appended gives an empty call, which startProgram refuses.
  if (parts.isEmpty()) return call;
  call.program = parts.takeFirst();
  call.arguments = parts;
  return call;
}

QString quotedForCommand(const QString &argument) {
  const bool plain = !argument.isEmpty() && std::none_of(argument.begin(), argument.end(), [](QChar c) {
    return c.isSpace() || c == QLatin1Char('"');
  });
  if (plain) return argument;
  QString quoted = argument;
  // For example, a"b becomes "a"""b", which the split reads back as a"b.
  quoted.replace(QLatin1Char('"'), QStringLiteral("\"\"\""));
  return QLatin1Char('"') + quoted + QLatin1Char('"');
}

bool startProgram(const ProgramCall &call, const QString &workingFolder) {
  return !call.isEmpty() && processRunner().startDetached(call.program, call.arguments, workingFolder);
}

}  // namespace qv
