#include "support/recordedprocesses.h"

namespace qvtest {

bool RecordedProcesses::startDetached(const QString &program, const QStringList &arguments, const QString &) {
  return record(program, arguments, false);
}

bool RecordedProcesses::runAndWait(const QString &program, const QStringList &arguments) {
  return record(program, arguments, true);
}

bool RecordedProcesses::record(const QString &program, const QStringList &arguments, bool waited) {
  m_starts.push_back(Start{program, arguments, waited});
  return !program.isEmpty() && !m_refused.contains(program);
}

}  // namespace qvtest
