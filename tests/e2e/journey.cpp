#include "journey.h"

#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QThread>

#include <cstdio>

#include "desktop.h"

namespace qve2e {

namespace {

// Long enough for a loaded machine shared by two builds; a failing journey waits this long.
constexpr int kWaitMs = 10000;
constexpr int kPollMs = 20;
// How long the program must stay idle to count as settled.
constexpr int kSettledMs = 300;

// Where the window bar's navigation buttons sit, measured from the frame's bottom-left
// corner: the bar lies on the status bar, its buttons are 16-pixel icons in tool buttons.
// Checked against a picture of the frame; a changed layout shows as a journey whose page
// never changes, with the picture to see why.
constexpr int kNavFirstX = 20;
constexpr int kNavStepX = 25;
constexpr int kNavAboveBottom = 42;

bool copyFolder(const QString &from, const QString &to, const QStringList &skip) {
  QDir source(from);
  QDirIterator it(from, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
  if (!QDir().mkpath(to)) return false;
  while (it.hasNext()) {
    const QString path = it.next();
    const QString relative = source.relativeFilePath(path);
    if (skip.contains(relative.section(QLatin1Char('/'), 0, 0))) continue;
    const QString target = to + QLatin1Char('/') + relative;
    if (it.fileInfo().isDir()) {
      if (!QDir().mkpath(target)) return false;
    } else if (!QFile::copy(path, target)) {
      return false;
    }
  }
  return true;
}

}  // namespace

QString visible(const QByteArray &bytes) {
  QString out;
  for (const char c : bytes) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte == '\r')
      out += QStringLiteral("\\r");
    else if (byte == '\n')
      out += QStringLiteral("\\n");
    else if (byte == '\\')
      out += QStringLiteral("\\\\");
    else if (byte >= 0x20 && byte < 0x7f)
      out += QLatin1Char(c);
    else
      out += QStringLiteral("\\x%1").arg(byte, 2, 16, QLatin1Char('0'));
  }
  return QLatin1Char('"') + out + QLatin1Char('"');
}

Journey::Journey(const QString &name) : m_name(name) {
  for (const char *suffix : {".png", ".stdout.txt", ".stderr.txt"})
    QFile::remove(evidencePath(QLatin1String(suffix)));
  QDir(m_dir.path()).mkpath(QStringLiteral("pages"));
}

Journey::~Journey() { m_program.stop(); }

QString Journey::pathOf(const QString &fileName) const {
  return m_dir.filePath(QStringLiteral("pages/") + fileName);
}

QString Journey::page(const QString &fileName, const QByteArray &bytes) {
  note(QStringLiteral("page(%1)").arg(fileName));
  const QString path = pathOf(fileName);
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
    fail(QStringLiteral("cannot write the page ") + path);
  return path;
}

QString Journey::programPath(const QString &relativePath) const {
  return QDir::cleanPath(m_dir.filePath(QStringLiteral("program/") + relativePath));
}

QString Journey::programFile(const QString &relativePath, const QByteArray &bytes) {
  note(QStringLiteral("programFile(%1)").arg(relativePath));
  copyProgram();
  const QString path = programPath(relativePath);
  QFile file(path);
  if (!QDir().mkpath(QFileInfo(path).absolutePath()) || !file.open(QIODevice::WriteOnly) ||
      file.write(bytes) != bytes.size())
    fail(QStringLiteral("cannot write the program's file ") + path);
  return path;
}

void Journey::copyProgram() {
  if (m_copied) return;
  // Settings live in profiles/ inside the program folder: a fresh copy is a fresh user.
  if (!copyFolder(QStringLiteral(QV_PROGRAM_DIR), programPath(QString()), {QStringLiteral("profiles")}))
    fail(QStringLiteral("cannot copy the program folder " QV_PROGRAM_DIR));
  m_copied = true;
}

void Journey::start(const QStringList &args) {
  note(QStringLiteral("start(%1)").arg(args.join(QLatin1Char(' '))));
  copyProgram();
  const QString program = programPath(QString());
  m_program.process().setStandardOutputFile(m_dir.filePath(QStringLiteral("quorvel.stdout")));
  m_program.process().setStandardErrorFile(m_dir.filePath(QStringLiteral("quorvel.stderr")));
  if (!m_program.start(program + QStringLiteral("/quorvel"), args, Desktop::instance().environment(),
                       m_dir.filePath(QStringLiteral("pages"))))
    fail(QStringLiteral("cannot start quorvel: ") + m_program.process().errorString());

  if (!waitUntil([&] { return !frame().isEmpty(); }))
    fail(running() ? QStringLiteral("no frame window appeared")
                   : QStringLiteral("the program ended at start with code %1").arg(exitCode()));
  waitForFrame();
  waitUntilSettled();
}

void Journey::type(const QString &text) {
  note(QStringLiteral("type(%1)").arg(visible(text.toUtf8())));
  bool ok = false;
  Desktop::instance().xdotool({QStringLiteral("type"), QStringLiteral("--"), text}, &ok);
  if (!ok) fail(QStringLiteral("xdotool could not type"));
}

void Journey::key(const QString &chord) {
  note(QStringLiteral("key(%1)").arg(chord));
  bool ok = false;
  Desktop::instance().xdotool({QStringLiteral("key"), QStringLiteral("--"), chord}, &ok);
  if (!ok) fail(QStringLiteral("xdotool does not know the key ") + chord);
}

void Journey::click(WindowButton button) {
  static const char *const names[] = {"First Window", "Previous Window", "Next Window", "Last Window"};
  const auto index = static_cast<int>(button);
  note(QStringLiteral("click(%1)").arg(QLatin1String(names[index])));
  clickFrameAt(kNavFirstX + kNavStepX * index, -kNavAboveBottom);
}

void Journey::click(int x, int y) {
  note(QStringLiteral("click(%1, %2)").arg(x).arg(y));
  clickFrameAt(x, y);
}

void Journey::clickFrameAt(int x, int y) {
  const QSize size = windowSize(frame());
  if (size.isEmpty()) fail(QStringLiteral("the frame has no size"));
  if (x < 0) x += size.width();
  if (y < 0) y += size.height();
  bool ok = false;
  Desktop::instance().xdotool(
      {QStringLiteral("mousemove"), QStringLiteral("--window"), frame(), QString::number(x),
       QString::number(y), QStringLiteral("click"), QStringLiteral("1")},
      &ok);
  if (!ok) fail(QStringLiteral("xdotool could not click"));
}

QByteArray Journey::read(const QString &path) const {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void Journey::waitForFile(const QString &path, const QByteArray &bytes) {
  note(QStringLiteral("waitForFile(%1)").arg(QFileInfo(path).fileName()));
  waitForContent(
      path, [&](const QByteArray &now) { return now == bytes; },
      QStringLiteral("should hold\n  ") + visible(bytes));
}

void Journey::waitForFileContaining(const QString &path, const QByteArray &part) {
  note(QStringLiteral("waitForFileContaining(%1)").arg(QFileInfo(path).fileName()));
  waitForContent(
      path, [&](const QByteArray &now) { return now.contains(part); },
      QStringLiteral("should contain\n  ") + visible(part));
}

void Journey::waitForContent(const QString &path, const std::function<bool(const QByteArray &)> &wanted,
                             const QString &what) {
  if (!waitUntil([&] { return QFileInfo::exists(path) && wanted(read(path)); }))
    fail(QStringLiteral("%1 holds\n  %2\nbut %3")
             .arg(path, QFileInfo::exists(path) ? visible(read(path)) : QStringLiteral("(no file)"), what));
}

void Journey::waitForFileToExist(const QString &path) {
  note(QStringLiteral("waitForFileToExist(%1)").arg(QFileInfo(path).fileName()));
  if (!waitUntil([&] { return QFileInfo::exists(path); })) fail(path + QStringLiteral(" was not written"));
}

QSize Journey::windowSize(const QString &window) {
  const QString geometry = Desktop::instance().xdotool({QStringLiteral("getwindowgeometry"), window});
  const QRegularExpressionMatch size =
      QRegularExpression(QStringLiteral("Geometry: (\\d+)x(\\d+)")).match(geometry);
  return size.hasMatch() ? QSize(size.captured(1).toInt(), size.captured(2).toInt()) : QSize();
}

QString Journey::frame() {
  const QStringList windows =
      Desktop::instance()
          .xdotool({QStringLiteral("search"), QStringLiteral("--all"), QStringLiteral("--onlyvisible"),
                    QStringLiteral("--pid"), QString::number(m_program.pid()), QStringLiteral("--name"),
                    QStringLiteral("^Quorvel")})
          .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
  if (windows.contains(m_frame)) return m_frame;
  // Qt builds the frame's window anew when the page view first needs OpenGL; the frame is
  // then the biggest of the program's windows, its questions being small.
  m_frame.clear();
  int biggest = 0;
  for (const QString &window : windows) {
    const QSize size = windowSize(window);
    if (size.width() * size.height() > biggest) {
      biggest = size.width() * size.height();
      m_frame = window;
    }
  }
  return m_frame;
}

QString Journey::activeWindow() { return Desktop::instance().xdotool({QStringLiteral("getactivewindow")}); }

void Journey::waitForWindow(const QString &title) {
  note(QStringLiteral("waitForWindow(%1)").arg(title));
  QString front;
  if (!waitUntil([&] {
        front = activeWindow();
        return !front.isEmpty() && front != frame() &&
               Desktop::instance().xdotool({QStringLiteral("getwindowname"), front}) == title;
      }))
    fail(QStringLiteral("no window titled \"%1\" came to the front; in front: \"%2\"")
             .arg(title, front.isEmpty()
                             ? QString()
                             : Desktop::instance().xdotool({QStringLiteral("getwindowname"), front})));
  // The window manager names the window active before the program has taken it in; a key sent
  // in that moment is lost, where a person would first see the window drawn.
  waitUntilSettled();
}

void Journey::waitForFrame() {
  note(QStringLiteral("waitForFrame()"));
  QString front;
  if (!waitUntil([&] {
        front = activeWindow();
        return front == frame();
      }))
    fail(QStringLiteral("the frame is not in front; in front: \"%1\"")
             .arg(front.isEmpty() ? QString()
                                  : Desktop::instance().xdotool({QStringLiteral("getwindowname"), front})));
  waitUntilSettled();
}

void Journey::chooseFile(const QString &dialogTitle, const QString &path) {
  waitForWindow(dialogTitle);
  type(path);
  key(QStringLiteral("Return"));
  waitForFrame();
}

void Journey::waitForFrameTitle(const std::function<bool(const QString &)> &wanted, const QString &what) {
  note(QStringLiteral("waitForFrameTitle(%1)").arg(what));
  QString title;
  if (!waitUntil([&] {
        title = frameTitle();
        return wanted(title);
      }))
    fail(QStringLiteral("the frame's title \"%1\" is not %2").arg(title, what));
}

QString Journey::frameTitle() {
  return Desktop::instance().xdotool({QStringLiteral("getwindowname"), frame()});
}

void Journey::waitForExit() {
  note(QStringLiteral("waitForExit()"));
  if (!waitUntil([&] { return !running(); })) fail(QStringLiteral("the program is still running"));
}

void Journey::waitUntilSettled() {
  note(QStringLiteral("waitUntilSettled()"));
  // Keys sent while the program is still at work can be lost: the frame is disabled while
  // the documents load, and the first page view makes Qt replace the frame's window. No
  // processor time spent by the program and its helpers (the page view's processes share its
  // group) for a while is what a person sees as the window being ready.
  qint64 last = -1;
  QElapsedTimer quiet;
  quiet.start();
  if (!waitUntil([&] {
        const qint64 now = groupTicks();
        if (now < 0 || now != last) quiet.restart();
        last = now;
        return quiet.hasExpired(kSettledMs);
      }))
    fail(QStringLiteral("the program keeps working"));
}

qint64 Journey::groupTicks() const {
  const auto leader = static_cast<qint64>(m_program.pid());
  // Fields after the command name: state, parent, group, ..., user time and system time
  // (fields 3, 5, 14 and 15 of the whole line).
  auto fieldsOf = [](const QString &statPath) {
    QFile file(statPath);
    if (!file.open(QIODevice::ReadOnly)) return QList<QByteArray>();
    const QByteArray line = file.readAll();
    return line.mid(line.lastIndexOf(')') + 2).split(' ');
  };
  const QString tasks = QStringLiteral("/proc/%1/task").arg(leader);
  for (const QString &task : QDir(tasks).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
    const QList<QByteArray> fields = fieldsOf(tasks + QLatin1Char('/') + task + QStringLiteral("/stat"));
    if (!fields.isEmpty() && fields.at(0) == "R") return -1;
  }
  qint64 ticks = 0;
  for (const QString &process : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
    if (!process.at(0).isDigit()) continue;
    const QList<QByteArray> fields = fieldsOf(QStringLiteral("/proc/") + process + QStringLiteral("/stat"));
    if (fields.size() > 12 && fields.at(2).toLongLong() == leader)
      ticks += fields.at(11).toLongLong() + fields.at(12).toLongLong();
  }
  return ticks;
}

bool Journey::waitUntil(const std::function<bool()> &condition) {
  QElapsedTimer clock;
  clock.start();
  while (!condition()) {
    if (clock.hasExpired(kWaitMs)) return false;
    QThread::msleep(kPollMs);
  }
  return true;
}

void Journey::note(const QString &step) { m_steps << step; }

void Journey::fail(const QString &what) {
  const QString last = m_steps.isEmpty() ? QString() : m_steps.takeLast();
  throw StepFailed(QStringLiteral("%1 failed: %2\n  steps before it: %3")
                       .arg(last, what, m_steps.join(QStringLiteral(", ")))
                       .toStdString());
}

QString Journey::evidencePath(const QString &suffix) const {
  return QStringLiteral(QV_E2E_EVIDENCE_DIR "/e2e_") + m_name + suffix;
}

void Journey::saveEvidence() {
  const QString picture = evidencePath(QStringLiteral(".png"));
  const bool pictured = Desktop::instance().screenshot(picture);
  const QString out = evidencePath(QStringLiteral(".stdout.txt"));
  const QString err = evidencePath(QStringLiteral(".stderr.txt"));
  const bool copied = QFile::copy(m_dir.filePath(QStringLiteral("quorvel.stdout")), out) &&
                      QFile::copy(m_dir.filePath(QStringLiteral("quorvel.stderr")), err);
  std::fprintf(stderr, "Journey %s failed. The display: %s\nThe program's output: %s\n", qPrintable(m_name),
               pictured ? qPrintable(picture) : "(no picture could be taken)",
               copied ? qPrintable(out + QStringLiteral(", ") + err) : "(the program did not start)");
}

}  // namespace qve2e
