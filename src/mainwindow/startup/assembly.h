#pragma once
#include <memory>

namespace qv {

class DocLifecycle;
class frmMain;

// The one place where the frame's controllers are made, each handed what it needs; the frame
// itself knows them only by the pointers it is given.
// The markup commands and tag boxes, the Edit menu and the colour picker.
void installFrameCommands(frmMain &frame);
// The document commands (File menu, document tool bar) and the project commands with the
// explorer, on a frame whose frame commands are installed.
DocLifecycle *installDocumentCommands(frmMain &frame);
// A frame with every controller, before its load sequence.
std::unique_ptr<frmMain> makeFrame();

}  // namespace qv
