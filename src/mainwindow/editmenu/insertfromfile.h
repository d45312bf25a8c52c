#pragma once

namespace qv {

class frmMain;

// Asks for a file and inserts its whole text at the caret of the active document, so its lines
// follow the current indentation, exactly as the file holds it (no tag case applied). Only an
// ordinary file is read, and one above the large-text size only when the user says so; a file
// that cannot be read is reported with its error.
void InsertFromFile(frmMain &frame);

}  // namespace qv
