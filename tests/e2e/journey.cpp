/*
 * Drives one run of the program on the shared desktop. It builds a private program folder (mostly
 * links to the build, with copies of the folders the program writes), starts the program, types
 * and clicks through xdotool, and finds objects in the accessibility tree. Every check polls
 * through waitUntil for up to ten seconds. Each public step calls note first, so that fail can
 * name the step that failed, together with the steps before it, in the StepFailed it throws.
 * saveEvidence keeps a screenshot and the program's output.
 */
#include "journey.h"

#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QRect>
#include <QRegularExpression>
#include <QThread>

#include <unistd.h>

#include <algorithm>
#include <cstdio>

#include "desktop.h"

namespace qve2e {

namespace {

// Long enough for a loaded machine shared by two builds; a failing journey waits this long.
constexpr int kWaitMs = 10000;
// With a 10000 ms limit, a condition is checked roughly 500 times before a wait gives up.
constexpr int kPollMs = 20;

// The program's folders it changes itself: Save as Template writes into Templates/, and the
// template and script choosers rename and delete there. Each journey has copies of its own;
// the other folders are links to the build's.
const QStringList kWrittenFolders{QStringLiteral("Templates"), QStringLiteral("Scripts")};

// QFile::copy does not overwrite, so the target should be new; the copy stops at the first entry
// that fails and returns false.
bool copyFolder(const QString &from, const QString &to) {
  QDir source(from);
  QDirIterator it(from, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
  if (!QDir().mkpath(to)) return false;
  while (it.hasNext()) {
    const QString path = it.next();
    // The relative path keeps the subfolders: from "/b/Templates", the entry
    // "/b/Templates/x/y.tpl" becomes "x/y.tpl" below to.
    const QString relative = source.relativeFilePath(path);
    const QString target = to + QLatin1Char('/') + relative;
    if (it.fileInfo().isDir()) {
      if (!QDir().mkpath(target)) return false;
    } else if (!QFile::copy(path, target)) {
      return false;
    }
  }
  return true;
}

// Matches every role that contains "button" ("push button", "toggle button"), and counts check
// boxes as buttons too.
bool isButton(const Widget &widget) {
  return widget.role.contains(QLatin1String("button")) || widget.role == QLatin1String("check box");
}

// Qt marks the current tab or item of a bar, list or tree as focused whether or not the bar
// has the keyboard; the widget that has it, and the ones it stands in for, are marked too.
bool holdsKeyboard(const Widget &widget) {
  static const QStringList items{QStringLiteral("page tab"), QStringLiteral("tree item"),
                                 QStringLiteral("list item"), QStringLiteral("table cell"),
                                 QStringLiteral("menu item")};
  // Current items report focused without holding the keyboard, so they are left out.
  return widget.focused && !items.contains(widget.role);
}

// The innermost part that has the keyboard.
const Widget *keyboardAt(const Widget &widget) {
  // Each child's inside is searched before the child itself, so the deepest part that holds the
  // keyboard wins over the containers above it.
  for (const Widget &child : widget.children) {
    if (const Widget *inner = keyboardAt(child)) return inner;
    if (holdsKeyboard(child)) return &child;
  }
  return nullptr;
}

// Used only in failure messages; the tool tip stands in when the part has no visible text.
QString describeKeyboard(const Widget &window) {
  const Widget *at = keyboardAt(window);
  return at ? QStringLiteral("the keyboard at %1 \"%2\"")
                  .arg(at->role, at->name.isEmpty() ? at->description : at->name)
            : QStringLiteral("no part with the keyboard");
}

// The frame's workspace, where the pages' windows are.
const Widget *workspaceOf(const Widget &frame) {
  // The first layered pane found depth first; its direct children are the pages' windows.
  return frame.find([](const Widget &w) { return w.role == QLatin1String("layered pane"); });
}

// The page's window whose editor has the keyboard, and that editor.
std::pair<const Widget *, const Widget *> pageWithKeyboard(const Widget &frame) {
  // Returns a pair of nulls when there is no workspace or when no page holds a focused text
  // object.
  const Widget *workspace = workspaceOf(frame);
  if (!workspace) return {};
  for (const Widget &page : workspace->children)
    if (const Widget *editor =
            page.find([](const Widget &w) { return w.role == QLatin1String("text") && w.focused; }))
      return {&page, editor};
  return {};
}

// Follows the steps down from this object, trying each object the next step accepts until
// the whole path is found; remembers the deepest objects reached and how many steps led there.
const Widget *follow(const Widget &from, const QList<std::function<bool(const Widget &)>> &steps, int index,
                     QList<const Widget *> *deepest, int *reached) {
  // reached is the deepest step count seen anywhere in the search. A deeper level clears deepest,
  // while objects at the same level add to it. For steps [menu bar, "File", "Open"] with no "Open"
  // item, reached ends at 2 and deepest holds each "File" item.
  if (index > *reached) {
    *reached = index;
    deepest->clear();
  }
  if (index == *reached) *deepest << &from;
  // Every step matched, so this object is the end of the path.
  if (index == steps.size()) return &from;
  // Backtracks: when a candidate leads nowhere, the next object that the step accepts is tried.
  for (const Widget *candidate : from.findAll(steps.at(index)))
    if (const Widget *end = follow(*candidate, steps, index + 1, deepest, reached)) return end;
  return nullptr;
}

}  // namespace

// Quotes bytes for failure messages. Line ends and backslashes are escaped, and other bytes
// outside printable ASCII become hex: "a\r\n" shows as "a\\r\\n", and the byte 0xc3 shows as \xc3.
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

// Evidence from an earlier run of this journey is removed, because saveEvidence's copies do not
// overwrite. pages/ is the program's working folder and the place where page writes.
Journey::Journey(const QString &name) : m_name(name) {
  for (const char *suffix : {".png", ".stdout.txt", ".stderr.txt"})
    QFile::remove(evidencePath(QLatin1String(suffix)));
  QDir(m_dir.path()).mkpath(QStringLiteral("pages"));
}

// The second start is stopped before the main program.
Journey::~Journey() {
  m_later.stop();
  m_program.stop();
}

QString Journey::pathOf(const QString &fileName) const {
  return m_dir.filePath(QStringLiteral("pages/") + fileName);
}

// A short write counts as a failure, like a failed open.
QString Journey::page(const QString &fileName, const QByteArray &bytes) {
  note(QStringLiteral("page(%1)").arg(fileName));
  const QString path = pathOf(fileName);
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
    fail(QStringLiteral("cannot write the page ") + path);
  return path;
}

// cleanPath drops the trailing slash, so an empty relativePath gives the folder itself.
QString Journey::programPath(const QString &relativePath) const {
  return QDir::cleanPath(m_dir.filePath(QStringLiteral("program/") + relativePath));
}

// The first part of the path is made a real folder before anything is written into it. For
// "Templates/letter.tpl" that is "Templates"; a top-level file is not a link, so nothing changes
// for it.
QString Journey::programFile(const QString &relativePath, const QByteArray &bytes) {
  note(QStringLiteral("programFile(%1)").arg(relativePath));
  makeProgramFolder();
  ownProgramFolder(relativePath.section(QLatin1Char('/'), 0, 0));
  const QString path = programPath(relativePath);
  QFile file(path);
  if (!QDir().mkpath(QFileInfo(path).absolutePath()) || !file.open(QIODevice::WriteOnly) ||
      file.write(bytes) != bytes.size())
    fail(QStringLiteral("cannot write the program's file ") + path);
  return path;
}

// Runs once per journey, guarded by m_programMade; launch and programFile both call it first.
// profiles/ is left out, executables are hard-linked (or copied when linking fails), folders are
// symbolically linked except those in kWrittenFolders, which are copied, and other files are
// copied.
void Journey::makeProgramFolder() {
  if (m_programMade) return;
  const QString folder = programPath(QString());
  if (!QDir().mkpath(folder)) fail(QStringLiteral("cannot make the program folder ") + folder);
  const QDir build(QStringLiteral(QV_PROGRAM_DIR));
  for (const QFileInfo &entry : build.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden)) {
    const QString target = folder + QLatin1Char('/') + entry.fileName();
    bool made = false;
    if (entry.fileName() == QLatin1String("profiles")) {
      // Settings live in profiles/ inside the program folder: none there is a fresh user.
      made = true;
    } else if (entry.isFile() && entry.isExecutable()) {
      // The program takes its folder from the real path of its executable, which a symbolic
      // link would lead back to the build's folder; a hard link is a file of this folder.
      made = ::link(QFile::encodeName(entry.absoluteFilePath()).constData(),
                    QFile::encodeName(target).constData()) == 0 ||
             QFile::copy(entry.absoluteFilePath(), target);
    } else if (entry.isDir() && !kWrittenFolders.contains(entry.fileName())) {
      // A write through this link would reach the build's folder; ownProgramFolder swaps a link
      // for a copy before a journey writes into it.
      made = QFile::link(entry.absoluteFilePath(), target);
    } else if (entry.isDir()) {
      made = copyFolder(entry.absoluteFilePath(), target);
    } else {
      // Files beside the program (logs, protocols) are appended to.
      made = QFile::copy(entry.absoluteFilePath(), target);
    }
    if (!made)
      fail(QStringLiteral("cannot put %1 into the program folder %2").arg(entry.absoluteFilePath(), folder));
  }
  m_programMade = true;
}

// Does nothing when the path is already a real folder or is missing; otherwise removes the link
// itself and copies its target in its place.
void Journey::ownProgramFolder(const QString &relativePath) {
  const QFileInfo link(programPath(relativePath));
  if (!link.isSymLink()) return;
  const QString build = link.symLinkTarget();
  if (!QFile::remove(link.filePath()) || !copyFolder(build, link.filePath()))
    fail(QStringLiteral("cannot make a copy of ") + build);
}

// Applies to later launches and overrides the desktop's variables of the same name.
void Journey::setEnvironment(const QString &name, const QString &value) { m_environment.insert(name, value); }

// Output goes to <outputName>.stdout and .stderr in the journey's folder; saveEvidence copies the
// "quorvel" pair. The working folder is pages/, so relative paths given as arguments name files
// written by page.
void Journey::launch(Child &child, const QStringList &args, const QString &outputName) {
  makeProgramFolder();
  const QString program = programPath(QString());
  child.process().setStandardOutputFile(m_dir.filePath(outputName + QStringLiteral(".stdout")));
  child.process().setStandardErrorFile(m_dir.filePath(outputName + QStringLiteral(".stderr")));
  QProcessEnvironment environment = Desktop::instance().environment();
  environment.insert(m_environment);
  if (!child.start(program + QStringLiteral("/quorvel"), args, environment,
                   m_dir.filePath(QStringLiteral("pages"))))
    fail(QStringLiteral("cannot start quorvel: ") + child.process().errorString());
}

// Expects the later start to end by itself and returns its exit code. When it keeps running, its
// frames are counted before stop ends it, so the failure message can say how many frames it
// showed.
int Journey::startAgain(const QStringList &args) {
  note(QStringLiteral("startAgain(%1)").arg(args.join(QLatin1Char(' '))));
  launch(m_later, args, QStringLiteral("later"));
  if (!waitUntil([&] { return !m_later.running(); })) {
    const QStringList frames = framesOf(m_later.pid());
    m_later.stop();
    fail(QStringLiteral("the later start still runs (%1 frames of its own)").arg(frames.size()));
  }
  return m_later.process().exitCode();
}

// Succeeds only while the second program still runs and shows a visible frame of its own; an early
// end fails with its exit code.
void Journey::startBeside(const QStringList &args) {
  note(QStringLiteral("startBeside(%1)").arg(args.join(QLatin1Char(' '))));
  launch(m_later, args, QStringLiteral("beside"));
  if (!waitUntil([&] { return !m_later.running() || !framesOf(m_later.pid()).isEmpty(); }) ||
      !m_later.running())
    fail(m_later.running()
             ? QStringLiteral("the second program shows no frame of its own")
             : QStringLiteral("the second program ended with code %1").arg(m_later.process().exitCode()));
}

// Visible windows of this pid whose title begins with "Quorvel", one window id a line; an empty
// list when there are none.
QStringList Journey::framesOf(qint64 pid) {
  return Desktop::instance()
      .xdotool({QStringLiteral("search"), QStringLiteral("--all"), QStringLiteral("--onlyvisible"),
                QStringLiteral("--pid"), QString::number(pid), QStringLiteral("--name"),
                QStringLiteral("^Quorvel")})
      .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// Returns once the frame is in front and the program's tree shows it ready for keys.
void Journey::start(const QStringList &args) {
  note(QStringLiteral("start(%1)").arg(args.join(QLatin1Char(' '))));
  launchProgram(args);
  waitForKeys(QString());
}

// Used when a window other than the frame should come up first, and waits for that window instead.
void Journey::startFacing(const QString &windowTitle, const QStringList &args) {
  note(QStringLiteral("startFacing(%1, %2)").arg(windowTitle, args.join(QLatin1Char(' '))));
  launchProgram(args);
  waitForKeys(windowTitle);
}

void Journey::kill() {
  note(QStringLiteral("kill()"));
  m_program.stop(SIGKILL);
  if (running()) fail(QStringLiteral("the program outlived SIGKILL"));
}

// The failure message tells apart a program that ended from one that runs without a frame.
void Journey::launchProgram(const QStringList &args) {
  launch(m_program, args, QStringLiteral("quorvel"));
  if (!waitUntil([&] { return !frame().isEmpty(); }))
    fail(running() ? QStringLiteral("no frame window appeared")
                   : QStringLiteral("the program ended at start with code %1").arg(exitCode()));
}

// "--" stops xdotool from reading text that starts with '-' as an option; the note shows control
// characters through visible.
void Journey::type(const QString &text) {
  note(QStringLiteral("type(%1)").arg(visible(text.toUtf8())));
  bool ok = false;
  Desktop::instance().xdotool({QStringLiteral("type"), QStringLiteral("--"), text}, &ok);
  if (!ok) fail(QStringLiteral("xdotool could not type"));
}

// press does not note a step, so steps that send keys of their own keep a single entry in the
// list.
void Journey::key(const QString &chord) {
  note(QStringLiteral("key(%1)").arg(chord));
  press(chord);
}

void Journey::press(const QString &chord) {
  bool ok = false;
  Desktop::instance().xdotool({QStringLiteral("key"), QStringLiteral("--"), chord}, &ok);
  if (!ok) fail(QStringLiteral("xdotool does not know the key ") + chord);
}

// The empty first entry of path stands for the menu bar in waitForObject. For {"File", "Open"},
// the first round searches {"", "File"} and presses File's mnemonic, say Alt+F sent as "alt+f";
// the second round searches {"", "File", "Open"} and clicks the item.
void Journey::menu(const QStringList &texts) {
  note(QStringLiteral("menu(%1)").arg(texts.join(QStringLiteral(" > "))));
  // Each menu opens below the item clicked before: the path grows by one item each time.
  QStringList path{QString()};
  for (const QString &text : texts) {
    path << text;
    // Both menus and menu items qualify, but only while enabled.
    const auto isItem = [](const Widget &w) { return w.role.startsWith(QLatin1String("menu")) && w.enabled; };
    const Widget item =
        waitForObject(frameTitle(), path, isItem, QStringLiteral("the menu item \"%1\"").arg(text),
                      AccessibilityBus::Depth::MenuBar);
    // The menu bar's menus open by their mnemonics: a window in front of the frame (the
    // clipboard viewer) may hide the bar from the mouse.
    const QString mnemonic =
        path.size() == 2 ? Desktop::instance().accessibility().keyBinding(item) : QString();
    if (mnemonic.isEmpty())
      clickAt(item.extents.center());
    else
      press(mnemonic.toLower());
  }
}

// Searches whatever program window is in front; the texts lead through containers down to a button
// that must be enabled.
void Journey::clickButton(const QStringList &texts) {
  note(QStringLiteral("clickButton(%1)").arg(texts.join(QStringLiteral(" > "))));
  const auto enabledButton = [](const Widget &w) { return isButton(w) && w.enabled; };
  clickAt(waitForObject(QString(), texts, enabledButton,
                        QStringLiteral("the button \"%1\"").arg(texts.constLast()))
              .extents.center());
}

void Journey::clickTab(const QString &text) {
  note(QStringLiteral("clickTab(%1)").arg(text));
  const auto isTab = [](const Widget &w) { return w.role == QLatin1String("page tab") && w.enabled; };
  clickAt(
      waitForObject(QString(), {text}, isTab, QStringLiteral("the tab \"%1\"").arg(text)).extents.center());
}

// Rows are read only at Depth::Rows, so a cell is not found at a shallower depth.
void Journey::clickCell(const QString &text) {
  note(QStringLiteral("clickCell(%1)").arg(text));
  static const QStringList cells{QStringLiteral("table cell"), QStringLiteral("cell"),
                                 QStringLiteral("tree item"), QStringLiteral("list item")};
  const auto isCell = [](const Widget &w) { return cells.contains(w.role); };
  clickAt(waitForObject(QString(), {text}, isCell, QStringLiteral("the cell \"%1\"").arg(text),
                        AccessibilityBus::Depth::Rows)
              .extents.center());
}

// Finds the first shown text object whose whole text contains text, clicks it so that it takes the
// keyboard, moves the caret to the top, and then moves down until the caret reaches that line.
void Journey::caretToLine(const QString &text) {
  note(QStringLiteral("caretToLine(%1)").arg(text));
  AccessibilityBus &bus = Desktop::instance().accessibility();
  Widget frame;
  const Widget *box = nullptr;
  // -1 until look finds the text.
  qsizetype lineStart = -1;
  qsizetype lineEnd = -1;
  QStringList seen;
  const auto look = [&] {
    seen.clear();
    frame = window();
    for (const Widget *found :
         frame.findAll([](const Widget &w) { return w.role == QLatin1String("text") && w.showing; })) {
      const QString all = bus.allText(*found);
      seen << all.right(120);
      const qsizetype at = all.indexOf(text);
      if (at < 0) continue;
      // box points into frame, which lives outside the lambda and is replaced only by the next
      // call of look, so the pointer stays valid after the last, successful call.
      box = found;
      // For "ab\ncd\nef" and "cd": at is 3, the newline before it is at 2, so lineStart is 3 and
      // lineEnd is 5. On the first line, lastIndexOf gives -1 and lineStart becomes 0.
      lineStart = all.lastIndexOf(QLatin1Char('\n'), at) + 1;
      lineEnd = all.indexOf(QLatin1Char('\n'), at);
      if (lineEnd < 0) lineEnd = all.size();
      return true;
    }
    return false;
  };
  if (!waitUntil(look))
    fail(QStringLiteral("no text holds \"%1\"; the texts end: %2")
             .arg(text, seen.join(QStringLiteral(" | "))));
  clickAt(bus.extents(*box).center());
  press(QStringLiteral("ctrl+Home"));
  int caret = -1;
  if (!waitUntil([&] { return (caret = bus.caretOffset(*box)) == 0; }))
    fail(QStringLiteral("ctrl+Home did not bring the caret to the top of the text; it stands at %1")
             .arg(caret));
  // Each Down must move the caret, or the step fails. From 0 in the example above, one Down
  // reaches 3 and the loop ends.
  while (caret < lineStart) {
    const int before = caret;
    press(QStringLiteral("Down"));
    if (!waitUntil([&] { return (caret = bus.caretOffset(*box)) != before; }))
      fail(QStringLiteral("Down left the caret at %1, before the line at %2").arg(before).arg(lineStart));
  }
  // A caret past lineEnd means it jumped over the line, which can happen with wrapped lines.
  if (caret > lineEnd)
    fail(QStringLiteral("the caret went from above the line at %1 to %2, past it").arg(lineStart).arg(caret));
}

// The offsets count from the editor's bottom-right corner: (10, 5) clicks 10 pixels left of that
// corner and 5 pixels above it.
void Journey::clickInMaximizedEditor(int fromRight, int fromBottom) {
  note(QStringLiteral("clickInMaximizedEditor(%1, %2)").arg(fromRight).arg(fromBottom));
  waitForKeys(QString());
  const Widget frame = window();
  const auto [page, editor] = pageWithKeyboard(frame);
  if (!editor) fail(QStringLiteral("no page's editor has the keyboard; ") + describeKeyboard(frame));
  AccessibilityBus &bus = Desktop::instance().accessibility();
  // A maximized page takes the whole workspace.
  const QRect workspace = bus.extents(*workspaceOf(frame));
  const QRect taken = bus.extents(*page);
  const auto shown = [](const QRect &r) {
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
  };
  if (taken != workspace)
    fail(QStringLiteral("the page is not maximized: it takes %1 of the workspace %2")
             .arg(shown(taken), shown(workspace)));
  clickAt(bus.extents(*editor).bottomRight() - QPoint(fromRight, fromBottom));
}

// Moves the pointer and clicks the left button in a single xdotool call.
void Journey::clickAt(const QPoint &point) {
  bool ok = false;
  Desktop::instance().xdotool({QStringLiteral("mousemove"), QString::number(point.x()),
                               QString::number(point.y()), QStringLiteral("click"), QStringLiteral("1")},
                              &ok);
  if (!ok) fail(QStringLiteral("xdotool could not click at %1,%2").arg(point.x()).arg(point.y()));
}

// With an empty title, the window in front decides, and no active window gives an empty Widget. An
// empty role is how callers tell that no window was found.
Widget Journey::window(const QString &title, AccessibilityBus::Depth depth) {
  QString wanted = title;
  if (wanted.isEmpty()) {
    const QString front = activeWindow();
    if (front.isEmpty()) return Widget();
    wanted = Desktop::instance().xdotool({QStringLiteral("getwindowname"), front});
  }
  // A question may carry the frame's own title; the one of them in front is active.
  Widget named;
  // The active window of that name wins; otherwise the first one read is returned.
  for (const Widget &window : Desktop::instance().accessibility().windows(m_program.pid(), depth)) {
    if (window.name != wanted) continue;
    if (window.active) return window;
    if (named.role.isEmpty()) named = window;
  }
  return named;
}

// Turns the texts into one step per text: the last must be shown, show its text and pass lastIs,
// an empty text before it stands for the menu bar, and the others must be shown and show their
// text.
Widget Journey::waitForObject(const QString &windowTitle, const QStringList &texts,
                              const std::function<bool(const Widget &)> &lastIs, const QString &what,
                              AccessibilityBus::Depth depth) {
  QList<std::function<bool(const Widget &)>> steps;
  for (const QString &text : texts) {
    if (steps.size() == texts.size() - 1)
      steps << [&](const Widget &w) { return w.showing && w.shows(text) && lastIs(w); };
    else if (text.isEmpty())
      steps << [](const Widget &w) { return w.role == QLatin1String("menu bar"); };
    else
      steps << [&](const Widget &w) { return w.showing && w.shows(text); };
  }
  Widget window;
  Widget found;
  QList<const Widget *> deepest;
  int reached = 0;
  // Each poll reads the window anew and restarts the search, so deepest and reached describe the
  // last read.
  if (!waitUntil([&] {
        window = this->window(windowTitle, depth);
        deepest.clear();
        reached = 0;
        const Widget *end = follow(window, steps, 0, &deepest, &reached);
        if (!end) return false;
        // A menu is in the tree a moment before it is on the screen.
        found = *end;
        found.extents = Desktop::instance().accessibility().extents(found);
        return !found.extents.isEmpty();
      })) {
    // Names the window searched, or why none was found, followed by the texts that were matched.
    QString where = !window.role.isEmpty() ? QStringLiteral("the window \"%1\"").arg(window.name)
                    : windowTitle.isEmpty()
                        ? QStringLiteral("any window: none of the program's is in front")
                        : QStringLiteral("any window: none is titled \"%1\"").arg(windowTitle);
    for (int i = 0; i < reached; ++i)
      where +=
          QStringLiteral(" > ") + (texts.at(i).isEmpty() ? QStringLiteral("the menu bar")
                                                         : QLatin1Char('"') + texts.at(i) + QLatin1Char('"'));
    // Where a text names several objects (a tab and its tool bar), each shows what it holds.
    QString there;
    // Lists what each deepest object held, so the message shows where the path stopped.
    for (const Widget *object : deepest)
      there +=
          (deepest.size() == 1 ? QStringLiteral("\n  there:")
                               : QStringLiteral("\n  in the %1 \"%2\":").arg(object->role, object->name)) +
          object->outline();
    fail(QStringLiteral("%1 is not in %2;%3").arg(what, where, there));
  }
  return found;
}

// Any object in the frame showing the text passes, as long as it is shown and on the screen.
void Journey::waitForRow(const QString &text) {
  note(QStringLiteral("waitForRow(%1)").arg(text));
  waitForObject(
      frameTitle(), {text}, [](const Widget &) { return true; }, QStringLiteral("the row \"%1\"").arg(text),
      AccessibilityBus::Depth::Rows);
}

// A missing or unreadable file gives empty bytes, the same as an empty file; waitForContent checks
// existence first.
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

// The message shows what the file held at the last check, or "(no file)".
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

// Files are counted anew on each poll, and only an exact count passes, so more files than count
// also fail after the wait.
void Journey::waitForFilesBelow(const QString &folder, const QString &pattern, int count) {
  note(QStringLiteral("waitForFilesBelow(%1, %2, %3)").arg(QFileInfo(folder).fileName(), pattern).arg(count));
  int found = 0;
  if (!waitUntil([&] {
        found = 0;
        for (QDirIterator it(folder, {pattern}, QDir::Files, QDirIterator::Subdirectories); it.hasNext();
             it.next())
          ++found;
        return found == count;
      }))
    fail(QStringLiteral("%1 files %2 below %3, not %4").arg(found).arg(pattern, folder).arg(count));
}

// Parses xdotool's "Geometry: 800x600" as QSize(800, 600); without a match the size is invalid.
QSize Journey::windowSize(const QString &window) {
  const QString geometry = Desktop::instance().xdotool({QStringLiteral("getwindowgeometry"), window});
  const QRegularExpressionMatch size =
      QRegularExpression(QStringLiteral("Geometry: (\\d+)x(\\d+)")).match(geometry);
  return size.hasMatch() ? QSize(size.captured(1).toInt(), size.captured(2).toInt()) : QSize();
}

// Keeps the cached id while it is still among the visible frames, which saves a geometry call per
// window.
QString Journey::frame() {
  const QStringList windows = framesOf(m_program.pid());
  if (windows.contains(m_frame)) return m_frame;
  // Qt builds the frame's window anew when the page view first needs OpenGL; the frame is
  // then the biggest of the program's windows, its questions being small.
  m_frame.clear();
  // Biggest by area: 800x600 (480000) beats 400x200 (80000). A window of area 0 is never picked,
  // and no windows gives an empty id.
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

// Looks for a window of this exact title, moves the pointer to its centre, and asks xdotool which
// window is under the pointer. A match, or a window-manager frame only slightly larger than the
// window, counts as uncovered and gives the top-left corner. Anything else means something covers
// it, and the poll repeats.
QPoint Journey::uncoveredWindowAt(const QString &title) {
  note(QStringLiteral("uncoveredWindowAt(%1)").arg(title));
  // Reads "Position: 10,20" from xdotool and pairs it with windowSize; no match gives an empty
  // rectangle.
  const auto geometry = [](const QString &window) {
    const QRegularExpressionMatch place =
        QRegularExpression(QStringLiteral("Position: (\\d+),(\\d+)"))
            .match(Desktop::instance().xdotool({QStringLiteral("getwindowgeometry"), window}));
    return place.hasMatch()
               ? QRect(QPoint(place.captured(1).toInt(), place.captured(2).toInt()), windowSize(window))
               : QRect();
  };
  QRect client;
  QString seen;
  const bool found = waitUntil([&] {
    const QStringList windows =
        Desktop::instance()
            .xdotool({QStringLiteral("search"), QStringLiteral("--all"), QStringLiteral("--onlyvisible"),
                      QStringLiteral("--pid"), QString::number(m_program.pid()), QStringLiteral("--name"),
                      QLatin1Char('^') + QRegularExpression::escape(title) + QLatin1Char('$')})
            .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    if (windows.isEmpty()) return false;
    client = geometry(windows.first());
    if (client.isEmpty()) return false;
    Desktop::instance().xdotool({QStringLiteral("mousemove"), QString::number(client.center().x()),
                                 QString::number(client.center().y())});
    seen = Desktop::instance().xdotool({QStringLiteral("getmouselocation"), QStringLiteral("--shell")});
    const QRegularExpressionMatch under = QRegularExpression(QStringLiteral("WINDOW=(\\d+)")).match(seen);
    if (!under.hasMatch()) return false;
    if (under.captured(1) == windows.first()) return true;
    // The pointer names the window manager's frame round the window: the window's own, not the
    // much bigger one of a window in front of it. The frame's place is the one to compare, as
    // xdotool counts the frame's title bar twice in the place of a window inside one.
    const QRect around = geometry(under.captured(1));
    // A window of 600x400 inside a frame of 604x428 is accepted (4 and 28 are within 40 and 80); a
    // 1280x1024 window in front is rejected.
    if (around.width() < client.width() || around.width() - client.width() > 40 ||
        around.height() < client.height() || around.height() - client.height() > 80)
      return false;
    client = around;
    return true;
  });
  if (!found)
    fail(QStringLiteral("no uncovered window \"%1\" at %2,%3; under the pointer: %4")
             .arg(title)
             .arg(client.x())
             .arg(client.y())
             .arg(seen));
  return client.topLeft();
}

// Empty when xdotool finds no active window.
QString Journey::activeWindow() { return Desktop::instance().xdotool({QStringLiteral("getactivewindow")}); }

// With an empty title, the frame must be in front; otherwise the window in front must be another
// window whose title matches. In both cases the program's own tree must show an active, enabled
// window of the same name.
void Journey::waitForKeys(const QString &title) {
  QString frontTitle;
  // The window manager names a window active before the program has taken it in, and keys
  // sent in that moment are lost: the program's own tree must show the window active too
  // (Qt gives the keyboard to the window's part as it marks it so). The frame is disabled
  // while it loads documents and gives the keyboard to the page in front as it ends; at the
  // first page view Qt replaces its X window, which frame() then finds anew.
  const bool ok = waitUntil([&] {
    const QString front = activeWindow();
    frontTitle =
        front.isEmpty() ? QString() : Desktop::instance().xdotool({QStringLiteral("getwindowname"), front});
    // A title with '*' stands for the titles it matches (a page's title in the help window).
    const bool titled = title.contains(QLatin1Char('*'))
                            ? QRegularExpression(QRegularExpression::wildcardToRegularExpression(title))
                                  .match(frontTitle)
                                  .hasMatch()
                            : frontTitle == title;
    // Empty title: the front window must be the frame. Given title: it must not be the frame and
    // must match the title.
    if (front.isEmpty() || (title.isEmpty() ? front != frame() : front == frame() || !titled)) return false;
    const QList<Widget> windows =
        Desktop::instance().accessibility().windows(m_program.pid(), AccessibilityBus::Depth::Windows);
    return std::any_of(windows.begin(), windows.end(), [&](const Widget &window) {
      return window.active && window.enabled && window.name == frontTitle;
    });
  });
  if (!ok) {
    QStringList shown;
    // Read at full depth, so that describeKeyboard can find which part has the keyboard in each
    // window.
    for (const Widget &window : Desktop::instance().accessibility().windows(m_program.pid()))
      shown << QStringLiteral("\"%1\"%2%3, %4")
                   .arg(window.name, window.active ? QStringLiteral(" active") : QString(),
                        window.enabled ? QString() : QStringLiteral(" disabled"), describeKeyboard(window));
    fail(QStringLiteral("%1 is not in front ready for keys; in front: \"%2\"; the program's windows: %3")
             .arg(title.isEmpty() ? QStringLiteral("the frame")
                                  : QStringLiteral("no window titled \"%1\"").arg(title),
                  frontTitle,
                  shown.isEmpty() ? QStringLiteral("(none read)") : shown.join(QStringLiteral("; "))));
  }
}

void Journey::waitForWindow(const QString &title) {
  note(QStringLiteral("waitForWindow(%1)").arg(title));
  waitForKeys(title);
}

void Journey::waitForText(const QString &text) {
  note(QStringLiteral("waitForText(%1)").arg(text));
  waitForObject(
      QString(), {text}, [](const Widget &) { return true; }, QStringLiteral("the text \"%1\"").arg(text),
      AccessibilityBus::Depth::Rows);
}

// Returns the milliseconds until the object appeared, polling included; the role must match
// exactly.
qint64 Journey::waitForPageObject(const QString &role, const QString &text) {
  note(QStringLiteral("waitForPageObject(%1, %2)").arg(role, text));
  QElapsedTimer clock;
  clock.start();
  waitForObject(
      QString(), {text}, [&](const Widget &w) { return w.role == role; },
      QStringLiteral("the page's %1 \"%2\"").arg(role, text));
  return clock.elapsed();
}

void Journey::waitForFrame() {
  note(QStringLiteral("waitForFrame()"));
  waitForKeys(QString());
}

void Journey::waitForEditor() {
  note(QStringLiteral("waitForEditor()"));
  Widget window;
  if (!waitUntil([&] {
        window = this->window();
        return pageWithKeyboard(window).second != nullptr;
      }))
    fail(QStringLiteral("no page's editor has the keyboard in \"%1\"; %2")
             .arg(window.name, describeKeyboard(window)));
}

// Waits for the dialog, types the path, confirms it, and waits until the frame is in front again;
// the calls it makes note their own steps.
void Journey::chooseFile(const QString &dialogTitle, const QString &path) {
  waitForWindow(dialogTitle);
  type(path);
  key(QStringLiteral("Return"));
  waitForFrame();
}

// The last title read is kept for the failure message.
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

// The condition is checked before any sleep, so one that already holds returns at once; a failing
// one is given at least kWaitMs.
bool Journey::waitUntil(const std::function<bool()> &condition) {
  QElapsedTimer clock;
  clock.start();
  while (!condition()) {
    if (clock.hasExpired(kWaitMs)) return false;
    QThread::msleep(kPollMs);
  }
  return true;
}

// The list exists for fail, which treats the last entry as the failing step.
void Journey::note(const QString &step) { m_steps << step; }

// For the steps start() and menu(File > Open), a failing menu gives "menu(File > Open) failed: …
// steps before it: start()". takeLast removes the failing step from the list it then joins.
void Journey::fail(const QString &what) {
  const QString last = m_steps.isEmpty() ? QString() : m_steps.takeLast();
  throw StepFailed(QStringLiteral("%1 failed: %2\n  steps before it: %3")
                       .arg(last, what, m_steps.join(QStringLiteral(", ")))
                       .toStdString());
}

// QV_E2E_EVIDENCE_DIR is joined to the literal at compile time; the file names are e2e_<name> plus
// the suffix.
QString Journey::evidencePath(const QString &suffix) const {
  return QStringLiteral(QV_E2E_EVIDENCE_DIR "/e2e_") + m_name + suffix;
}

void Journey::saveEvidence() {
  const QString picture = evidencePath(QStringLiteral(".png"));
  const bool pictured = Desktop::instance().screenshot(picture);
  const QString out = evidencePath(QStringLiteral(".stdout.txt"));
  const QString err = evidencePath(QStringLiteral(".stderr.txt"));
  // The copy fails when the main program never started and left no output file, and the message
  // says so; the later starts' outputs are not copied.
  const bool copied = QFile::copy(m_dir.filePath(QStringLiteral("quorvel.stdout")), out) &&
                      QFile::copy(m_dir.filePath(QStringLiteral("quorvel.stderr")), err);
  std::fprintf(stderr, "Journey %s failed. The display: %s\nThe program's output: %s\n", qPrintable(m_name),
               pictured ? qPrintable(picture) : "(no picture could be taken)",
               copied ? qPrintable(out + QStringLiteral(", ") + err) : "(the program did not start)");
}

}  // namespace qve2e
