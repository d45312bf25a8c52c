#pragma once
#include <QDateTime>
#include <QPointer>
#include <QRect>
#include <QWidget>
#include <functional>

#include "core/fileio.h"
#include "document/documenthost.h"
#include "document/filetype.h"
#include "document/framedocument.h"
#include "document/textcodec.h"

class QMdiSubWindow;
class QMenu;
class QTabBar;

namespace qv {

class ctlRuler;
class DocPreview;
class DocumentRecovery;
class LineEndCounter;
struct RecoveryEntry;
class DocumentHost;
class htmText;
class LivePreview;
class TagCompletion;
class TypedEntities;
class webDoc;

// One open file or new text: the source editor, the page view and the rulers, the properties
// other commands read and set, loading and saving, the save question on close, the keyboard
// rules and the editing-time log.
class frmDocument : public QWidget, public FrameDocument {
  Q_OBJECT
 public:
  // Makes a window for host's client area and runs its load sequence.
  explicit frmDocument(DocumentHost *host);
  ~frmDocument() override;

  // A new empty document "Unknown " + number of the given type ("htm" when empty).
  static frmDocument *newDocument(DocumentHost &host, int number, const QString &extension);
  // A window for a file; when the file cannot be read the user is told why and no window is
  // left behind (nullptr).
  static frmDocument *openFile(DocumentHost &host, const QString &path, const QString &extension = QString());
  // A window with the text of a recovery entry, marked modified; a named one keeps its name,
  // an untitled one becomes "Unknown " + number. Its file on disk is not touched. The entry at
  // entryPath becomes the window's own, so it stays kept until the text is saved.
  static frmDocument *restore(DocumentHost &host, const RecoveryEntry &entry, const QString &entryPath,
                              int number);

  QMdiSubWindow *subWindow() const { return m_sub; }
  htmText *editor() const { return m_htmText; }
  webDoc *pageView() const { return m_webDoc; }
  ctlRuler *horizontalRuler() const { return m_rulerH; }
  ctlRuler *verticalRuler() const { return m_rulerV; }
  QTabBar *tabDoc() const { return m_tabDoc; }
  TagCompletion *completion() const { return m_completion; }

  QString caption() const { return windowTitle(); }
  void setCaption(const QString &caption);

  QString Filename() const { return m_filename; }
  void setFilename(const QString &name);
  QString Extension() const { return m_extension; }
  void setExtension(const QString &extension);
  DocMode Mode() const { return m_mode; }
  void setMode(DocMode mode);
  int helpType() const { return m_helpType; }
  // The default help of the document's file type, as the list of help files says now.
  QString DefHelp() const;
  // Help for the word at the caret, from the default help.
  void ShowContextHelp();
  bool ReadOnly() const { return m_readOnly; }
  void setReadOnlyFlag(bool readOnly);
  bool OverWrite() const;
  void setOverWrite(bool overtype);
  bool ConvSpecChar() const { return m_convSpecChar; }
  // Whether pointing at a link shows the file it names.
  bool LinkToolTips() const { return m_linkToolTips; }
  int Indent() const { return m_indent; }
  QString DocTitle() const;
  void setSelLength(int);
  bool notFound() const { return m_notFound; }
  TextEncoding encoding() const { return m_encoding; }
  // On when the text is too large for colouring and wrapping.
  bool plainMode() const;
  bool followLinkArmed() const { return m_followArmed; }

  void RefreshDisp();
  // Searches the text from the start and selects the first match; true when there is one.
  bool Find(const QString &text);

  bool LoadFile(const QString &path);
  // Writes the text to path in the document's encoding. modifiedAfter < 0 keeps the modified
  // flag, else it becomes modifiedAfter != 0. A read-only document runs Save as instead.
  bool SaveFile(const QString &path, int modifiedAfter = -1);
  // Writes the text to path as SaveFile does, also for a read-only document, and leaves the
  // modified flag alone: the preview's copy.
  bool SaveCopy(const QString &path);
  // The link at a point of the source (editor pixels; x or y below 1: the caret), as a file
  // path, a web or mail address, "#target" or "<BODY>"; "" when there is none. anchor receives
  // the "#" part of a local file link, kind the address kind.
  QString GetLink(QString *anchor = nullptr, int x = 0, int y = 0, QString *kind = nullptr);
  DocPreview *preview() const { return m_preview; }
  // The rendered page beside the source.
  LivePreview *livePreview() const { return m_live; }
  // Why the last LoadFile failed.
  const FileError &loadError() const { return m_loadError; }
  // A page fetched from the web: its text in the editor, the caret at the start. While the
  // text stays as it came, saving writes the bytes exactly as they came; a changed text is
  // written in encoding. Its preview may not read local files, whatever its scripts ask.
  void takeReceivedPage(const QString &text, const QByteArray &bytes, TextEncoding encoding);

  // FrameDocument
  qint64 startTime() const override { return m_startTime; }
  void setStartTime(qint64 ticks) override { m_startTime = ticks; }
  bool canUndo() const override;
  bool canRedo() const override;
  bool hasSelection() const override;
  bool canPaste() const override;
  bool isModified() const override;
  void setModified(bool modified) override;
  bool isReadOnly() const override { return m_readOnly; }
  void setReadOnly(bool readOnly) override { setReadOnlyFlag(readOnly); }
  void goToLine() override;
  void hideCompletion() override;
  void save() override;
  void focusView() override;
  void setActive(bool active) override;
  bool hasFileName() const override { return !m_filename.isEmpty(); }
  void setOvertype(bool overtype) override { setOverWrite(overtype); }
  bool settleChanges() override;
  void closeSettled() override;
  void keepForRecovery() override;

  // Where typed keys belong: the editor while the source is shown, else the page view.
  QWidget *currentView() const;
  // The source or the preview has come to the front; active: the window is the frame's active one.
  void viewShown(bool active);

  QSize sizeHint() const override;

  // Builds the context menu for the current state; the caller owns it.
  QMenu *buildContextMenu();

 signals:
  // Ctrl + click in a markup document: follow the link under the caret.
  void followLinkRequested();

 protected:
  void closeEvent(QCloseEvent *event) override;
  void resizeEvent(QResizeEvent *event) override;

 private:
  void Form_Load();
  bool Form_QueryUnload();
  void Form_Unload();
  void Form_Activate();
  void Form_Deactivate();
  void writeEditLog();
  void layoutControls();
  void showInFrame();
  // What follows putting a whole text into the editor: plain mode for a huge one, the line ends
  // it uses, the encoding it is saved in.
  void takeLoadedText(const LineEndCounter &lineEnds, TextEncoding encoding);
  bool runSaveAs();

 public:
  // Asks for a name with the plain Save as dialog and saves under it: the frame's choice when it
  // has no Save as of its own.
  bool saveUnderChosenName();

 private:
  // The text in the document's encoding, without a word to the user when it fails.
  bool writeText(const QString &path, FileError *error);
  void setStatus(StatusPanel panel, const QString &text) const;
  void showModified() const;
  // The tag list and the typed entities follow the mode and their switches.
  void updateTypingAids();
  void onSelChange();
  void onKeyDown(int key, Qt::KeyboardModifiers modifiers, bool *cancel);
  void onMouseUp(Qt::MouseButton button);
  void onMouseMove(const QPoint &pos);
  void onOvertypeChange(bool overtype);
  void onRegisteredCmd(int command);

  DocumentHost *m_host = nullptr;
  QMdiSubWindow *m_sub = nullptr;
  htmText *m_htmText = nullptr;
  webDoc *m_webDoc = nullptr;
  ctlRuler *m_rulerH = nullptr;
  ctlRuler *m_rulerV = nullptr;
  QTabBar *m_tabDoc = nullptr;
  DocPreview *m_preview = nullptr;
  LivePreview *m_live = nullptr;
  TagCompletion *m_completion = nullptr;
  TypedEntities *m_entities = nullptr;
  DocumentRecovery *m_recovery = nullptr;

  QString m_filename;
  QString m_extension;
  DocMode m_mode = modePlain;
  int m_helpType = 12;
  bool m_readOnly = false;
  bool m_convSpecChar = true;
  bool m_linkToolTips = true;
  bool m_intelliSense = true;
  bool m_rulersVisible = true;
  bool m_followArmed = false;
  bool m_notFound = false;
  bool m_active = false;
  bool m_unloaded = false;
  // The save question was answered before the close that follows.
  bool m_settled = false;
  // The answer was No: the file was not kept.
  bool m_discardChanges = false;
  int m_indent = 0;
  qint64 m_startTime = 0;
  qint64 m_deactivatedAt = 0;
  QDateTime m_created;
  QRect m_placement;
  Qt::WindowStates m_placementState = Qt::WindowNoState;
  TextEncoding m_encoding = TextEncoding::Utf8;
  // A received page's bytes, and its text as the editor held it then (takeReceivedPage).
  QByteArray m_receivedBytes;
  QByteArray m_receivedText;
  FileError m_loadError;
};

}  // namespace qv
