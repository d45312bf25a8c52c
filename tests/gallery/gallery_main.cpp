// Pictures every window, dialog, tool bar and menu of the editor as a user sees them, for people
// to look at: the real frame with the sample site open, started the way the program starts.
// scripts/gallery.sh runs it on a private display with a window manager.
#include <QApplication>
#include <QCommandLineParser>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QMdiSubWindow>
#include <QTemporaryDir>
#include <QTextStream>
#include <cstdio>

#include "controls/errptnr.h"
#include "controls/messagebox.h"
#include "controls/programicon.h"
#include "core/apppaths.h"
#include "core/helpers.h"
#include "core/ini.h"
#include "core/startup.h"
#include "mainwindow/commands/commandregistry.h"
#include "mainwindow/frame/frmmain.h"
#include "mainwindow/lifecycle/doclifecycle.h"
#include "mainwindow/startup/assembly.h"
#include "stage.h"

namespace {

bool copyFolder(const QString &from, const QString &to) {
  if (!QDir().mkpath(to)) return false;
  QDirIterator it(from, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString path = it.next();
    const QString target = to + QLatin1Char('/') + QDir(from).relativeFilePath(path);
    if (it.fileInfo().isDir() ? !QDir().mkpath(target) : !QFile::copy(path, target)) return false;
  }
  return true;
}

QString escaped(const QString &text) { return text.toHtmlEscaped(); }

struct Taken {
  const qvgallery::Shot *shot;
  QString failure;
};

void writeIndex(const QDir &out, const QList<Taken> &taken) {
  QFile file(out.filePath(QStringLiteral("index.html")));
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return;
  QTextStream html(&file);
  html << "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
          "<title>Quorvel: every window</title>\n<style>\n"
          "body { font-family: sans-serif; margin: 2em; background: #f4f4f4; }\n"
          "figure { display: inline-block; vertical-align: top; margin: 0 2em 2em 0; max-width: 100%; }\n"
          "figure img { max-width: 100%; border: 1px solid #bbb; background: #fff; }\n"
          "figcaption { max-width: 60em; margin-top: .4em; }\n"
          "figcaption code { color: #666; }\n.missing { color: #b00; }\n</style>\n</head>\n<body>\n"
          "<h1>Quorvel: every window</h1>\n"
          "<p>Written by <code>scripts/gallery.sh</code>: the editor with the sample site open, on a "
          "private display with a window manager.</p>\n";
  for (const Taken &t : taken) {
    const QString name = QString::fromUtf8(t.shot->name);
    html << "<figure id=\"" << escaped(name) << "\">\n";
    if (t.failure.isEmpty())
      html << "<a href=\"" << escaped(name) << ".png\"><img src=\"" << escaped(name) << ".png\" alt=\""
           << escaped(QString::fromUtf8(t.shot->caption)) << "\"></a>\n";
    else
      html << "<p class=\"missing\">No picture: " << escaped(t.failure) << "</p>\n";
    html << "<figcaption>" << escaped(QString::fromUtf8(t.shot->caption)) << " <code>" << escaped(name)
         << "</code></figcaption>\n</figure>\n";
  }
  html << "</body>\n</html>\n";
}

}  // namespace

int main(int argc, char *argv[]) {
  qv::PrepareForLateBrowserEngine();
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Quorvel"));
  QApplication::setWindowIcon(qv::programIcon());

  QCommandLineParser parser;
  parser.setApplicationDescription(QStringLiteral("Pictures every window of the editor."));
  parser.addHelpOption();
  const QCommandLineOption programOption(
      QStringLiteral("program"), QStringLiteral("The built program folder."), QStringLiteral("folder"));
  const QCommandLineOption siteOption(QStringLiteral("site"), QStringLiteral("The sample site."),
                                      QStringLiteral("folder"));
  const QCommandLineOption outOption(QStringLiteral("out"), QStringLiteral("Where the pictures go."),
                                     QStringLiteral("folder"));
  parser.addOptions({programOption, siteOption, outOption});
  parser.addPositionalArgument(QStringLiteral("names"), QStringLiteral("Only these pictures."),
                               QStringLiteral("[names...]"));
  parser.process(app);
  if (!parser.isSet(programOption) || !parser.isSet(siteOption) || !parser.isSet(outOption))
    parser.showHelp(2);

  // The program and the site are used from copies: the editor writes its profile into its
  // program folder and its preview files beside the pages.
  QTemporaryDir work(QDir::tempPath() + QStringLiteral("/qv-XXXXXX"));
  const QString programDir = work.filePath(QStringLiteral("quorvel"));
  const QString siteDir = work.filePath(QStringLiteral("harbour-lane"));
  if (!work.isValid() || !copyFolder(parser.value(programOption), programDir) ||
      !copyFolder(parser.value(siteOption), siteDir)) {
    std::fprintf(stderr, "gallery: cannot copy the program folder and the site\n");
    return 2;
  }
  const QDir out(parser.value(outOption));
  QDir().mkpath(out.absolutePath());

  // The start-up of the real program, with the sample site's home page as its command line.
  qv::installMessageBoxPrompts(nullptr);
  qv::installErrPtnr(nullptr);
  qv::setAppPaths(qv::StartupPaths(programDir + QLatin1Char('/'), qv::CurrentUserName()));
  qv::ResetTempFiles();
  // The window as a user left it at the last exit: large enough for every tool bar button and
  // a page in a window of 800 by 600 pixels.
  const QString windows = QStringLiteral("Windows");
  qv::WriteINI(qv::appPaths().iniFile, windows, QStringLiteral("MainWidth"), QStringLiteral("17400"));
  qv::WriteINI(qv::appPaths().iniFile, windows, QStringLiteral("MainHeight"), QStringLiteral("12600"));
  std::unique_ptr<qv::frmMain> frame = qv::makeFrame();
  const QDir site(siteDir);
  frame->setCommandLine(site.filePath(QStringLiteral("index.htm")));
  try {
    frame->MDIForm_Load();
  } catch (...) {
  }
  // Two more pages, as a user who has worked on the site for a while has them open and listed
  // among the recent files.
  for (const char *page : {"menu.htm", "visit.htm"})
    frame->LoadNewDoc(site.filePath(QLatin1String(page)), false, false, QString());
  // Each page in a window of a common screen size, chosen with View > Resize Documentwindow.
  QAction *resize = frame->commands()->action(QStringLiteral("view.resize.800x600"));
  for (QMdiSubWindow *window : frame->documentWindows()) {
    frame->activateDocument(window, true);
    if (resize) resize->trigger();
  }
  for (const char *page : {"visit.htm", "menu.htm", "index.htm"})
    frame->UpdateRecentFiles(site.filePath(QLatin1String(page)));

  qvgallery::Stage stage(*frame, site);
  const QStringList only = parser.positionalArguments();
  QList<Taken> taken;
  int failures = 0;
  QElapsedTimer all;
  all.start();
  for (const qvgallery::Shot &shot : qvgallery::shots()) {
    if (!only.isEmpty() && !only.contains(QString::fromUtf8(shot.name))) continue;
    QElapsedTimer clock;
    clock.start();
    Taken t{&shot, QString()};
    const QImage image = stage.take(shot, &t.failure);
    const QString file = out.filePath(QString::fromUtf8(shot.name) + QStringLiteral(".png"));
    if (t.failure.isEmpty() && !image.save(file)) t.failure = QStringLiteral("cannot write ") + file;
    if (!t.failure.isEmpty()) {
      ++failures;
      QFile::remove(file);
      std::fprintf(stderr, "gallery: %s: %s\n", shot.name, qPrintable(t.failure));
    } else {
      std::printf("%-28s %5lld ms  %dx%d\n", shot.name, static_cast<long long>(clock.elapsed()),
                  image.width(), image.height());
    }
    std::fflush(stdout);
    taken << t;
  }
  if (only.isEmpty()) writeIndex(out, taken);
  std::printf("%lld pictures in %lld s; %d failed\n", static_cast<long long>(taken.size() - failures),
              static_cast<long long>(all.elapsed() / 1000), failures);
  // The pages may hold edits made for the pictures; nothing is saved and nothing is asked.
  frame.reset();
  return failures == 0 ? 0 : 1;
}
