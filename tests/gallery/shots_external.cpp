// The gallery's pictures of the outside programs' windows and menus.
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QHostAddress>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QTcpServer>
#include <QTimer>

#include "core/processrunner.h"
#include "core/settingkeys.h"
#include "core/fileio.h"
#include "external/rundialog.h"
#include "external/usertools.h"
#include "mainwindow/commands/commandregistry.h"
#include "mainwindow/frame/frmmain.h"
#include "stage.h"

namespace qvgallery {

namespace {

// Answers the message box the next command shows, as a user who reads it and presses OK.
void answerNextMessage() {
  // Parented to the application, so the timer outlives this function; it checks every tick and
  // deletes itself only once it has answered a message box.
  auto *poll = new QTimer(qApp);
  QObject::connect(poll, &QTimer::timeout, poll, [poll] {
    // Only a QMessageBox counts; any other modal widget that is active at a tick is left alone and
    // the timer keeps polling.
    if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
      box->accept();
      // deleteLater rather than delete, because this runs inside the timer's own timeout handler.
      poll->deleteLater();
    }
  });
  // Started before the command that shows the box, so the polling already runs when that box opens
  // its own event loop.
  poll->start(50);
}

// The tools of a user who checks, converts and retouches pages, the last one waited for.
void writeUserTools() {
  // Tidy runs in the console, and "line%l" is the rule by which the Console page finds the line a
  // message names.
  qv::UserTool tidy;
  tidy.name = QStringLiteral("HTML Tidy");
  tidy.command = QStringLiteral("tidy -q -e %1");
  tidy.console = true;
  tidy.outputRule = QStringLiteral("line%l");
  tidy.save = qv::UserTool::SaveActive;
  qv::UserTool gimp;
  gimp.name = QStringLiteral("Open Pictures in GIMP");
  gimp.command = QStringLiteral("gimp %P/images");
  qv::UserTool upload;
  upload.name = QStringLiteral("Upload Site");
  // With sh -c, the words after the script only fill $0 and $1, so this tool just sleeps for 30
  // seconds and is still running while it is pictured.
  upload.command = QStringLiteral("sh -c 'sleep 30' upload %P");
  // Together with wait, this makes the editor wait for the tool, which is what the
  // "dialog-tool-wait" shot shows.
  upload.dir = QStringLiteral("${Project}");
  upload.wait = true;
  upload.save = qv::UserTool::SaveAll;
  upload.promptSave = true;
  qv::FileError error;
  // The list order is the menu order shown by the Tools menu and the Customize dialog;
  // "dialog-tool-wait" starts Upload Site by triggering tools.tool.3.
  qv::WriteUserTools(qv::UserToolsFile(), {tidy, gimp, upload}, &error);
}

}  // namespace

std::vector<Shot> externalShots() {
  return {
      {"dialog-run", "Extras > Run...: a command typed in; the lines run before are its history.",
       [](Stage &s) {
         // Fills the dialog's history before it opens, so the combo box lists these commands under
         // the typed one.
         qv::RunDialog::remember(QStringLiteral("gimp"));
         qv::RunDialog::remember(QStringLiteral("firefox --private-window"));
         return Subject::modal(
             [&s] { s.frame().commands()->action(QStringLiteral("extras.run"))->trigger(); },
             [](QWidget *shown) {
               // If the shown widget is not the Run dialog, it is pictured as it is, without a
               // typed command.
               if (auto *run = qobject_cast<qv::RunDialog *>(shown))
                 run->commandBox()->setEditText(QStringLiteral("thunar \"") + QDir::homePath() +
                                                QStringLiteral("/My Site\""));
               return Subject::window(shown);
             });
       }},
      {"menu-extras-tinyweb",
       "The Extras menu while TinyWeb serves the site on 127.0.0.1: its item now stops the server.",
       [](Stage &s) {
         // Static, so the runner stays alive for processes that outlive this lambda; it is
         // installed before TinyWeb is started.
         static qv::QtProcessRunner processes;
         qv::setProcessRunner(&processes);
         QTcpServer probe;
         // Listening on port 0 lets the system choose a free port, which is read and then released
         // so the server can bind it.
         probe.listen(QHostAddress::LocalHost, 0);
         const quint16 port = probe.serverPort();
         probe.close();
         qv::keys::ServerRoot.write(s.site().absolutePath());
         qv::keys::ServerPort.write(QString::number(port));
         // Armed before the trigger, because starting the server shows a message box that would
         // otherwise block here.
         answerNextMessage();
         s.frame().commands()->action(QStringLiteral("extras.tinyWeb"))->trigger();
         QMenu *extras = s.frame().commands()->menu(QStringLiteral("Extras"));
         s.openMenuBarMenu(extras);
         // The menu bar is passed as a part, so the picture takes in the bar the menu drops from.
         return Subject::menu(extras, {s.frame().menuBar()});
       }},
      {"dialog-tools",
       "Tools > Customize...: the user's tools in menu order; HTML Tidy's output goes to the Console page, "
       "where \"line%l\" finds the line a message names.",
       [](Stage &s) {
         // Written before the dialog opens, so it lists these three tools.
         writeUserTools();
         return Subject::modal(
             [&s] { s.frame().commands()->action(QStringLiteral("tools.customize"))->trigger(); });
       }},
      {"menu-tools", "The Tools menu: the user's tools, then Customize...",
       [](Stage &s) {
         writeUserTools();
         QMenu *tools = s.frame().commands()->menu(QStringLiteral("Tools"));
         s.openMenuBarMenu(tools);
         return Subject::menu(tools, {s.frame().menuBar()});
       }},
      {"dialog-tool-wait",
       "Tools > Upload Site, a tool the editor waits for: the editor stays drawn and Stop ends the program.",
       [](Stage &s) {
         // The same pattern as for TinyWeb: a static runner, installed before the tool runs.
         static qv::QtProcessRunner processes;
         qv::setProcessRunner(&processes);
         writeUserTools();
         return Subject::modal(
             [&s] { s.frame().commands()->action(QStringLiteral("tools.tool.3"))->trigger(); });
       }},
  };
}

}  // namespace qvgallery
