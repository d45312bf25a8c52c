#pragma once
#include <QString>
#include <QStringList>
#include <vector>

#include "core/processrunner.h"
#include "support/installedseam.h"

namespace qvtest {

// Takes the place of the process runner while it lives: every start is recorded and none
// runs. A program named with refuse() fails to start, as a missing one would.
class RecordedProcesses : public InstalledSeam<qv::ProcessRunner, qv::setProcessRunner> {
 public:
  struct Start {
    QString program;
    QStringList arguments;
    bool waited = false;
    QString workingFolder;
    bool reading = false;
  };

  void refuse(const QString &program) { m_refused << program; }
  void runReading(bool run) { m_runReading = run; }
  // Every start asked for, the refused ones too.
  const std::vector<Start> &starts() const { return m_starts; }

  bool startDetached(const QString &program, const QStringList &arguments,
                     const QString &workingFolder = QString()) override;
  bool runAndWait(const QString &program, const QStringList &arguments) override;
  std::unique_ptr<QProcess> startReading(const QString &program, const QStringList &arguments,
                                         const QString &workingFolder = QString()) override;

 private:
  bool record(const QString &program, const QStringList &arguments, bool waited);

  QStringList m_refused;
  std::vector<Start> m_starts;
  bool m_runReading = false;
};

}  // namespace qvtest
