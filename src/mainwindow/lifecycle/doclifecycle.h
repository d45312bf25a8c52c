#pragma once
#include <QObject>
#include <QString>
#include <functional>

namespace qv {

class DocToolbar;
class FileMenuCommands;
class frmDocument;
class frmMain;
class RecoveryDialog;

// Creates, opens, reloads, saves, prints and closes the frame's document windows: every way of
// opening a document ends in its LoadNewDoc. It also follows links under the caret, inserts the
// date and time, and opens files dropped on the frame.
class DocLifecycle : public QObject {
  Q_OBJECT
 public:
  // Which stamp the date and time commands insert.
  enum class Stamp { DateAndTime, Date, Year, Time };

  // Gives frame its File menu commands and document tool bar and makes its LoadNewDoc open
  // real document windows. Call before the frame's load sequence.
  static DocLifecycle *install(frmMain &frame);
  ~DocLifecycle() override;

  void LoadNewDoc(const QString &file, bool asTemplate, bool emptyDoc, const QString &extension);
  void FileOpen();
  void FileSave();
  // Saves the document under a new name; true when it was written. Without a document only a
  // project can be saved.
  bool FileSaveAs(frmDocument *doc = nullptr);
  void FileSaveAll();
  void reloadDocument();
  void closeDocument();
  void closeAllDocuments();
  void newFromTemplate();
  // What the HTML wizard made: a new HTML document with that text, saved under fileName and
  // named after it when the wizard was given a name. False when the file could not be written.
  bool newFromWizard(const QString &text, const QString &fileName);
  // Writes a new document to fileName (a backup of an old file first, when backups are on) and
  // gives it that name; false when the file could not be written.
  bool saveUnderName(frmDocument *doc, const QString &fileName);
  // withDialog: the print dialog first; else straight to the default printer.
  void print(bool withDialog);
  void showProperties();
  void insertStamp(Stamp stamp);
  // Saves one window under its name, or asks for one when it has none.
  void saveWindow(frmDocument *doc);
  // Recent entries whose file is gone, or all of them, are emptied.
  void removeMissingRecent();
  void removeAllRecent();

  // Follows the link at the caret of the active document.
  void OpenFileFromLink();
  // Follows a link found in doc: kind is its address kind, anchor the "#" part of a file link.
  void followLink(frmDocument &doc, const QString &link, const QString &anchor, const QString &kind);

  // The count of windows LoadNewDoc has created; new documents are named after it.
  int newDocumentCounter() const { return m_counter; }
  frmDocument *activeDocument() const;
  QList<frmDocument *> documents() const;
  frmMain &frame() const { return m_frame; }
  FileMenuCommands *fileMenu() const { return m_fileMenu; }
  DocToolbar *toolbar() const { return m_toolbar; }

  // What the link at a document's caret is: the link, its anchor and kind. The document
  // window's own GetLink by default.
  using LinkFinder = std::function<QString(frmDocument &doc, QString *anchor, QString *kind)>;
  void setLinkFinder(LinkFinder finder) { m_linkFinder = std::move(finder); }
  // The template chooser: the chosen file, or "" when cancelled.
  using TemplateChooser = std::function<QString()>;
  void setTemplateChooser(TemplateChooser chooser) { m_templateChooser = std::move(chooser); }
  // Opening and saving project files; nothing happens with them until they are set.
  using ProjectFileHandler = std::function<void(const QString &path)>;
  void setProjectOpener(ProjectFileHandler opener) { m_projectOpener = std::move(opener); }
  void setProjectSaver(ProjectFileHandler saver) { m_projectSaver = std::move(saver); }

  // Offers what a run that did not end normally left behind in "Recover Unsaved Work"; the
  // frame asks for it once it is shown.
  void offerRecovery();
  // How that window is shown: modal by default; tests put in one that clicks its buttons.
  using RecoveryDialogRunner = std::function<void(RecoveryDialog &dialog)>;
  void setRecoveryDialogRunner(RecoveryDialogRunner runner) { m_recoveryRunner = std::move(runner); }

 protected:
  bool eventFilter(QObject *watched, QEvent *event) override;

 private:
  explicit DocLifecycle(frmMain &frame);
  frmDocument *openTemplate(const QString &file, const QString &extension);
  void adopt(frmDocument *doc);
  // A document written under a new name takes it: caption, window bar tab, project member and
  // the head of the recent files.
  void takeName(frmDocument *doc, const QString &name);
  void saveProjectIfNamed();
  bool findAnchor(frmDocument &doc, const QString &name);
  void pickColour(frmDocument &doc, const QString &link);
  void startGraphicsProgram(const QString &file);

  frmMain &m_frame;
  int m_counter = 0;
  FileMenuCommands *m_fileMenu = nullptr;
  DocToolbar *m_toolbar = nullptr;
  LinkFinder m_linkFinder;
  TemplateChooser m_templateChooser;
  ProjectFileHandler m_projectOpener;
  ProjectFileHandler m_projectSaver;
  RecoveryDialogRunner m_recoveryRunner;
};

}  // namespace qv
