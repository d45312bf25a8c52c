/*
 * Every request is appended to starts() before it is judged, so refused ones are listed too.
 * startDetached and runAndWait only record; startReading alone can run a program, through the real
 * Qt runner, once runReading(true) is set and the program is not refused.
 */
#include "support/recordedprocesses.h"

#include <QProcess>

namespace qvtest {

bool RecordedProcesses::startDetached(const QString &program, const QStringList &arguments,
                                      const QString &workingFolder) {
  const bool started = record(program, arguments, false);
  // record has just pushed this entry, so back() is it; the folder is set here because record
  // takes none.
  m_starts.back().workingFolder = workingFolder;
  return started;
}

bool RecordedProcesses::runAndWait(const QString &program, const QStringList &arguments) {
  return record(program, arguments, true);
}

std::unique_ptr<QProcess> RecordedProcesses::startReading(const QString &program,
                                                          const QStringList &arguments,
                                                          const QString &workingFolder) {
  m_starts.push_back(Start{program, arguments, false, workingFolder, true});
  if (!m_runReading || m_refused.contains(program)) return nullptr;
  return qv::QtProcessRunner().startReading(program, arguments, workingFolder);
}

bool RecordedProcesses::record(const QString &program, const QStringList &arguments, bool waited) {
  m_starts.push_back(Start{program, arguments, waited, QString(), false});
  // An empty program name fails to start like a refused one.
  return !program.isEmpty() && !m_refused.contains(program);
}

}  // namespace qvtest
