#pragma once
#include <QByteArray>
#include <QPoint>
#include <QProcessEnvironment>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <functional>
#include <stdexcept>

#include "atspi.h"
#include "children.h"

namespace qve2e {

// A step that could not be done or whose result did not come; the message says which step,
// what was found instead, and the steps before it.
class StepFailed : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// One run of the real program from a fresh program folder of its own, driven from outside like
// a person at the keyboard and mouse. Each step either acts (keys, clicks on what a person
// sees) or waits for something a person would see happen; a step that fails throws
// StepFailed. Menu items and buttons are found by their text in the program's accessibility
// tree, never by their place in a menu or on the screen.
class Journey {
 public:
  // The name goes into the file names of what a failure leaves behind.
  explicit Journey(const QString &name);
  ~Journey();
  Journey(const Journey &) = delete;
  Journey &operator=(const Journey &) = delete;

  // Writes a file into the journey's own folder and gives its full path.
  QString page(const QString &fileName, const QByteArray &bytes);
  QString pathOf(const QString &fileName) const;
  // Writes a file into the program's own folder (a template, a script) before or after the
  // start, as a user who drops one there does; gives its full path.
  QString programFile(const QString &relativePath, const QByteArray &bytes);
  QString programPath(const QString &relativePath) const;

  // Starts the program with these arguments and waits until its frame is in front and
  // enabled (it is not while it loads its pages, and gives the page in front the keyboard as
  // it ends), so the first key cannot land in a half-built window.
  void start(const QStringList &args = {});
  // Starts the program once more from the same folder and in the same working folder, as a
  // later start by the same user on the same display; gives its exit code once it has ended,
  // and fails when it keeps running.
  int startAgain(const QStringList &args);
  // Starts the program once more beside the first and waits until a frame of its own shows;
  // it ends with the journey.
  void startBeside(const QStringList &args);
  // Starts the program as start does, but waits for the window of this title in front of the
  // frame: what a start that asks something first shows.
  void startFacing(const QString &windowTitle, const QStringList &args = {});
  // Ends the program at once, as a crash or a power cut does: nothing of it is cleaned up.
  void kill();
  // A variable the program is started with, beside the desktop's.
  void setEnvironment(const QString &name, const QString &value);

  void type(const QString &text);
  // One key or chord in xdotool's names: "ctrl+s", "shift+ctrl+Right", "Return", "F12".
  void key(const QString &chord);
  // Opens the frame's menu of the first text by its mnemonic, then clicks the items of the
  // next texts in the menus that open: menu({"File", "New", "HTML Wizard..."}). Texts are
  // written without '&' and without the shortcut; '*' stands for any run of characters.
  void menu(const QStringList &texts);
  // Clicks the button of the window in front whose text or tool tip is the last text; the
  // texts before it name what holds it, outermost first: clickButton({"Table", "Insert"}).
  void clickButton(const QStringList &texts);
  // Clicks the tab of this text in the window in front.
  void clickTab(const QString &text);
  // Clicks the cell of a list or table in the window in front that shows this text.
  void clickCell(const QString &text);
  // Gives the keyboard to the text of the frame (a page of the output pane) whose first line
  // holding this text comes first, with a click into it, and brings its caret into that line
  // from the top with ctrl+Home and Down, watching the caret after each key as a person does.
  void caretToLine(const QString &text);
  // Clicks the page's editor, this far from its bottom-right corner, after checking that the
  // page fills the frame's whole workspace (it is maximized).
  void clickInMaximizedEditor(int fromRight, int fromBottom);

  // A row of this text in a list or tree on show in the frame (the explorer's project tree).
  void waitForRow(const QString &text);

  void waitForFile(const QString &path, const QByteArray &bytes);
  void waitForFileContaining(const QString &path, const QByteArray &part);
  void waitForFileToExist(const QString &path);
  // As many files of this pattern (in any folder below folder) as count.
  void waitForFilesBelow(const QString &folder, const QString &pattern, int count);
  // A window with exactly this title in front of the frame (a question, a file dialog), ready
  // for keys; '*' in the title stands for any run of characters.
  void waitForWindow(const QString &title);
  // The window in front shows this text somewhere: a label, a cell, a button.
  void waitForText(const QString &text);
  // A page view in front shows an object of this role and text ("heading", "Hi"), as the
  // engine reports the rendered page to screen readers; gives the milliseconds it took to show.
  qint64 waitForPageObject(const QString &role, const QString &text);
  // The frame in front again, ready for keys: the dialog in front of it has gone.
  void waitForFrame();
  // The page's editor has the keyboard.
  void waitForEditor();
  // Answers the file dialog of this title by typing the full path into its name field, which
  // has the keyboard, as a person who knows the path does.
  void chooseFile(const QString &dialogTitle, const QString &path);
  void waitForFrameTitle(const std::function<bool(const QString &)> &wanted, const QString &what);
  void waitForExit();

  QString frameTitle();
  // The top left corner on the screen of the program's window of this title, once it shows
  // and no other window covers its middle; fails when that does not come.
  QPoint uncoveredWindowAt(const QString &title);
  bool running() { return m_program.running(); }
  int exitCode() { return m_program.process().exitCode(); }
  QByteArray read(const QString &path) const;

  // A picture of the display and the program's output beside the test log; says where.
  void saveEvidence();

 private:
  [[noreturn]] void fail(const QString &what);
  // The fresh program folder this run starts from, made once: links to the build's
  // executables and read-only data, real folders where the program writes.
  void makeProgramFolder();
  // Starts the program and waits until it shows a window.
  void launchProgram(const QStringList &args);
  // A folder of the program that is a link to the build's is made a copy of its own.
  void ownProgramFolder(const QString &relativePath);
  void note(const QString &step);
  bool waitUntil(const std::function<bool()> &condition);
  void waitForContent(const QString &path, const std::function<bool(const QByteArray &)> &wanted,
                      const QString &what);
  // Waits until the X window in front is the one wanted (by title; empty: the frame) and
  // takes keys.
  void waitForKeys(const QString &title);
  // The program's window with this title (empty: the one in front), read to this depth; an
  // empty Widget when there is none.
  Widget window(const QString &title = QString(),
                AccessibilityBus::Depth depth = AccessibilityBus::Depth::Everything);
  // Waits for the object the texts lead to in the window of this title (empty: the one in
  // front), each text found below the one before it, the last one also passing lastIs and
  // on the screen. Fails naming what was there instead.
  Widget waitForObject(const QString &windowTitle, const QStringList &texts,
                       const std::function<bool(const Widget &)> &lastIs, const QString &what,
                       AccessibilityBus::Depth depth = AccessibilityBus::Depth::Everything);
  void clickAt(const QPoint &screenPoint);
  void press(const QString &chord);
  QString activeWindow();
  // The frame's X window, found again when Qt has replaced it.
  QString frame();
  // The visible frames of the program with this process id.
  static QStringList framesOf(qint64 pid);
  // Starts the program from its folder as start() does, as this child.
  void launch(Child &child, const QStringList &args, const QString &outputName);
  static QSize windowSize(const QString &window);
  QString evidencePath(const QString &suffix) const;

  QString m_name;
  QTemporaryDir m_dir{scratchTemplate()};
  Child m_program;
  Child m_later;
  QProcessEnvironment m_environment;
  QString m_frame;
  QStringList m_steps;
  bool m_programMade = false;
};

// Bytes shown so that a CR, an LF and a byte of Windows-1252 are told apart in a message.
QString visible(const QByteArray &bytes);

}  // namespace qve2e
