#pragma once
#include <QByteArray>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <functional>
#include <stdexcept>

#include "children.h"

namespace qve2e {

// The navigation buttons at the left end of the frame's window bar.
enum class WindowButton { First, Previous, Next, Last };

// A step that could not be done or whose result did not come; the message says which step,
// what was found instead, and the steps before it.
class StepFailed : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// One run of the real program from a fresh copy of its folder, driven from outside like a
// person at the keyboard. Each step either acts (keys, clicks) or waits for something a
// person would see happen; a step that fails throws StepFailed.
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

  // Starts the program with these arguments and waits until its frame is in front and the
  // program has settled, so the first key cannot land in a half-built window.
  void start(const QStringList &args = {});

  void type(const QString &text);
  // One key or chord in xdotool's names: "ctrl+s", "shift+ctrl+Right", "Return", "F12".
  void key(const QString &chord);
  void click(WindowButton button);
  // A point in the frame's window; a negative coordinate counts from the right or bottom edge.
  void click(int x, int y);

  void waitForFile(const QString &path, const QByteArray &bytes);
  void waitForFileContaining(const QString &path, const QByteArray &part);
  void waitForFileToExist(const QString &path);
  // A window with exactly this title in front of the frame (a question, a file dialog).
  void waitForWindow(const QString &title);
  // The frame in front again: the dialog in front of it has gone.
  void waitForFrame();
  // Answers the file dialog of this title by typing the full path into its name field, which
  // has the keyboard, as a person who knows the path does.
  void chooseFile(const QString &dialogTitle, const QString &path);
  void waitForFrameTitle(const std::function<bool(const QString &)> &wanted, const QString &what);
  void waitForExit();
  // The program and its helper processes have spent no processor time for a moment.
  void waitUntilSettled();

  QString frameTitle();
  bool running() { return m_program.running(); }
  int exitCode() { return m_program.process().exitCode(); }
  QByteArray read(const QString &path) const;

  // A picture of the display and the program's output beside the test log; says where.
  void saveEvidence();

 private:
  [[noreturn]] void fail(const QString &what);
  // The fresh copy of the program folder this run starts from, made once.
  void copyProgram();
  void note(const QString &step);
  bool waitUntil(const std::function<bool()> &condition);
  void waitForContent(const QString &path, const std::function<bool(const QByteArray &)> &wanted,
                      const QString &what);
  void clickFrameAt(int x, int y);
  QString activeWindow();
  // Processor time of the program's whole process group; -1 while the program is runnable.
  qint64 groupTicks() const;
  // The frame's X window, found again when Qt has replaced it.
  QString frame();
  static QSize windowSize(const QString &window);
  QString evidencePath(const QString &suffix) const;

  QString m_name;
  QTemporaryDir m_dir{scratchTemplate()};
  Child m_program;
  QString m_frame;
  QStringList m_steps;
  bool m_copied = false;
};

// Bytes shown so that a CR, an LF and a byte of Windows-1252 are told apart in a message.
QString visible(const QByteArray &bytes);

}  // namespace qve2e
