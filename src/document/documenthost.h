#pragma once
#include <QRect>
#include <QString>
#include <QStringList>
#include <memory>

#include "document/previewrules.h"

class QMdiSubWindow;

namespace qv {

class frmDocument;
class RecoveryStore;

// The frame's status bar panels a document writes, by their number in the bar (from 1).
enum class StatusPanel { Browser = 1, Pos = 2, ReadOnly = 3, Modified = 4, ModTime = 9 };

// Everything a document window may ask of the frame that holds it. The frame implements it and
// decides itself what a document's opening, closing or change of state means for its bars.
class DocumentHost {
 public:
  virtual ~DocumentHost() = default;

  // The window joins the frame's client area at its place and in its state.
  virtual void addDocumentWindow(QMdiSubWindow *window, const QRect &placement, Qt::WindowStates state) = 0;
  virtual QMdiSubWindow *activeDocument() const = 0;
  virtual void activateDocument(QMdiSubWindow *window, bool restoreMinimized) = 0;

  // A document window has loaded, and has been unloaded: the frame's buttons and timers follow.
  virtual void documentOpened(QMdiSubWindow *window) = 0;
  virtual void documentClosed(QMdiSubWindow *window) = 0;
  // The state behind the frame's edit buttons may have changed.
  virtual void UpdateItems() = 0;
  virtual void setStatusText(StatusPanel panel, const QString &text) = 0;

  // Overtype is one switch for all documents: a document that flips it tells the frame, and a
  // new one starts with it.
  virtual bool overtype() const = 0;
  virtual void setOvertype(bool overtype) = 0;

  // Files and the project.
  virtual bool EnableCRLF() const = 0;
  virtual void BackupFile(const QString &path) = 0;
  virtual void UpdateRecentFiles(const QString &path) = 0;
  virtual void RemoveProjFile(const QString &path) = 0;
  // The server that stands for the site's root folder when previews go through one.
  virtual PreviewServer previewServer() const = 0;

  // Commands that belong to the frame: Save as with its checks, and a command of the program by
  // its id (the context menu's items and the markup keys of the editor's key table run the
  // program's commands).
  virtual bool SaveAs(frmDocument &doc) = 0;
  virtual void runCommand(const QString &id) = 0;
  // Help for a word of the active document (the word at its caret; empty: none) from its file
  // type's default help.
  virtual void showContextHelp(const QString &word) = 0;
  // Files dropped on the active document's editor, each put in as markup that fits its type.
  virtual void insertDroppedFiles(const QStringList &paths) = 0;

  // The tool bar strip: the names of its tabs in order, the one in front, bringing one to front.
  virtual QStringList toolbarTabs() const = 0;
  virtual QString frontToolbar() const = 0;
  virtual void showToolbar(const QString &name) = 0;

  // Where unsaved texts are kept until they are saved; nullptr when nothing is kept.
  virtual std::shared_ptr<RecoveryStore> recoveryStore() const = 0;

  // Asked before a page view is first shown: the frame makes its window one a page view can
  // draw in, and returns once that window has the keyboard again.
  virtual void prepareForPageView() = 0;
};

}  // namespace qv
