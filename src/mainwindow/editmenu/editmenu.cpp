/*
 * Registers the Edit menu's commands on the frame's registry. Each command is a pair of functions
 * on the active document: one tells whether the command applies, and serves both as the enabled
 * state and as a guard when it runs; the other does the work. Whole-text conversions go through
 * transformActive, which may ask first and then hands the work to TransformWholeText. An
 * application-wide event filter finds each find dialog an editor creates and records the text
 * searched for in m_findString, which EditFindNext repeats without opening the dialog.
 */
#include "mainwindow/editmenu/editmenu.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QChildEvent>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTabBar>

#include "core/apppaths.h"
#include "core/errorreport.h"
#include "core/prompt.h"
#include "core/settingkeys.h"
#include "core/settingnumber.h"
#include "core/tabspaces.h"
#include "document/finddialog.h"
#include "document/frmdocument.h"
#include "document/htmtext.h"
#include "html/entities.h"
#include "html/striptags.h"
#include "mainwindow/commands/commandregistry.h"
#include "mainwindow/editmenu/doctransform.h"
#include "mainwindow/editmenu/insertfromfile.h"
#include "mainwindow/frame/frmmain.h"

namespace qv {

namespace {
const QString kModule = QStringLiteral("frmMain");
// This dynamic property is set on a find dialog once it is watched, so its buttons are never
// connected twice.
const char *const kWatched = "qvFindStringWatched";
// The transforms that ask first change the whole text: a stray Return must not start one.
constexpr int kNoButton = 1;

bool always(frmDocument &) { return true; }
bool hasText(frmDocument &doc) { return doc.editor()->textLength() > 0; }
bool hasSelection(frmDocument &doc) { return doc.hasSelection(); }

// Wraps an editor command number as a run function, for items that only pass a command on to the
// editor.
std::function<void(frmDocument &)> editorCommand(int command) {
  return [command](frmDocument &doc) { doc.editor()->ExecuteCmd(command); };
}
}  // namespace

EditMenu::EditMenu(frmMain &frame) : QObject(&frame), m_frame(frame) {
  setObjectName(QStringLiteral("EditMenu"));
  addItem(
      QStringLiteral("edit.undo"), QStringLiteral("Undo"), QKeySequence(Qt::CTRL | Qt::Key_Z),
      [](frmDocument &doc) { return doc.canUndo(); },
      [](frmDocument &doc) {
        doc.editor()->Undo();
        doc.RefreshDisp();
      });
  Command &redo = addItem(
      QStringLiteral("edit.redo"), QStringLiteral("Redo\tShift+Ctrl+Z"),
      QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), [](frmDocument &doc) { return doc.canRedo(); },
      [](frmDocument &doc) {
        doc.editor()->Redo();
        doc.RefreshDisp();
      });
  // The key the caption names, and the one every editor on this desktop knows.
  redo.keys({QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)});
  addItem(QStringLiteral("edit.selectAll"), QStringLiteral("Select all"), QKeySequence(Qt::CTRL | Qt::Key_A),
          hasText, editorCommand(cmdSelectAll));
  addItem(QStringLiteral("edit.cut"), QStringLiteral("Cut"), QKeySequence(Qt::CTRL | Qt::Key_X), hasSelection,
          [](frmDocument &doc) { doc.editor()->Cut(); });
  addItem(QStringLiteral("edit.copy"), QStringLiteral("Copy"), QKeySequence(Qt::CTRL | Qt::Key_C),
          hasSelection, [](frmDocument &doc) { doc.editor()->Copy(); });
  addItem(
      QStringLiteral("edit.paste"), QStringLiteral("Paste"), QKeySequence(Qt::CTRL | Qt::Key_V),
      [](frmDocument &doc) { return doc.canPaste(); }, [](frmDocument &doc) { doc.editor()->Paste(); });
  addItem(QStringLiteral("edit.delete"), QStringLiteral("Delete"), QKeySequence(Qt::Key_Delete), hasSelection,
          editorCommand(cmdDelete));
  // With an empty key nothing is claimed, so Tab and Shift+Tab stay with the editor and the
  // caption only names them.
  addItem(QStringLiteral("edit.indent"), QStringLiteral("Indent\tTab"), QKeySequence(), always,
          editorCommand(cmdIndentSelection));
  addItem(QStringLiteral("edit.outdent"), QStringLiteral("Outdent\tShift+Tab"), QKeySequence(), always,
          editorCommand(cmdUnindentSelection));
  addItem(QStringLiteral("edit.replaceTabs"), QStringLiteral("Replace Tabs with Space"), QKeySequence(),
          hasText, [this](frmDocument &) { EditReplaceTabWithSpace(); });
  addItem(QStringLiteral("edit.insertFromFile"), QStringLiteral("Insert from File..."), QKeySequence(),
          always, [this](frmDocument &) { InsertFromFile(m_frame); });
  addItem(QStringLiteral("edit.upperCase"), QStringLiteral("Selection upper case"), QKeySequence(),
          hasSelection, editorCommand(cmdUppercaseSelection));
  addItem(QStringLiteral("edit.lowerCase"), QStringLiteral("Selection lower case"), QKeySequence(),
          hasSelection, editorCommand(cmdLowercaseSelection));
  addItem(QStringLiteral("edit.stripTags"), QStringLiteral("Remove all Tags"), QKeySequence(), hasText,
          [this](frmDocument &) { EditStripTags(); });
  addItem(QStringLiteral("edit.specialToHtml"), QStringLiteral("Special Char to HTML"), QKeySequence(),
          hasText, [this](frmDocument &) { EditSpecChar2HTM(); });
  addItem(QStringLiteral("edit.htmlToSpecial"), QStringLiteral("HTML to Special Char"), QKeySequence(),
          hasText, [this](frmDocument &) { EditHTM2SpecChar(); });
  addItem(QStringLiteral("edit.gotoLine"), QStringLiteral("Goto Line..."), QKeySequence(Qt::CTRL | Qt::Key_G),
          always, [](frmDocument &doc) { doc.editor()->ExecuteCmd(cmdGotoLine, -1); });
  addItem(QStringLiteral("edit.find"), QStringLiteral("Find..."), QKeySequence(Qt::CTRL | Qt::Key_F), always,
          [this](frmDocument &doc) {
            doc.editor()->ExecuteCmd(cmdFind);
            watchFindDialog(doc.editor());
          });
  addItem(QStringLiteral("edit.findNext"), QStringLiteral("Find next"), QKeySequence(Qt::Key_F3), always,
          [this](frmDocument &) { EditFindNext(); });
  addItem(QStringLiteral("edit.replace"), QStringLiteral("Replace..."), QKeySequence(Qt::CTRL | Qt::Key_H),
          always, [this](frmDocument &doc) {
            doc.editor()->ExecuteCmd(cmdFindReplace);
            watchFindDialog(doc.editor());
          });
  const struct {
    const char *name;
    const char *caption;
    QKeySequence key;
    int command;
  } bookmarks[] = {
      {"edit.bookmark.toggle", "Toggle", QKeySequence(Qt::CTRL | Qt::Key_F2), cmdBookmarkToggle},
      {"edit.bookmark.clearAll", "Clear all", QKeySequence(Qt::SHIFT | Qt::Key_Delete), cmdBookmarkClearAll},
      {"edit.bookmark.first", "First", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F2), cmdBookmarkFirst},
      {"edit.bookmark.previous", "Previous", QKeySequence(Qt::SHIFT | Qt::Key_F2), cmdBookmarkPrev},
      {"edit.bookmark.next", "Next", QKeySequence(Qt::Key_F2), cmdBookmarkNext},
      {"edit.bookmark.last", "Last", QKeySequence(Qt::SHIFT | Qt::Key_F3), cmdBookmarkLast},
  };
  // Each bookmark row becomes an item that is enabled whenever a document is active and passes its
  // command number straight to the editor.
  for (const auto &mark : bookmarks)
    addItem(QLatin1String(mark.name), QLatin1String(mark.caption), mark.key, always,
            editorCommand(mark.command));

  // Find dialogs are noticed however they were opened.
  qApp->installEventFilter(this);
}

// Both the run and the enabled test look up the active document at call time, so one registered
// command follows whichever document is in front. The run repeats the enabled test, so a key press
// on an item that does not apply does nothing.
Command &EditMenu::addItem(const QString &id, const QString &caption, const QKeySequence &key,
                           std::function<bool(frmDocument &)> enabled,
                           std::function<void(frmDocument &)> run) {
  Command &command = m_frame.commands()
                         ->add(id, caption,
                               [this, enabled, run] {
                                 frmDocument *doc = activeDocument();
                                 if (doc && enabled(*doc)) run(*doc);
                               })
                         .procedure(QStringLiteral("addItem"))
                         .enabledWhen([this, enabled] {
                           frmDocument *doc = activeDocument();
                           return doc && enabled(*doc);
                         });
  if (key.isEmpty()) return command;
  // The editor binds some of the menu's keys to other commands of its own (Shift+Del cuts). The
  // menu's command wins where it applies; where it does not (Del with nothing selected), the
  // key is the editor's.
  return command.keys({key}).claimKeys([this, enabled](QWidget *focus) {
    frmDocument *doc = activeDocument();
    return doc && doc->editor()->isAncestorOf(focus) && enabled(*doc);
  });
}

// Only a sub-window whose widget is an frmDocument counts; any other window in front gives
// nullptr.
frmDocument *EditMenu::activeDocument() const {
  QMdiSubWindow *window = m_frame.activeDocument();
  return window ? qobject_cast<frmDocument *>(window->widget()) : nullptr;
}

// An empty question runs the transform without asking. Otherwise any answer but Yes leaves the
// text untouched.
void EditMenu::transformActive(const QString &procedure, const QString &question, const QString &status,
                               const std::function<QString(const QString &)> &convert) {
  frmDocument *doc = activeDocument();
  if (!doc) return;
  Procedure proc(kModule, procedure);
  proc.step([&] {
    if (!question.isEmpty() &&
        Prompt(question, PromptIcon::Question, PromptButtons::YesNo, kNoButton) != PromptAnswer::Yes)
      return;
    TransformWholeText(*doc, m_frame.statusPanels(), status, convert);
  });
}

void EditMenu::EditReplaceTabWithSpace() {
  frmDocument *doc = activeDocument();
  // The tab size is read from the editor in front before the transform. 1 is used only when no
  // document is active, and in that case transformActive does nothing.
  const int size = doc ? doc->editor()->TabSize() : 1;
  transformActive(QStringLiteral("EditReplaceTabWithSpace"), QString(),
                  QStringLiteral("Replacing Tabs with Spaces..."),
                  [size](const QString &text) { return ReplaceTabsWithSpaces(text, size); });
}

void EditMenu::EditStripTags() {
  transformActive(QStringLiteral("EditStripTags"), QStringLiteral("Would you like to remove all HTML Tags?"),
                  QStringLiteral("Removing all HTML Tags..."), StripHTML);
}

void EditMenu::EditSpecChar2HTM() {
  transformActive(QStringLiteral("EditSpecChar2HTM"), QString(),
                  QStringLiteral("Converting special Characters into HTML Code..."),
                  [](const QString &text) { return SC2HTM(text, true); });
}

void EditMenu::EditHTM2SpecChar() {
  transformActive(QStringLiteral("EditHTM2SpecChar"), QString(),
                  QStringLiteral("Converting HTML Code into special Characters..."), HTM2SC);
}

// ChildPolished reaches the editor when a child of it is polished, so a find dialog is caught
// however it was opened. The event is always passed on.
bool EditMenu::eventFilter(QObject *watched, QEvent *event) {
  if (event->type() == QEvent::ChildPolished)
    if (auto *editor = qobject_cast<htmText *>(watched))
      if (qobject_cast<FindDialog *>(static_cast<QChildEvent *>(event)->child())) watchFindDialog(editor);
  return QObject::eventFilter(watched, event);
}

void EditMenu::watchFindDialog(htmText *editor) {
  auto *dialog = editor->findChild<FindDialog *>();
  // watchFindDialog is called both from the filter and after the Find and Replace commands; the
  // property makes the repeat a no-op.
  if (!dialog || dialog->property(kWatched).toBool()) return;
  dialog->setProperty(kWatched, true);
  // The dialog takes its fields into the editor when one of its buttons runs a search; the
  // text it searched for is then the one to repeat.
  for (QAbstractButton *button : dialog->findChildren<QAbstractButton *>())
    connect(button, &QAbstractButton::clicked, this, [this, editor] {
      // An empty search field does not overwrite the last search text.
      if (!editor->FindText().isEmpty()) m_findString = editor->FindText();
    });
}

void EditMenu::EditFindNext() {
  frmDocument *doc = activeDocument();
  if (!doc) return;
  Procedure proc(kModule, QStringLiteral("EditFindNext"));
  htmText *editor = doc->editor();
  // With nothing searched yet, Find next opens the find dialog instead.
  if (m_findString.isEmpty()) {
    proc.step([&] {
      editor->ExecuteCmd(cmdFind);
      watchFindDialog(editor);
    });
    return;
  }
  htmRange before;
  proc.step([&] {
    if (doc->tabDoc()->currentIndex() != 0) doc->tabDoc()->setCurrentIndex(0);
  });
  // The selection before the search is kept, to tell a real move from a search that left the
  // selection where it was.
  proc.step([&] { before = editor->GetSel(true); });
  proc.step([&] { editor->SetFocus(); });
  proc.step([&] {
    // The search text and the whole-word and case settings are written into the editor on every
    // call, since the dialog or the options may have changed them.
    editor->setFindText(m_findString);
    editor->setSearchWholeWord(keys::FindWholeWord.flag());
    editor->setSearchCaseSensitive(keys::FindMatchCase.flag());
  });
  bool found = false;
  proc.step([&] { found = editor->ExecuteCmd(cmdFindNext); });
  proc.step([&] {
    // A match that starts at the caret moves only the selection's end, and is still a match.
    if (found && editor->GetSel(true) != before) return;
    // A failed search or an unchanged selection counts as no more matches. Yes opens the find
    // dialog again rather than wrapping the search itself.
    if (Prompt(QStringLiteral("No more matches found.\r\nDo you want to start searching from begin?"),
               PromptIcon::Question, PromptButtons::YesNo) == PromptAnswer::Yes) {
      editor->ExecuteCmd(cmdFind);
      watchFindDialog(editor);
    }
  });
}

}  // namespace qv
