#pragma once
#include <QString>
#include <QStringList>
#include <vector>

#include "document/documentinsertion.h"

namespace qvtest {

// A document that is only a text and a selection, and that keeps every insertion asked of it
// with the case it came with, in place of a frame for dialog tests that check what a dialog
// hands over rather than how the engine lays it into the editor.
class FakeInsertion : public qv::DocumentInsertion {
 public:
  enum class Kind { Wrap, Text, BeforeHeadEnd };
  struct Insertion {
    Kind kind;
    QString open;
    QString close;
    qv::TagCase tagCase;
  };

  QWidget *dialogOwner() const override { return nullptr; }
  bool lowerCaseTags() const override { return lowerCase; }

  void wrap(const QString &open, const QString &close, qv::TagCase tagCase) override {
    insertions.push_back({Kind::Wrap, open, close, tagCase});
  }
  void insertText(const QString &text, qv::TagCase tagCase) override {
    insertions.push_back({Kind::Text, text, QString(), tagCase});
  }
  bool placeBeforeHeadEnd(const QString &text, qv::TagCase tagCase, bool) override {
    insertions.push_back({Kind::BeforeHeadEnd, text, QString(), tagCase});
    return true;
  }

  bool hasDocument() const override { return true; }
  QString fileName() const override { return file; }
  QString title() const override { return QString(); }
  QString text() const override { return page; }
  QString selectedText() const override { return QString(); }
  int lineCount() const override { return 1; }
  QString lineBreak() const override { return QStringLiteral("\r\n"); }
  bool convertsSpecialCharacters() const override { return false; }
  qv::htmRange selection() const override { return selected; }
  void select(const qv::htmRange &range, bool) override { selected = range; }
  qv::htmRange textEnd() const override { return qv::htmRange{}; }
  bool isReadOnly() const override { return false; }
  void setReadOnly(bool) override {}
  bool saveCopy(const QString &) override { return false; }
  void showSource() override {}
  void focusEditor() override {}
  bool isOpenAndModified(const QString &path) const override {
    return !path.isEmpty() && path == changedFile;
  }
  QString kindExtension() const override { return kind; }
  void showStatus(const QString &text) override { statuses.push_back(text); }

  bool lowerCase = false;
  QString file;
  QString page;
  qv::htmRange selected;
  std::vector<Insertion> insertions;
  QString changedFile;  // open in the editor with unsaved changes
  QStringList statuses;
  QString kind;  // the document's kind as an extension
};

}  // namespace qvtest
