/*
 * Connects the main frame to the insertion engine. The frame creates one FrameInsertion on first
 * use. Its two insertion entry points send wrapped or single text through that object, using the
 * user's tag case.
 */
#include "mainwindow/frame/frmmain.h"
#include "mainwindow/insertion/frameinsertion.h"

namespace qv {

FrameInsertion::FrameInsertion(frmMain &frame) : QObject(&frame), m_frame(frame) {}

frmDocument *FrameInsertion::document() const { return m_frame.activeForm(); }

QWidget *FrameInsertion::dialogOwner() const { return &m_frame; }

bool FrameInsertion::lowerCaseTags() const { return m_frame.lowerCaseTags(); }

DocumentInsertion &frmMain::insertion() {
  // The object is created once and kept for later calls. Its QObject parent is the frame, so the
  // frame owns it.
  if (!m_insertion) m_insertion = new FrameInsertion(*this);
  return *m_insertion;
}

void frmMain::Einfuegen(const QString &open, const QString &close) {
  insertion().wrap(open, close, insertion().userTagCase());
}

void frmMain::EinfuegenOne(const QString &text) { insertion().insertText(text, insertion().userTagCase()); }

}  // namespace qv
