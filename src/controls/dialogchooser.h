#pragma once
#include <QColor>
#include <QFont>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class QWidget;

namespace qv {

enum class FileDialogKind { Open, Save };

// What a file dialog is asked to show.
struct FileDialogRequest {
  FileDialogKind kind = FileDialogKind::Open;
  QWidget *owner = nullptr;
  QString title;
  QStringList nameFilters;  // Qt's form, see convertDialogFilter
  int filterIndex = 1;      // from 1
  QString fileName;         // the name the dialog starts with
  QString initDir;
  QString defaultExt;
  long flags = 0;        // the ofn:: flags of xcdlg.h
  bool preview = false;  // the picture or text preview pane
  QString okText;        // replacement captions; empty keeps the dialog's own
  QString cancelText;
  QString readOnlyText;
};

struct FileDialogResult {
  bool chosen = false;
  QStringList fileNames;  // full paths
  bool readOnly = false;  // the read-only check box
  int filterIndex = 1;    // the filter the user ended with, from 1
};

struct ColorDialogRequest {
  QWidget *owner = nullptr;
  QColor initial;
};

struct FontDialogRequest {
  QWidget *owner = nullptr;
  QFont initial;
  bool fixedPitchOnly = false;
};

struct FolderDialogRequest {
  QWidget *owner = nullptr;
  QString title;
  QString startFolder;
};

// Answers the program's file, colour, font and folder choices. The program shows Qt's
// dialogs; tests install a chooser that answers from a plan.
class DialogChooser {
 public:
  virtual ~DialogChooser() = default;
  virtual FileDialogResult chooseFile(const FileDialogRequest &request) = 0;
  // No value when the user cancelled.
  virtual std::optional<QColor> chooseColor(const ColorDialogRequest &request) = 0;
  virtual std::optional<QFont> chooseFont(const FontDialogRequest &request) = 0;
  // Empty when the user cancelled.
  virtual QString chooseFolder(const FolderDialogRequest &request) = 0;
};

// Installs a chooser (nullptr: Qt's dialogs again) and returns the one it replaces.
DialogChooser *setDialogChooser(DialogChooser *chooser);
DialogChooser &dialogChooser();

// Where a chooser of files to link into a page starts: the folder the installed source names
// (the program's frame gives the active document's folder, else the project's root), else
// the user's home folder. Never the program's own folder, which an install may not even let
// the user read.
using StartFolderSource = std::function<QString()>;
// Installs a source (empty: none) and returns the one it replaces.
StartFolderSource setLinkStartFolderSource(StartFolderSource source);
QString linkStartFolder();

}  // namespace qv
