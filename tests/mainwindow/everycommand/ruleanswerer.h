#pragma once
#include <QHash>
#include <QStringList>
#include <QTimer>
#include <QWidget>
#include <functional>

#include "controls/dialogchooser.h"

namespace qvtest {

// Answers whatever window a command puts up, by one rule, so that no command waits for a person:
//
// - A message box: its default button (else its Escape button).
// - Any other modal dialog: its default button, "OK with the fields as they are" (else
//   Escape).
// - The same dialog (same kind, caption and message) a fourth time in one step, whether it
//   stayed open (a form that refuses its fields) or came back (a form asked again after a
//   refused overwrite): Escape, then a close, then it is ended as rejected. So a dialog nobody
//   here knows of ends too, and a loop of questions ends the way a user would end it.
// - A pop-up menu that no step of the run opened: closed.
//
// Every answer is logged as "class 'caption' -> answer" for the run's report.
class RuleAnswerer : public QObject {
 public:
  RuleAnswerer();
  // While the run itself holds menus open, pop-ups are left alone.
  void holdMenus(bool holding) { m_holdingMenus = holding; }
  // A new step: what was answered so far is forgotten.
  void startStep() {
    m_log.clear();
    m_seen.clear();
  }
  const QStringList &log() const { return m_log; }

 private:
  void tick();
  void answer(QWidget *modal, int times);
  void note(QWidget *modal, const QString &what);

  QTimer m_timer;
  bool m_holdingMenus = false;
  int m_popupTicks = 0;
  struct Seen {
    int times = 0;
    qint64 lastMs = 0;
  };
  // By kind, caption and message.
  QHash<QString, Seen> m_seen;
  QStringList m_log;
};

// Answers the program's file, colour, font and folder choices inside one folder: an opened
// file is the first file of the folder matching the dialog's filters (else `fallbackOpen`), a
// saved one a new name there, a colour or font the one offered, a folder the folder itself.
class FolderChooser : public qv::DialogChooser {
 public:
  FolderChooser(QString folder, QString fallbackOpen);
  ~FolderChooser() override;
  qv::FileDialogResult chooseFile(const qv::FileDialogRequest &request) override;
  std::optional<QColor> chooseColor(const qv::ColorDialogRequest &request) override;
  std::optional<QFont> chooseFont(const qv::FontDialogRequest &request) override;
  QString chooseFolder(const qv::FolderDialogRequest &request) override;
  const QStringList &log() const { return m_log; }
  void clearLog() { m_log.clear(); }

 private:
  QString m_folder;
  QString m_fallbackOpen;
  qv::DialogChooser *m_previous;
  int m_saves = 0;
  QStringList m_log;
};

}  // namespace qvtest
