#pragma once
#include <QString>
#include <memory>

namespace qv {

class frmMain;

// The program's start: fixes the process-wide paths for the program folder (profile folder
// of the current user, settings file, help file), resets the temporary-file list, then
// creates the main window and runs its load sequence.
std::unique_ptr<frmMain> Main(const QString &programDir);

}  // namespace qv
