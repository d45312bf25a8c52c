/*
 * Wires the Macros menu into the frame's command registry and carries a finished recording into a
 * slot. Play and Record hand the work to the active editor's own macro commands. The macro notice
 * signals keep the Record check mark in step and, once a recording ends, make a deferred call that
 * asks for a slot, keeps the macro there and saves the slots. The frame's unloading signal sets a
 * flag that makes that same path pick the first empty slot without asking.
 */
#include "mainwindow/editmenu/macrocommands.h"

#include <QAction>
#include <QTimer>

#include "document/editorextras.h"
#include "document/frmdocument.h"
#include "document/htmtext.h"
#include "document/macroslotdialog.h"
#include "document/macrostore.h"
#include "mainwindow/commands/commandregistry.h"
#include "mainwindow/frame/frmmain.h"

namespace qv {

// The slot question defaults to the macro slot dialog until setSlotQuestion replaces it.
MacroCommands::MacroCommands(frmMain &frame)
    : QObject(&frame), m_frame(frame), m_ask([](QWidget *parent) { return MacroSlotDialog::ask(parent); }) {
  setObjectName(QStringLiteral("macroCommands"));
  CommandRegistry &commands = *m_frame.commands();
  const auto anyDocument = [this] { return !m_frame.documentWindows().isEmpty(); };
  // One command per slot. Ids and captions count from 1 while play gets the index from 0, so slot
  // 0 is "macros.play.1" and "Play Macro 1".
  for (int slot = 0; slot < MacroStore::kSlots; ++slot)
    commands
        .add(QStringLiteral("macros.play.%1").arg(slot + 1), QStringLiteral("Play Macro %1").arg(slot + 1),
             [this, slot] { play(slot); })
        .enabledWhen(anyDocument)
        .procedure(QStringLiteral("mnuMacro_Click"));
  commands.add(QStringLiteral("macros.record"), QStringLiteral("Record Macro"), [this] { record(); })
      // A recording can always be stopped, even with its window gone.
      .enabledWhen([anyDocument] { return anyDocument() || MacroStore::isRecording(); })
      .checkedWhen([] { return MacroStore::isRecording(); })
      .procedure(QStringLiteral("mnuMacro_Click"));
  QAction *recordAction = commands.action(QStringLiteral("macros.record"));
  connect(&MacroNotice::instance(), &MacroNotice::recordingChanged, recordAction, &QAction::setChecked);
  connect(&MacroNotice::instance(), &MacroNotice::recordingEnded, this, [this] {
    // Asked once the window or command that ended the recording is done.
    QTimer::singleShot(0, this, [this] { recordingEnded(); });
  });
  connect(&m_frame, &frmMain::unloading, this, &MacroCommands::unloading);
}

void MacroCommands::record() {
  if (MacroStore::isRecording()) {
    MacroStore::stopRecording();
    return;
  }
  frmDocument *doc = m_frame.activeForm();
  if (!doc || !doc->editor()) return;
  doc->editor()->ExecuteCmd(cmdRecordMacro);
  m_frame.focusActiveDocument();
}

void MacroCommands::play(int slot) {
  frmDocument *doc = m_frame.activeForm();
  if (!doc || !doc->editor()) return;
  // The play commands are consecutive numbers, so slot 2 runs cmdPlayMacro1 + 2.
  doc->editor()->ExecuteCmd(cmdPlayMacro1 + slot);
  m_frame.focusActiveDocument();
}

void MacroCommands::recordingEnded() {
  std::optional<Macro> ended = MacroStore::takeEndedRecording();
  if (!ended || ended->isEmpty()) return;
  const int slot = m_unloading ? MacroStore::firstEmptySlot() : m_ask(&m_frame);
  // Any answer outside 0 to kSlots - 1, such as -1, drops the recording unkept.
  if (slot < 0 || slot >= MacroStore::kSlots) return;
  MacroStore::keep(slot, *ended);
  // Written now: a run that ends abnormally keeps what it recorded.
  SaveMacros();
  if (!m_unloading) m_frame.focusActiveDocument();
}

void MacroCommands::unloading() {
  m_unloading = true;
  // Stopping first ends a recording still running, so the direct call below can find it and keep
  // it in the first empty slot. The save after it writes the slots even when nothing was recorded.
  MacroStore::stopRecording();
  recordingEnded();
  SaveMacros();
}

}  // namespace qv
