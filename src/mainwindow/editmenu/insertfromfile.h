#pragma once

namespace qv {

class frmMain;

// Asks for a file and inserts its whole text at the caret of the active document through
// EinfuegenOne, so its lines follow the current indentation; a file that cannot be read is
// reported with its error.
void InsertFromFile(frmMain &frame);

}  // namespace qv
