#pragma once
#include <QObject>

#include "mainwindow/insertion/windowinsertion.h"

namespace qv {

class frmMain;

// The frame's side of the dialogs' insertion interface: the frame's active document window,
// the frame as the dialogs' owner, and the user's lower-case option the frame keeps.
class FrameInsertion : public QObject, public WindowInsertion {
 public:
  explicit FrameInsertion(frmMain &frame);
  ~FrameInsertion() override;

  QWidget *dialogOwner() const override;
  bool lowerCaseTags() const override;
  bool isOpenAndModified(const QString &path) const override;
  void showStatus(const QString &text) override;

 protected:
  frmDocument *document() const override;

 private:
  // The folder choosers of files to link start in.
  QString linkFolder() const;

  frmMain &m_frame;
};

}  // namespace qv
