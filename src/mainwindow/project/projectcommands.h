#pragma once
#include <QObject>
#include <QPointer>
#include <QString>

class QAction;
class QMenu;

namespace qv {

class DocLifecycle;
class frmCheckProjectLinks;
class frmDock;
class frmMain;
class ProjectFilePaths;
class WebProject;

// The Project menu and the project's life in the frame: opening and saving project files,
// clearing and closing the project, and the question when the program ends.
class ProjectCommands : public QObject {
  Q_OBJECT
 public:
  explicit ProjectCommands(DocLifecycle &lifecycle);

  // Makes the file the current project; false when the user kept the old one.
  bool OpenProject(const QString &path);
  // Writes the project file; false when nothing was written.
  bool SaveProject(const QString &path);
  // Closes every document (each may ask) and empties the project, keeping its name; false
  // when a document stayed open, and then nothing was emptied.
  bool ClearProject();

  // The Project menu's commands.
  void closeProject();
  void saveProject();
  void saveProjectAs();
  void addFiles();
  void loadIndexFile();
  void showOptions();
  // Extras > "Check Links...": the links of the active page and their verdicts.
  void checkLinks();
  // Extras > "Check Links in Project...": the links of every page of the project, in a window
  // that stays open beside the pages.
  void checkProjectLinks();
  frmCheckProjectLinks *linkReport() const;
  // Extras > "Use Serveraddress": previews through the server address, or no longer.
  void toggleServerAddress();

  // A named project with unsaved changes is offered for saving; false when the user cancels.
  bool settleProject();

  // The explorer, made when first wanted; nullptr while it is not loaded and create is false.
  frmDock *explorer(bool create);
  // View > Explorer: closes a loaded explorer, else shows it where it was.
  void toggleExplorer();
  // Shows the explorer where the settings keep it.
  void showExplorer();

 private:
  // Whether the user let a named, changed project go (saving it when asked to).
  bool mayLeave();
  // Adds the paths that name files to the project and its tree; gives how many name none, the
  // first of them in firstMissing.
  qsizetype addMembers(const ProjectFilePaths &paths, QStringList &firstMissing);
  // One message for the members that were left out.
  void reportMissing(const QStringList &firstMissing, qsizetype missing);

  DocLifecycle &m_life;
  frmMain &m_frame;
  WebProject &m_project;
  QPointer<frmDock> m_explorer;
  QPointer<frmCheckProjectLinks> m_linkReport;
  bool m_opening = false;
};

}  // namespace qv
