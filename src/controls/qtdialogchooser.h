#pragma once
#include "controls/dialogchooser.h"

class QFileDialog;

namespace qv {

// Answers file, colour, font and folder choices with Qt's own dialogs.
class QtDialogChooser : public DialogChooser {
 public:
  FileDialogResult chooseFile(const FileDialogRequest &request) override;
  std::optional<QColor> chooseColor(const ColorDialogRequest &request) override;
  std::optional<QFont> chooseFont(const FontDialogRequest &request) override;
  QString chooseFolder(const FolderDialogRequest &request) override;
};

}  // namespace qv
