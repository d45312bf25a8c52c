#pragma once
#include <QObject>
#include <QPointer>
#include <QVector>
#include <functional>

#include "core/helptopics.h"
#include "document/helpwindow.h"

class QAction;

namespace qv {

class frmMain;

// The Help menu and everything that opens help: the program's manual in its help window (at a
// topic for the dialogs, at the index for the word at the caret), the user's own help files,
// and the dialog that lists them. Installed as the dialogs' help opener while the frame lives.
class HelpMenu : public QObject, public HelpOpener {
  Q_OBJECT
 public:
  explicit HelpMenu(frmMain &frame);
  ~HelpMenu() override;

  // Help for the word at the caret of the active document, from its file type's default help;
  // nothing when it has none.
  void DisplayHelp(const QString &word);
  // The registered help files as Help menu items, from the list in force.
  void rebuildHelpMenu();
  void customize();

  // HelpOpener
  void showHelpTopic(int topic) override;

  // The help window, made at the first use; nullptr while there is none.
  frmHelp *helpWindow() const { return m_window; }
  frmHelp *ensureHelpWindow();
  const QVector<QAction *> &fileItems() const { return m_items; }

 private:
  void openHelpFile(int index);
  // A help file by its kind: the manual (inManual shows the page), a Windows help file, or
  // anything else through the desktop, with the message missing when it is not there.
  void openHelp(const QString &procedure, const QString &help, const QString &missing,
                const std::function<bool(frmHelp &)> &inManual);
  void showManual(const std::function<bool(frmHelp &)> &show);

  frmMain &m_frame;
  QVector<QAction *> m_items;
  QPointer<frmHelp> m_window;
  HelpOpener *m_previousOpener = nullptr;
};

}  // namespace qv
