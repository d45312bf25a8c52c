#pragma once
#include <QObject>
#include <QString>

namespace qv {

class frmMain;
class StdShell;

// The console programs the frame runs with their output in the output pane: the tools whose
// output is redirected (into "Console") and the find in files tool (into "Serachresults"); the
// jumps from a double-clicked line to its place in a document; and the command that stops
// either program.
class ConsoleCommands : public QObject {
  Q_OBJECT
 public:
  explicit ConsoleCommands(frmMain &frame);
  ~ConsoleCommands() override;

  // The frame's controller, once installed.
  static ConsoleCommands *of(frmMain &frame);

  // Runs the tools whose output goes to "Console". Callers set the tool-running flag and the
  // output rule as they start one.
  StdShell &ShellClass() { return *m_shellClass; }
  // The find in files tool's runner; nullptr before the first search.
  StdShell *FindShell() const { return m_findShell; }
  bool searchRunning() const { return m_searchRunning; }
  bool toolRunning() const { return m_toolRunning; }
  void setToolRunning(bool running);
  void setOutputRule(const QString &rule) { m_outputRule = rule; }

  // Extras > "Find in files...".
  void findInFiles();
  // Stops the program whose page is in front, else whichever runs.
  void stop();

  // The find in files tool, in the program's folder beside the editor's own executable.
  static QString trawlPath();

 private:
  void searchFinished();
  void toolFinished(int exitCode);
  void searchLineClicked(const QString &line);
  void consoleLineClicked(const QString &line);
  void selectLineInActiveDocument(int line, const QString &file);
  void updateStop();

  frmMain &m_frame;
  StdShell *m_shellClass;
  StdShell *m_findShell = nullptr;
  bool m_searchRunning = false;
  bool m_toolRunning = false;
  QString m_outputRule;
};

}  // namespace qv
