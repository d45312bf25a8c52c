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
#include "external/rundialog.h"
#include "mainwindow/commands/commandregistry.h"
#include "mainwindow/frame/frmmain.h"
#include "stage.h"

namespace qvgallery {

namespace {

// Answers the message box the next command shows, as a user who reads it and presses OK.
void answerNextMessage() {
  auto *poll = new QTimer(qApp);
  QObject::connect(poll, &QTimer::timeout, poll, [poll] {
    if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
      box->accept();
      poll->deleteLater();
    }
  });
  poll->start(50);
}

}  // namespace

std::vector<Shot> externalShots() {
  return {
      {"dialog-run", "Extras > Run...: a command typed in; the lines run before are its history.",
       [](Stage &s) {
         qv::RunDialog::remember(QStringLiteral("gimp"));
         qv::RunDialog::remember(QStringLiteral("firefox --private-window"));
         return Subject::modal(
             [&s] { s.frame().commands()->action(QStringLiteral("extras.run"))->trigger(); },
             [](QWidget *shown) {
               if (auto *run = qobject_cast<qv::RunDialog *>(shown))
                 run->commandBox()->setEditText(QStringLiteral("thunar \"") + QDir::homePath() +
                                                QStringLiteral("/My Site\""));
               return Subject::window(shown);
             });
       }},
      {"menu-extras-tinyweb",
       "The Extras menu while TinyWeb serves the site on 127.0.0.1: its item now stops the server.",
       [](Stage &s) {
         static qv::QtProcessRunner processes;
         qv::setProcessRunner(&processes);
         QTcpServer probe;
         probe.listen(QHostAddress::LocalHost, 0);
         const quint16 port = probe.serverPort();
         probe.close();
         qv::keys::ServerRoot.write(s.site().absolutePath());
         qv::keys::ServerPort.write(QString::number(port));
         answerNextMessage();
         s.frame().commands()->action(QStringLiteral("extras.tinyWeb"))->trigger();
         QMenu *extras = s.frame().commands()->menu(QStringLiteral("Extras"));
         s.openMenuBarMenu(extras);
         return Subject::menu(extras, {s.frame().menuBar()});
       }},
  };
}

}  // namespace qvgallery
