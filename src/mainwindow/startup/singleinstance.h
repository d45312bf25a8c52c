#pragma once
#include <QLocalServer>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <memory>

namespace qv {

class frmMain;

// One program per user, program folder and display: a later start hands the files on its
// command line to the program that runs and ends, and that program opens them in its frame and
// comes to the front. The two meet on a local socket only the user can reach.
class SingleInstance : public QObject {
 public:
  enum class Claim {
    First,       // no program answered: this one listens for later starts
    HandedOver,  // the running program took the files
    NoAnswer,    // a program listens but did not take the files in time
  };

  // At the socket InstanceSocketPath gives for this program folder, the user and the display.
  static std::unique_ptr<SingleInstance> forProgram(const QString &programDir);
  explicit SingleInstance(const QString &socketPath);
  ~SingleInstance() override;
  const QString &socketPath() const { return m_socketPath; }

  // Hands the files (absolute paths) to the program that runs; when none answers (none runs,
  // or the socket is one a program left behind when it died) this program starts listening in
  // its place. Starts made at the same moment take turns, so only one of them listens.
  Claim claim(const QStringList &files);

  // From now on the files of later starts open in this frame. Until then they wait, so a start
  // made while this program still loads is served once it has.
  void serve(frmMain &frame);

 private:
  void accept();
  void open();

  QString m_socketPath;
  QLocalServer m_server;
  QPointer<frmMain> m_frame;
  QStringList m_waiting;
};

}  // namespace qv
