#pragma once
#include <QObject>
#include <QPointer>
#include <QString>

#include "html/markupfragments.h"

namespace qv {

class frmDocument;
class frmFootNotes;
class frmSpecChar;
class frmTargets;
class frmMain;
class MarkupMenus;
class MarkupToolbars;

// The markup commands the Format and Insert menus, the markup tool bars and the editor's
// keyboard commands share: fixed fragments handed to the insertion engine, and the commands
// that first ask for a font, a colour or a file.
class MarkupCommands : public QObject {
  Q_OBJECT
 public:
  // Builds the Format and Insert menus and fills the markup tool bars of frame.
  explicit MarkupCommands(frmMain &frame);

  MarkupMenus *menus() const { return m_menus; }
  MarkupToolbars *toolbars() const { return m_toolbars; }

  void wrap(const MarkupPair &pair);
  void wrap(const QString &open, const QString &close);
  void one(const QString &text);

  void linebreak();
  void ownHomepage();
  void ownEmail();
  void otherFont();
  void baseFont();
  void fontColor();
  void localLink();
  void insertFilename();
  void styleSheet();
  void script();
  void runStyleProgram();
  void documentBody();
  void picture();
  void metaTags();
  void tableWizard();
  void externalLink();
  void allTargets();
  void footnotes();
  void frames();
  void specialCharacter();
  void defineScript();
  void javaApplet();

  frmDocument *activeDocument() const;
  void focusEditor() const;

 private:
  bool hasSelection() const;
  // The face name the user picks, in lower case; empty when the dialog was cancelled.
  QString chooseFace();
  // The file the user picks in the open dialog; empty when cancelled.
  QString chooseFile(const QString &title, const QString &filter, const QString &defaultExt,
                     const QString &initDir = QString());
  QString addressOf(const QString &file) const;

  frmMain &m_frame;
  QPointer<frmTargets> m_targets;
  QPointer<frmFootNotes> m_footnotes;
  QPointer<frmSpecChar> m_specialCharacters;
  MarkupMenus *m_menus = nullptr;
  MarkupToolbars *m_toolbars = nullptr;
};

}  // namespace qv
