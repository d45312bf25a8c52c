#pragma once
#include <QtGlobal>

namespace qv {

// What the frame asks of a document window: its editing clock, the state behind the edit
// buttons and status panels, and saving on request. A document window's sub-window (or
// the widget inside it) implements it; sub-windows without it are still listed and
// arranged, but take no part in these.
class FrameDocument {
 public:
  virtual ~FrameDocument() = default;

  // Tick at which editing time started counting; 0 while it does not count.
  virtual qint64 startTime() const = 0;
  virtual void setStartTime(qint64 ticks) = 0;

  virtual bool canUndo() const = 0;
  virtual bool canRedo() const = 0;
  virtual bool hasSelection() const = 0;
  virtual bool canPaste() const = 0;

  virtual bool isModified() const = 0;
  virtual void setModified(bool modified) = 0;
  virtual bool isReadOnly() const = 0;
  virtual void setReadOnly(bool readOnly) = 0;

  // Asks for a line and goes there, when the source is shown.
  virtual void goToLine() = 0;
  // Hides the tag completion list, if it is open.
  virtual void hideCompletion() = 0;
  // Saves under the document's name, or asks for one when it has none.
  virtual void save() = 0;
  // Gives the keyboard to the view the document shows: the editor or the page.
  virtual void focusView() = 0;
  // The document came to the front of the frame, or left it.
  virtual void setActive(bool active) = 0;
  virtual bool hasFileName() const = 0;
  virtual void setOvertype(bool overtype) = 0;
  // The save question of a document with unsaved changes, and what its answer does: Yes saves,
  // No lets the changes go. False when the document must stay open: Cancel, or a save that
  // did not happen.
  virtual bool settleChanges() = 0;
  // Closes the document without asking again: settleChanges has had its answer.
  virtual void closeSettled() = 0;
  // Hands the text of a document with unsaved changes to the recovery store at once, without
  // asking anything: the program is about to end after a failure.
  virtual void keepForRecovery() = 0;
};

}  // namespace qv
