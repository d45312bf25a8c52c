/*
 * Gives insertion code its view of the main frame: the active document, the dialog owner, the tag
 * case, whether a file is open with changes, and the Browser status panel. While an instance
 * lives, it supplies the start folder for links.
 */
#include "mainwindow/insertion/frameinsertion.h"

#include <QFileInfo>
#include <QMdiSubWindow>

#include "controls/dialogchooser.h"
#include "document/frmdocument.h"
#include "mainwindow/frame/frmmain.h"
#include "project/webproject.h"

namespace qv {

FrameInsertion::FrameInsertion(frmMain &frame) : QObject(&frame), m_frame(frame) {
  setLinkStartFolderSource([this] { return linkFolder(); });
}

FrameInsertion::~FrameInsertion() { setLinkStartFolderSource({}); }

// Tries the active document's folder, then the project's root when it names an existing folder,
// then the project file's folder, and otherwise returns empty.
QString FrameInsertion::linkFolder() const {
  if (const frmDocument *doc = document(); doc && !doc->Filename().isEmpty())
    return QFileInfo(doc->Filename()).absolutePath();
  const WebProject *project = m_frame.project();
  if (!project) return QString();
  if (!project->PSRootDir().isEmpty() && QFileInfo(project->PSRootDir()).isDir()) return project->PSRootDir();
  return project->ProjectName().isEmpty() ? QString() : QFileInfo(project->ProjectName()).absolutePath();
}

frmDocument *FrameInsertion::document() const { return m_frame.activeForm(); }

QWidget *FrameInsertion::dialogOwner() const { return &m_frame; }

bool FrameInsertion::lowerCaseTags() const { return m_frame.lowerCaseTags(); }

bool FrameInsertion::isOpenAndModified(const QString &path) const {
  const QFileInfo wanted(path);
  for (QMdiSubWindow *window : m_frame.documentWindows()) {
    const auto *doc = qobject_cast<frmDocument *>(window->widget());
    // Unsaved documents with no file name are skipped; paths are compared as QFileInfo, not as
    // text.
    if (doc && !doc->Filename().isEmpty() && QFileInfo(doc->Filename()) == wanted && doc->isModified())
      return true;
  }
  return false;
}

void FrameInsertion::showStatus(const QString &text) { m_frame.setStatusText(StatusPanel::Browser, text); }

}  // namespace qv
