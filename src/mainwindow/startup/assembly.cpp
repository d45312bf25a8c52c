/*
 * Builds the main frame and attaches every controller to it in a fixed order: the frame commands
 * first, then the document lifecycle, whose object the project, internet and tool commands are
 * given. Both install functions return at once when the frame already has their part, so a second
 * call makes nothing new.
 */
#include "mainwindow/startup/assembly.h"

#include "mainwindow/colorpicker/colorpicker.h"
#include "mainwindow/console/consolecommands.h"
#include "mainwindow/console/htmlcheckcommand.h"
#include "mainwindow/console/toolcommands.h"
#include "mainwindow/editmenu/editmenu.h"
#include "mainwindow/editmenu/macrocommands.h"
#include "mainwindow/external/externalcommands.h"
#include "mainwindow/frame/frmmain.h"
#include "mainwindow/insertion/frameinsertion.h"
#include "mainwindow/insertion/markupcommands.h"
#include "mainwindow/insertion/tagboxes.h"
#include "mainwindow/lifecycle/doclifecycle.h"
#include "mainwindow/lifecycle/internetcommands.h"
#include "mainwindow/project/projectcommands.h"

namespace qv {

void installFrameCommands(frmMain &frame) {
  // Markup commands already present mean the frame commands were installed before.
  if (frame.markupCommands()) return;
  frame.setInsertion(new FrameInsertion(frame));
  frame.setControllers(new MarkupCommands(frame), new TagBoxes(frame), new EditMenu(frame),
                       new ColorPicker(frame));
}

DocLifecycle *installDocumentCommands(frmMain &frame) {
  if (DocLifecycle *existing = frame.lifecycle()) return existing;
  installFrameCommands(frame);
  DocLifecycle *lifecycle = DocLifecycle::install(frame);
  new ProjectCommands(*lifecycle);
  new InternetCommands(*lifecycle);
  new ExternalCommands(frame);
  auto *console = new ConsoleCommands(frame);
  new HtmlCheckCommand(frame);
  new MacroCommands(frame);
  // The tool commands are handed the lifecycle and the console commands made just above.
  new ToolCommands(*lifecycle, *console);
  return lifecycle;
}

std::unique_ptr<frmMain> makeFrame() {
  auto frame = std::make_unique<frmMain>();
  installDocumentCommands(*frame);
  return frame;
}

}  // namespace qv
