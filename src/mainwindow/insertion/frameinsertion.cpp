#include "mainwindow/insertion/frameinsertion.h"

#include "mainwindow/frame/frmmain.h"

namespace qv {

FrameInsertion::FrameInsertion(frmMain &frame) : QObject(&frame), m_frame(frame) {}

frmDocument *FrameInsertion::document() const { return m_frame.activeForm(); }

QWidget *FrameInsertion::dialogOwner() const { return &m_frame; }

bool FrameInsertion::lowerCaseTags() const { return m_frame.lowerCaseTags(); }

}  // namespace qv
