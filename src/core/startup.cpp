/*
 * Start-up decides several things before the application object and windows exist. It derives the
 * profile folder and the ini path from the program folder's real write access. It sets environment
 * variables that the browser engine and Qt read when they start, so those calls must come first.
 * It keeps a process-wide list of temporary files deleted at exit. It also turns the command line
 * or the start option into the first document to open.
 */
#include "core/startup.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include "core/errprotocol.h"
#include "core/helpers.h"
#include "core/paths.h"
#include "core/prompt.h"

namespace qv {

namespace {
// The list is created on first use and always begins with one empty entry, which DeleteTempFiles
// skips.
QStringList &tempFileList() {
  static QStringList list{QString()};
  return list;
}
}  // namespace

QString ProfileUserName(const QString &loginName) {
  // An unreadable name arrives blank; a separator or a dot name would put the profile
  // outside "profiles/" or share it between users.
  const QString trimmed = loginName.trimmed();
  // Length is checked on the untrimmed name. " bob" differs from its trimmed form, so it gives
  // "nouser", as do "..", "a/b" and any 31-character name.
  if (loginName.size() > 30 || trimmed.isEmpty() || trimmed != loginName ||
      loginName.contains(QLatin1Char('/')) || loginName.contains(QLatin1Char('\\')) ||
      loginName == QLatin1String(".") || loginName == QLatin1String(".."))
    return QStringLiteral("nouser");
  return loginName;
}

QString ProfileFolder(const QString &programDir, const QString &loginName, bool programDirWritable,
                      const QString &configDir) {
  // When the program folder is read-only and no config folder is known, the program folder is
  // still used. For example, "/opt/qv/" read-only with "/home/a/.config/qv" gives
  // "/home/a/.config/qv/profiles/a/".
  const QString base = programDirWritable || configDir.isEmpty() ? programDir : configDir;
  return AddBackslash(base) + QStringLiteral("profiles/") + ProfileUserName(loginName) + QLatin1Char('/');
}

AppPaths StartupPaths(const QString &programDir, const QString &loginName) {
  AppPaths paths;
  paths.programDir = AddBackslash(programDir);
  paths.helpFile = paths.programDir + QStringLiteral("help/quorvel.qhc");
  // Asks the system (access()), so a read-only mount, an ACL and root's rights all count.
  paths.programDirWritable = QFileInfo(paths.programDir).isWritable();
  paths.profileDir = ProfileFolder(paths.programDir, loginName, paths.programDirWritable,
                                   QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation));
  if (!FolderExists(paths.profileDir) && !CreateFolderPath(paths.profileDir)) {
    // The failed path is copied before the fallback overwrites it, so the message names the folder
    // that could not be made.
    const QString failed = paths.profileDir;
    paths.profileDir = paths.programDir;
    Prompt(QStringLiteral("An error occurred while creating the folder '") + failed + QStringLiteral("'."),
           PromptIcon::Exclamation, PromptButtons::Ok);
  }
  // The ini path is built after the fallback, so it follows the profile folder actually in use.
  paths.iniFile = paths.profileDir + QStringLiteral("qvop.ini");
  return paths;
}

namespace {
const char kSandboxVariable[] = "QTWEBENGINE_DISABLE_SANDBOX";
const QString kSandboxOffNote =
    QStringLiteral("The program runs as root, so page views run without the browser engine's sandbox.");
}  // namespace

bool PageViewSandboxOffForRoot(bool runsAsRoot) {
  // The function returns true only when this call set the variable, and only then should the
  // caller note it with NotePageViewSandboxOff.
  if (!runsAsRoot || qEnvironmentVariableIsSet(kSandboxVariable)) return false;
  qputenv(kSandboxVariable, "1");
  return true;
}

bool DrawWithoutOpenGlWhenNoGpu(bool hasGpuDevice) {
  if (hasGpuDevice) return false;
  // If the user set any one of the three variables, all of them are left untouched.
  for (const char *chosen : {"QT_XCB_GL_INTEGRATION", "QT_QUICK_BACKEND", "QT_OPENGL"})
    if (qEnvironmentVariableIsSet(chosen)) return false;
  qputenv("QT_XCB_GL_INTEGRATION", "none");
  // Qt Quick, which the page view draws with, would otherwise still look for OpenGL and fail.
  qputenv("QT_QUICK_BACKEND", "software");
  return true;
}

bool HasGpuDevice() {
  // QDir::System is needed because the entries in /dev/dri are device nodes. A missing folder
  // yields an empty list, which counts as no GPU.
  return !QDir(QStringLiteral("/dev/dri"))
              .entryList({QStringLiteral("renderD*"), QStringLiteral("card*")}, QDir::System | QDir::Files)
              .isEmpty();
}

void NotePageViewSandboxOff() {
  QFile protocol(errorProtocolFile(QStringLiteral(".ept")));
  // A missing or unreadable protocol file counts as not yet noted, so the note is written.
  if (protocol.open(QIODevice::ReadOnly) && QString::fromUtf8(protocol.readAll()).contains(kSandboxOffNote))
    return;
  ErrorInfo info;
  info.module = QStringLiteral("mMain");
  info.procedure = QStringLiteral("Main");
  info.description = kSandboxOffNote;
  info.source = QStringLiteral("Qt WebEngine");
  appendErrorProtocol(errorProtocolText(defaultProgInfo(), info));
}

// Resetting restores the single empty entry rather than leaving the list empty.
void ResetTempFiles() { tempFileList() = QStringList{QString()}; }

void AddTempFile(const QString &path) { tempFileList().append(path); }

QStringList TempFiles() { return tempFileList(); }

void DeleteTempFiles() {
  for (const QString &path : tempFileList())
    if (!path.isEmpty() && QFile::exists(path)) QFile::remove(path);
  ResetTempFiles();
}

QStringList CommandLinePieces(const QString &commandLine) {
  if (commandLine.isEmpty()) return {};
  // The line is kept whole when GetShortFileName gives a non-empty result for it, so blanks inside
  // a single file name survive.
  if (!GetShortFileName(commandLine).isEmpty()) return {commandLine};
  // A start with several files quotes a name that holds a blank (ParseLaunch): a piece that
  // starts with a double quote runs to the closing one, a doubled quote inside standing for one.
  QStringList pieces;
  const qsizetype size = commandLine.size();
  qsizetype at = 0;
  while (true) {
    QString piece;
    // For example, "a ""b"".htm" c.htm gives the two pieces a "b".htm and c.htm.
    if (at < size && commandLine.at(at) == QLatin1Char('"')) {
      for (++at; at < size; ++at) {
        if (commandLine.at(at) != QLatin1Char('"')) {
          piece += commandLine.at(at);
        } else if (at + 1 < size && commandLine.at(at + 1) == QLatin1Char('"')) {
          piece += commandLine.at(++at);
        } else {
          ++at;
          break;
        }
      }
    }
    while (at < size && commandLine.at(at) != QLatin1Char(' ')) piece += commandLine.at(at++);
    pieces << piece;
    // Each blank ends a piece, so "a  b" gives "a", "" and "b", and a trailing blank adds an empty
    // last piece.
    if (at >= size) break;
    ++at;
  }
  return pieces;
}

FirstDocument ChooseFirstDocument(const QString &commandLine, int startOption, const QString &mostRecent) {
  FirstDocument first;
  // Any command line takes precedence over the start option.
  if (!commandLine.isEmpty()) {
    first.action = StartAction::OpenFiles;
    first.files = CommandLinePieces(commandLine);
    return first;
  }
  switch (startOption) {
    case 1:
      first.action = StartAction::OpenDialog;
      break;
    case 2:
      first.action = StartAction::TemplateDialog;
      break;
    case 3:
      first.action = StartAction::DefaultDocument;
      break;
    case 4:
      // Option 4 opens the most recent file only while GetShortFileName still finds it; otherwise
      // nothing is opened, just as for option 0 and values out of range.
      if (!mostRecent.isEmpty() && !GetShortFileName(mostRecent).isEmpty()) {
        first.action = StartAction::OpenFiles;
        first.files = QStringList{mostRecent};
      }
      break;
    default:
      break;
  }
  return first;
}

// Qt reads this attribute only if it is set before the QCoreApplication object is constructed.
void PrepareForLateBrowserEngine() { QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts); }

}  // namespace qv
