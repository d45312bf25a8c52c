// Saves one file of one kind the way the program does, for test_savefaults, which runs it as a
// child it can kill at a step of the write or put on a full or read-only disk.
//
//   faultsaver <kind> <file> <profile folder> <step to stop at, -1 for none> <file size limit, 0 for none>
//              <user id to write files as, -1 for our own>
//
// At the step to stop at it writes "step <n>" and waits on its input for the SIGKILL that
// follows. Otherwise it writes what a user would be told: "saved 0|1", every prompt and error
// report as "message <text>", and for a document "modified 0|1".
#include <signal.h>
#include <sys/fsuid.h>
#include <sys/resource.h>
#include <unistd.h>

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <cstdio>

#include "core/apppaths.h"
#include "core/errorreport.h"
#include "core/errprotocol.h"
#include "core/fileio.h"
#include "core/prompt.h"
#include "core/settingkeys.h"
#include "core/startup.h"
#include "document/editorextras.h"
#include "document/frmdocument.h"
#include "document/helpfiles.h"
#include "document/htmtext.h"
#include "external/usertools.h"
#include "faults/faultcontent.h"
#include "mainwindow/commands/commandregistry.h"
#include "mainwindow/frame/frmmain.h"
#include "mainwindow/lifecycle/doclifecycle.h"
#include "mainwindow/project/projectcommands.h"
#include "mainwindow/startup/assembly.h"

namespace {

void say(const QString &key, const QString &value) {
  QString line = value;
  line.replace(QLatin1Char('\r'), QStringLiteral("\\r")).replace(QLatin1Char('\n'), QStringLiteral("\\n"));
  std::printf("%s %s\n", qPrintable(key), line.toUtf8().constData());
  std::fflush(stdout);
}

// What goes wrong from here on: at most limit bytes go into any file, a longer write failing
// with EFBIG instead of ending the process; files are reached with another user's rights.
rlim_t g_limit = 0;
int g_writeAs = -1;

void startFault() {
  if (g_writeAs >= 0) setfsuid(uid_t(g_writeAs));
  const rlim_t limit = g_limit;
  if (limit == 0) return;
  signal(SIGXFSZ, SIG_IGN);
  rlimit small{};
  getrlimit(RLIMIT_FSIZE, &small);
  small.rlim_cur = limit;
  setrlimit(RLIMIT_FSIZE, &small);
}

bool saveDocument(const QString &file) {
  auto frame = qv::makeFrame();
  frame->setCommandLine(QString());  // our own arguments are no files to open
  frame->MDIForm_Load();
  frame->LoadNewDoc(file, false, false, QString());
  qv::frmDocument *doc = frame->lifecycle()->activeDocument();
  if (!doc) return false;
  doc->editor()->setText(QString::fromUtf8(qvfaults::newPage()));
  startFault();
  frame->commands()->trigger(QStringLiteral("file.save"));
  const bool modified = doc->isModified();
  say(QStringLiteral("modified"), QString::number(modified));
  doc->setModified(false);
  frame->closeDocuments();
  return !modified;
}

bool saveProject(const QString &file) {
  auto frame = qv::makeFrame();
  frame->setCommandLine(QString());  // our own arguments are no files to open
  frame->MDIForm_Load();
  for (const QString &member : qvfaults::projectMembers(qv::appPaths().programDir)) frame->AddProjFile(member);
  auto *commands = frame->lifecycle()->findChild<qv::ProjectCommands *>();
  startFault();
  return commands && commands->SaveProject(file);
}

bool save(const QString &kind, const QString &file) {
  if (kind == QLatin1String("document")) return saveDocument(file);
  if (kind == QLatin1String("project")) return saveProject(file);
  qv::FileError error;
  bool saved = false;
  startFault();
  if (kind == QLatin1String("settings")) {
    saved = qv::keys::Homepage.write(QString::fromUtf8(qvfaults::newSetting()));
  } else if (kind == QLatin1String("macros")) {
    saved = qv::SaveMacros();
  } else if (kind == QLatin1String("tools")) {
    saved = qv::WriteUserTools(file, qvfaults::userTools(), &error);
  } else if (kind == QLatin1String("helpfiles")) {
    saved = qv::WriteHelpFiles(file, qvfaults::helpFiles(), &error);
  } else if (kind == QLatin1String("errprotocol")) {
    saved = qv::saveErrorProtocol(file, QString::fromUtf8(qvfaults::newPage()));
  }
  // These hand the reason to their caller, whose window shows it.
  if (!saved && !error.description.isEmpty()) say(QStringLiteral("message"), error.description);
  return saved;
}

}  // namespace

int main(int argc, char **argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  qv::PrepareForLateBrowserEngine();
  QApplication app(argc, argv);
  const QStringList args = app.arguments();
  if (args.size() != 7) {
    std::fprintf(stderr, "usage: faultsaver kind file profile step limit user\n");
    return 2;
  }
  const QString kind = args[1];
  const QString file = QFileInfo(args[2]).absoluteFilePath();
  const QString profile = QDir(args[3]).absolutePath() + QLatin1Char('/');
  const int stopAt = args[4].toInt();
  g_limit = args[5].toULongLong();
  g_writeAs = args[6].toInt();

  qv::AppPaths paths;
  paths.programDir = profile;
  // The files that live in the profile are saved where the case put them.
  paths.profileDir = kind == QLatin1String("macros") ? QFileInfo(file).absolutePath() + QLatin1Char('/') : profile;
  paths.iniFile = kind == QLatin1String("settings") ? file : profile + QStringLiteral("qvop.ini");
  paths.helpFile = profile + QStringLiteral("help/quorvel.qhc");
  qv::setAppPaths(paths);

  qv::setPromptHandler([](const qv::PromptRequest &request) {
    say(QStringLiteral("message"), request.text);
    return qv::PromptAnswer::Ok;
  });
  qv::setErrorHandler([](const qv::ErrorInfo &info) {
    say(QStringLiteral("message"), info.description);
    return qv::ErrAnswer::Continue;
  });
  const QString watched = qv::ResolveLinks(file);
  qv::setSaveStepHook([&](qv::SaveStep step, const QString &target) {
    if (target != watched || int(step) != stopAt) return true;
    say(QStringLiteral("step"), QString::number(stopAt));
    // The parent kills us here; its end of the pipe closing ends the wait all the same.
    char byte = 0;
    while (::read(STDIN_FILENO, &byte, 1) > 0) {
    }
    std::_Exit(3);
  });

  say(QStringLiteral("saved"), QString::number(save(kind, file)));
  return 0;
}
