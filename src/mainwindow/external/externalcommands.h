#pragma once
#include <QObject>
#include <QPointer>

#include "external/tinyweb.h"

namespace qv {

class CommandRegistry;
class frmMain;

// The commands that hand the active document or the user's request to another program: the
// external browsers, the FTP and graphics programs, the file's own application, Run, the file
// search, and the local web server with the preview's use of its address.
class ExternalCommands : public QObject {
  Q_OBJECT
 public:
  explicit ExternalCommands(frmMain &frame);

  // The server once the TinyWeb command made it; nullptr before.
  cTinyWeb *tinyWeb() const { return m_tinyWeb; }

 private:
  void addViewCommands();
  void addExtrasCommands();
  // Each program item shows its configured name, or its fixed caption, disabled, without one.
  void showProgramNames();
  void externalBrowser(int slot);
  void ftpProgram();
  void graphicsProgram();
  void defaultApplication();
  void runDialog();
  void findFile();
  void switchTinyWeb();
  // The active document's text in a file a browser can read; empty when it could not be
  // written (the user has been told).
  QString browserCopy();

  frmMain &m_frame;
  CommandRegistry &m_commands;
  QPointer<cTinyWeb> m_tinyWeb;
};

}  // namespace qv
