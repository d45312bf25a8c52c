#include <QAction>

#include "document/frmdocument.h"
#include "mainwindow/frame/frmmain.h"
#include "project/webproject.h"

// The frame's side of project membership: the "SaveAs" button follows whether there is
// anything left to save.

namespace qv {

void frmMain::AddProjFile(const QString &path) {
  m_project->AddProjFile(path);
  QAction *saveAs = docButton(QStringLiteral("SaveAs"));
  if (saveAs && !saveAs->isEnabled()) saveAs->setEnabled(!m_project->ProjectFiles().isEmpty());
}

void frmMain::RemoveProjFile(const QString &path) {
  m_project->RemoveProjFile(path);
  QAction *saveAs = docButton(QStringLiteral("SaveAs"));
  if (saveAs && saveAs->isEnabled())
    saveAs->setEnabled(!m_project->ProjectFiles().isEmpty() || !documentWindows().isEmpty());
}

bool frmMain::IsInProject(const QString &path) const { return m_project->IsInProject(path); }

bool frmMain::EnableCRLF() const { return m_project->EnableCRLF(); }

}  // namespace qv
