#pragma once
#include <QObject>
#include <QPointer>
#include <QString>

#include "core/fileio.h"

namespace qv {

class DocumentHost;
class frmDocument;

// The preview side of one document window: switching between source and preview, the
// temporary preview file and its lifetime, the address the page view loads, and what the
// page view reports back to the frame (title, status text, history buttons, address, pointer).
class DocPreview : public QObject {
  Q_OBJECT
 public:
  DocPreview(frmDocument &document, DocumentHost *host);

  // Full path of the preview file; "" until the first preview and after it is given up.
  QString previewPath() const { return m_path; }
  // Position (from 1) of the tool bar strip's tab to select again when the source comes back;
  // 0 for none.
  int rememberedToolbarTab() const { return m_toolbarTab; }

  // Deletes the preview file and its companion and forgets the path. False when a file could
  // not be deleted, with the reason; the path is forgotten all the same.
  bool deleteFiles(FileError *error);

 signals:
  // A preview of the file at path was shown, with the page view's offline switch as given.
  void previewShown(const QString &path, bool offline);
  // A history command of the page view became possible or impossible (webDoc::Command).
  void historyChanged(int command, bool enabled);
  // The page view finished loading an address.
  void pageLoaded(const QString &address);

 private:
  bool isPreviewShown() const;
  bool isActive() const;
  void tabChanged(int index);
  void showSource();
  void showPreview();
  void loadPreview();
  void onTitle(const QString &title);
  void onStatusText(const QString &text);
  void onDocumentComplete(const QString &address);
  void onPageMouseMove(const QPoint &pos);

  frmDocument &m_doc;
  DocumentHost *m_host;
  QString m_path;
  int m_toolbarTab = 0;
};

}  // namespace qv
