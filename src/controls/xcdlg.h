#pragma once
#include <QString>
#include <QStringList>

#include "controls/dialogchooser.h"

class QWidget;

namespace qv {

// Flags of the file dialogs, with the values callers store and pass around.
namespace ofn {
constexpr long ReadOnly = 0x1;         // the read-only box starts checked
constexpr long OverwritePrompt = 0x2;  // the save dialog asks before replacing a file
constexpr long HideReadOnly = 0x4;     // no read-only box
constexpr long AllowMultiSelect = 0x200;
constexpr long PathMustExist = 0x800;
constexpr long FileMustExist = 0x1000;
}  // namespace ofn

// Flags of the font dialog.
namespace cf {
constexpr long FixedPitchOnly = 0x4000;
}  // namespace cf

// What a file dialog returns: empty names when the user cancelled.
struct FileChoice {
  bool chosen = false;
  QString fileName;       // the (first) chosen file, empty on cancel
  QStringList fileNames;  // every chosen file of a multiple selection
  bool readOnly = false;  // the read-only box, false on cancel
  int filterIndex = 1;    // the filter the user ended with, from 1
};

// A font as the program's settings describe it.
struct DialogFont {
  QString name;
  double size = 10;  // points
  bool bold = false;
  bool italic = false;
  bool underline = false;
  bool strikethrough = false;
  int charset = 0;  // kept as it was: Qt picks scripts itself
};

// The request a file dialog of these operations gets.
FileDialogRequest fileDialogRequest(FileDialogKind kind, QWidget *owner, const QString &filter,
                                    const QString &fileName, const QString &defaultExt, long flags,
                                    const QString &title, int filterIndex, const QString &initDir);

// The open dialog. filter is "description|patterns|..."; filterIndex counts from 1.
FileChoice DLG_Open(QWidget *owner, const QString &filter, const QString &fileName, const QString &defaultExt,
                    long flags, const QString &title, int filterIndex, const QString &initDir);

// The save dialog, with the same arguments.
FileChoice DLG_Save(QWidget *owner, const QString &filter, const QString &fileName, const QString &defaultExt,
                    long flags, const QString &title, int filterIndex, const QString &initDir);

// The colour dialog, starting at colour (red in the low byte); returns the chosen colour,
// or -1 when the user cancelled. The flags (full open, help) have no counterpart in Qt's
// dialog, which always shows its custom colours.
long DLG_Color(QWidget *owner, long flags, long colour);

// The font dialog; true when the user chose, and font then holds the choice. A minimum or
// maximum size above 0 limits the size chosen.
bool DLG_Font(DialogFont &font, QWidget *owner, int minSize = 0, int maxSize = 0, long flags = 0);

// The folder chooser; the chosen folder's path, or empty.
QString BrowseForFolderByPath(QWidget *owner, const QString &title, const QString &startFolder);

}  // namespace qv
