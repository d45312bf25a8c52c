#pragma once
#include "document/documentinsertion.h"

namespace qv {

class frmDocument;

// The insertion engine over one document window: it puts markup into the window's source with
// the house rules for case, indentation, line ends, view and caret, and answers the dialogs'
// questions about the document. Which window that is, whose option and which owner, the
// derived class says.
class WindowInsertion : public DocumentInsertion {
 public:
  void wrap(const QString &open, const QString &close, TagCase tagCase) override;
  void insertText(const QString &text, TagCase tagCase) override;
  bool placeBeforeHeadEnd(const QString &text, TagCase tagCase, bool collapse) override;

  bool hasDocument() const override;
  QString fileName() const override;
  QString title() const override;
  QString text() const override;
  QString selectedText() const override;
  int lineCount() const override;
  QString lineBreak() const override;
  bool convertsSpecialCharacters() const override;
  htmRange selection() const override;
  void select(const htmRange &range, bool makeVisible) override;
  htmRange textEnd() const override;
  bool isReadOnly() const override;
  void setReadOnly(bool readOnly) override;
  bool saveCopy(const QString &path) override;
  void showSource() override;
  void focusEditor() override;
  QString kindExtension() const override;

 protected:
  // The document window insertions go into; nullptr when there is none.
  virtual frmDocument *document() const = 0;

 private:
  // Both operations: open and close round the selection (wrap), or open alone in its place.
  void insertMarkup(const QString &procedure, QString open, QString close, bool wrap, TagCase tagCase);
};

}  // namespace qv
