#pragma once
#include <QObject>
#include <QPointer>
#include <QString>

#include "external/programcall.h"

class QProcess;

namespace qv {

// What the local web server is started with.
struct TinyWebSettings {
  QString programDir;  // holds tinyweb/tiny.py
  QString root;        // the folder served
  QString port;        // empty: the launcher's default
  QString ip;          // empty: this machine only
  QString logDir;      // where the launcher runs and logs
};

// The settings file's server settings; the log folder defaults to one in the profile folder,
// since the program folder may not be the user's to write.
TinyWebSettings TinyWebSettingsFromKeys();

// The launcher's call for these settings; empty when the settings cannot serve anything (no
// folder to serve, a port that is not a number). The values are arguments of their own.
ProgramCall TinyWebCall(const TinyWebSettings &settings);

// The local web server this program started: at most one per object, stopped when the object
// goes. It counts as running only once it listens, and stops counting when it ends, however
// that comes.
class cTinyWeb : public QObject {
  Q_OBJECT
 public:
  explicit cTinyWeb(QObject *parent = nullptr);
  ~cTinyWeb() override;

  bool StartTiny();
  bool StartTiny(const TinyWebSettings &settings);
  // Ends the server and frees its port; exitCode is the server's own. False when none runs or
  // it would not end.
  bool StopTiny(int &exitCode);
  bool TinyRunning() const;

  // How long a start waits for the server to listen or to give up (a port in use, a folder
  // gone) before it trusts a server that is still starting.
  void setStartWait(int milliseconds) { m_startWait = milliseconds; }
  // What the server said when it gave up; empty when it did not.
  QString lastMessage() const { return m_message; }

 signals:
  void runningChanged(bool running);

 private:
  void onFinished();

  QPointer<QProcess> m_process;
  QString m_message;
  int m_startWait = 2000;
};

}  // namespace qv
