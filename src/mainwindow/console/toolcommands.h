#pragma once
#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QVector>

#include "external/usertools.h"

class QAction;

namespace qv {

class CommandRegistry;
class ConsoleCommands;
class DocLifecycle;
class frmDocument;
class frmMain;
class StdShell;

// The user's own programs on the Tools menu: the menu made from "tooldef.ini" whenever the file
// may have changed, "Customize..." with the dialog that edits them, and running one on the
// active document: saving first, the working folder, and the program started in its way (into
// the output pane, waited for, or left to itself).
class ToolCommands : public QObject {
  Q_OBJECT
 public:
  ToolCommands(DocLifecycle &lifecycle, ConsoleCommands &console);

  // Tools > "Customize...".
  void customize();
  // Shows one item per named tool of the file.
  void rebuildMenu();
  // Runs the tool at this place of the menu, counted from 1.
  void runTool(int number);

 private:
  // What a file looked like, to tell whether a program has written it.
  struct FileStamp {
    QString path;
    QDateTime modified;
    QDateTime changed;
    qint64 size = -1;
    bool operator==(const FileStamp &other) const;
  };
  static FileStamp stampOf(const QString &path);

  // Registers menu items until there are at least count of them.
  void ensureItems(int count);
  // Saves what the tool asks to save; false when the run is off.
  bool saveFirst(const UserTool &tool, frmDocument *target);
  bool saveAsked(frmDocument *doc);
  void startConsole(const UserTool &tool, const ProgramCall &call, const QString &folder);
  void startWaiting(const UserTool &tool, const ProgramCall &call, const QString &folder);
  void couldNotStart(const QString &program, const QString &reason);
  // After a tool that may have written the document's file: an unchanged document takes the
  // new text, one with changes of its own asks first.
  void takeChangedFile();

  frmMain &m_frame;
  DocLifecycle &m_lifecycle;
  ConsoleCommands &m_console;
  CommandRegistry &m_commands;
  QVector<QAction *> m_items;
  // The document the running tool works on, and its file as it was when the tool started.
  QPointer<frmDocument> m_target;
  FileStamp m_targetStamp;
};

}  // namespace qv
