#pragma once
#include <QString>

#include "document/htmrange.h"

class QWidget;

namespace qv {

// How the element names of inserted markup are cased: as the caller built them, or lowered
// (the element name of an opening text that starts with "<", and the whole closing text).
enum class TagCase { AsGiven, Lower };

// Everything a dialog may ask of the active document and of the insertion into it. The frame
// implements it; the dialogs hold it instead of the frame, and tests put a fake in its place.
// Without an active document the readers give empty values, and an insertion reports the
// missing document to the user.
class DocumentInsertion {
 public:
  virtual ~DocumentInsertion() = default;

  // The window a dialog opens over.
  virtual QWidget *dialogOwner() const = 0;

  // The user's lower-case option for markup, as it is at this moment. Builders that name
  // elements themselves take it as an argument; an insertion takes it as userTagCase().
  virtual bool lowerCaseTags() const = 0;
  TagCase userTagCase() const { return lowerCaseTags() ? TagCase::Lower : TagCase::AsGiven; }

  // open and close round the selection, which stays selected; the indentation of the line
  // and the document's line ends are applied, and the source view is shown.
  virtual void wrap(const QString &open, const QString &close, TagCase tagCase) = 0;
  // text in place of the selection, the caret after it.
  virtual void insertText(const QString &text, TagCase tagCase) = 0;
  // text on a new line right above "</HEAD>" (at the very start when there is none), as one
  // undo step. With collapse the caret ends at the start of what was inserted. False without
  // a document.
  virtual bool placeBeforeHeadEnd(const QString &text, TagCase tagCase, bool collapse) = 0;

  // The active document.
  virtual bool hasDocument() const = 0;
  // Its file, empty while it has none; links written into it are made relative to its folder.
  virtual QString fileName() const = 0;
  virtual QString title() const = 0;
  virtual QString text() const = 0;
  virtual QString selectedText() const = 0;
  virtual int lineCount() const = 0;
  // The line end the document keeps: CR LF, LF or CR.
  virtual QString lineBreak() const = 0;
  // Whether typed special characters become entities in this document.
  virtual bool convertsSpecialCharacters() const = 0;
  virtual htmRange selection() const = 0;
  virtual void select(const htmRange &range, bool makeVisible) = 0;
  // The empty range at the very end of the text.
  virtual htmRange textEnd() const = 0;
  virtual bool isReadOnly() const = 0;
  virtual void setReadOnly(bool readOnly) = 0;
  // Writes the text to path as the document would save it; false when that fails.
  virtual bool saveCopy(const QString &path) = 0;
  // The source view comes to the front, and the keyboard goes to it.
  virtual void showSource() = 0;
  virtual void focusEditor() = 0;

  // Whether path is open in the editor with changes not saved yet, so a dialog about to
  // replace the file can say what would be lost.
  virtual bool isOpenAndModified(const QString &path) const {
    Q_UNUSED(path);
    return false;
  }
  // The extension that names the document's kind ("htm", "txt", "css"...), even while it has
  // no file; empty when unknown.
  virtual QString kindExtension() const { return QString(); }
  // A short note in the frame's status bar.
  virtual void showStatus(const QString &text) { Q_UNUSED(text); }
};

}  // namespace qv
