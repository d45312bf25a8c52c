#pragma once
#include <QObject>
#include <QString>
#include <functional>

class QKeySequence;

namespace qv {

class Command;
class frmDocument;
class frmMain;
class htmText;

// The Edit menu of the frame: the editor's own commands on the active document, the
// whole-document transforms, and find next with the remembered search text.
class EditMenu : public QObject {
  Q_OBJECT
 public:
  // Registers the menu's commands, each enabled by its rule on the active document.
  explicit EditMenu(frmMain &frame);

  // The last text searched for with the find dialog; "Find next" repeats it.
  QString FindString() const { return m_findString; }
  void setFindString(const QString &text) { m_findString = text; }

  void EditReplaceTabWithSpace();
  void EditStripTags();
  void EditSpecChar2HTM();
  void EditHTM2SpecChar();
  void EditFindNext();

 protected:
  // Find dialogs are noticed however they were opened: from here, a tool bar button or code.
  bool eventFilter(QObject *watched, QEvent *event) override;

 private:
  Command &addItem(const QString &id, const QString &caption, const QKeySequence &key,
                   std::function<bool(frmDocument &)> enabled, std::function<void(frmDocument &)> run);
  frmDocument *activeDocument() const;
  // One whole-document transform on the active document, after a Yes to the question if
  // there is one.
  void transformActive(const QString &procedure, const QString &question, const QString &status,
                       const std::function<QString(const QString &)> &convert);
  // Follows the editor's find dialog so its searches become FindString.
  void watchFindDialog(htmText *editor);

  frmMain &m_frame;
  QString m_findString;
};

}  // namespace qv
