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
#include "document/finddialog.h"
#include "document/frmdocument.h"
#include "document/htmtext.h"
#include "html/entities.h"
#include "html/striptags.h"
#include "mainwindow/editmenu/doctransform.h"
#include "mainwindow/frame/frmmain.h"
#include "mainwindow/editmenu/insertfromfile.h"
#include "mainwindow/frame/mainmenus.h"
#include "mainwindow/editmenu/tabspaces.h"

namespace qv {

namespace {
const QString kModule = QStringLiteral("frmMain");
const char *const kWatched = "qvFindStringWatched";
// The transforms that ask first change the whole text: a stray Return must not start one.
constexpr int kNoButton = 1;

bool always(frmDocument &) { return true; }
bool hasText(frmDocument &doc) { return doc.editor()->textLength() > 0; }
bool hasSelection(frmDocument &doc) { return doc.hasSelection(); }

std::function<void(frmDocument &)> editorCommand(int command) {
  return [command](frmDocument &doc) { doc.editor()->ExecuteCmd(command); };
}
}  // namespace

EditMenu::EditMenu(frmMain &frame) : QObject(&frame), m_frame(frame) {
  setObjectName(QStringLiteral("EditMenu"));
  m_menu = new QMenu(QStringLiteral("&Edit"), &m_frame);
  m_menu->setObjectName(QStringLiteral("mnuEdit"));
  QMenuBar *bar = m_frame.menuBar();
  QMenu *view = m_frame.menus() ? m_frame.menus()->viewMenu() : nullptr;
  if (view)
    bar->insertMenu(view->menuAction(), m_menu);
  else
    bar->addMenu(m_menu);

  QMenu *m = m_menu;
  addItem(
      m, QStringLiteral("mnuEditUndo"), QStringLiteral("Undo"), QKeySequence(Qt::CTRL | Qt::Key_Z),
      [](frmDocument &doc) { return doc.canUndo(); },
      [](frmDocument &doc) {
        doc.editor()->Undo();
        doc.RefreshDisp();
      });
  QAction *redo = addItem(
      m, QStringLiteral("mnuEditRedo"), QStringLiteral("Redo\tShift+Ctrl+Z"),
      QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), [](frmDocument &doc) { return doc.canRedo(); },
      [](frmDocument &doc) {
        doc.editor()->Redo();
        doc.RefreshDisp();
      });
  // The key the caption names, and the one every editor on this desktop knows.
  redo->setShortcuts({QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)});
  m->addSeparator();
  addItem(m, QStringLiteral("mnuEditSelectAll"), QStringLiteral("Select all"),
          QKeySequence(Qt::CTRL | Qt::Key_A), hasText, editorCommand(cmdSelectAll));
  addItem(m, QStringLiteral("mnuEditCut"), QStringLiteral("Cut"), QKeySequence(Qt::CTRL | Qt::Key_X),
          hasSelection, [](frmDocument &doc) { doc.editor()->Cut(); });
  addItem(m, QStringLiteral("mnuEditCopy"), QStringLiteral("Copy"), QKeySequence(Qt::CTRL | Qt::Key_C),
          hasSelection, [](frmDocument &doc) { doc.editor()->Copy(); });
  addItem(
      m, QStringLiteral("mnuEditPaste"), QStringLiteral("Paste"), QKeySequence(Qt::CTRL | Qt::Key_V),
      [](frmDocument &doc) { return doc.canPaste(); }, [](frmDocument &doc) { doc.editor()->Paste(); });
  addItem(m, QStringLiteral("mnuEditDelete"), QStringLiteral("Delete"), QKeySequence(Qt::Key_Delete),
          hasSelection, editorCommand(cmdDelete));
  m->addSeparator();
  addItem(m, QStringLiteral("mnuEditIndent"), QStringLiteral("Indent\tTab"), QKeySequence(), always,
          editorCommand(cmdIndentSelection));
  addItem(m, QStringLiteral("mnuEditOutdent"), QStringLiteral("Outdent\tShift+Tab"), QKeySequence(), always,
          editorCommand(cmdUnindentSelection));
  addItem(m, QStringLiteral("mnuEditReplaceTabs"), QStringLiteral("Replace Tabs with Space"), QKeySequence(),
          hasText, [this](frmDocument &) { EditReplaceTabWithSpace(); });
  addItem(m, QStringLiteral("mnuEditInsertFile"), QStringLiteral("Insert from File..."), QKeySequence(),
          always, [this](frmDocument &) { InsertFromFile(m_frame); });
  m->addSeparator();
  addItem(m, QStringLiteral("mnuEditUCase"), QStringLiteral("Selection upper case"), QKeySequence(),
          hasSelection, editorCommand(cmdUppercaseSelection));
  addItem(m, QStringLiteral("mnuEditLCase"), QStringLiteral("Selection lower case"), QKeySequence(),
          hasSelection, editorCommand(cmdLowercaseSelection));
  m->addSeparator();
  addItem(m, QStringLiteral("mnuEditStripTags"), QStringLiteral("Remove all Tags"), QKeySequence(), hasText,
          [this](frmDocument &) { EditStripTags(); });
  addItem(m, QStringLiteral("mnuEditSC2HTM"), QStringLiteral("Special Char to HTML"), QKeySequence(), hasText,
          [this](frmDocument &) { EditSpecChar2HTM(); });
  addItem(m, QStringLiteral("mnuEditHTM2SC"), QStringLiteral("HTML to Special Char"), QKeySequence(), hasText,
          [this](frmDocument &) { EditHTM2SpecChar(); });
  m->addSeparator();
  addItem(m, QStringLiteral("mnuEditGoto"), QStringLiteral("Goto Line..."),
          QKeySequence(Qt::CTRL | Qt::Key_G), always,
          [](frmDocument &doc) { doc.editor()->ExecuteCmd(cmdGotoLine, -1); });
  addItem(m, QStringLiteral("mnuEditFind"), QStringLiteral("Find..."), QKeySequence(Qt::CTRL | Qt::Key_F),
          always, [this](frmDocument &doc) {
            doc.editor()->ExecuteCmd(cmdFind);
            watchFindDialog(doc.editor());
          });
  addItem(m, QStringLiteral("mnuEditFindNext"), QStringLiteral("Find next"), QKeySequence(Qt::Key_F3), always,
          [this](frmDocument &) { EditFindNext(); });
  addItem(m, QStringLiteral("mnuEditReplace"), QStringLiteral("Replace..."),
          QKeySequence(Qt::CTRL | Qt::Key_H), always, [this](frmDocument &doc) {
            doc.editor()->ExecuteCmd(cmdFindReplace);
            watchFindDialog(doc.editor());
          });
  m->addSeparator();
  QMenu *marks = m->addMenu(QStringLiteral("Bookmarks"));
  marks->setObjectName(QStringLiteral("mnuEditBookmarks"));
  const struct {
    const char *name;
    const char *caption;
    QKeySequence key;
    int command;
  } bookmarks[] = {
      {"mnuEditBookToggle", "Toggle", QKeySequence(Qt::CTRL | Qt::Key_F2), cmdBookmarkToggle},
      {"mnuEditBookClear", "Clear all", QKeySequence(Qt::SHIFT | Qt::Key_Delete), cmdBookmarkClearAll},
      {"mnuEditBookFirst", "First", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F2), cmdBookmarkFirst},
      {"mnuEditBookPrev", "Previous", QKeySequence(Qt::SHIFT | Qt::Key_F2), cmdBookmarkPrev},
      {"mnuEditBookNext", "Next", QKeySequence(Qt::Key_F2), cmdBookmarkNext},
      {"mnuEditBookLast", "Last", QKeySequence(Qt::SHIFT | Qt::Key_F3), cmdBookmarkLast},
  };
  for (const auto &mark : bookmarks)
    addItem(marks, QLatin1String(mark.name), QLatin1String(mark.caption), mark.key, always,
            editorCommand(mark.command));

  qApp->installEventFilter(this);
  connect(m_menu, &QMenu::aboutToShow, this, &EditMenu::prepareMenu);
  // Outside the open menu every item stays enabled so its shortcut reaches the command, which
  // checks the document's state itself.
  connect(m_menu, &QMenu::aboutToHide, this, [this] {
    for (const Item &item : std::as_const(m_items)) item.action->setEnabled(true);
  });
}

QAction *EditMenu::addItem(QMenu *menu, const QString &objectName, const QString &caption,
                           const QKeySequence &key, std::function<bool(frmDocument &)> enabled,
                           std::function<void(frmDocument &)> run) {
  QAction *action = menu->addAction(caption);
  action->setObjectName(objectName);
  if (!key.isEmpty()) action->setShortcut(key);
  m_items.push_back({action, enabled});
  connect(action, &QAction::triggered, this, [this, enabled, run] {
    frmDocument *doc = activeDocument();
    if (!doc || !enabled(*doc)) return;
    Procedure proc(kModule, QStringLiteral("addItem"));
    proc.step([&] { run(*doc); });
  });
  return action;
}

QAction *EditMenu::action(const QString &objectName) const {
  for (const Item &item : m_items)
    if (item.action->objectName() == objectName) return item.action;
  return nullptr;
}

frmDocument *EditMenu::activeDocument() const {
  QMdiSubWindow *window = m_frame.activeDocument();
  return window ? qobject_cast<frmDocument *>(window->widget()) : nullptr;
}

void EditMenu::prepareMenu() {
  frmDocument *doc = activeDocument();
  Procedure quiet(kModule, QStringLiteral("prepareMenu"), Procedure::Mode::Quiet);
  for (const Item &item : std::as_const(m_items))
    quiet.step([&] { item.action->setEnabled(doc && item.enabled(*doc)); });
}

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

bool EditMenu::claimsKey(QObject *watched, const QKeyEvent &key) const {
  frmDocument *doc = activeDocument();
  if (!doc || !watched->isWidgetType() || !doc->editor()->isAncestorOf(static_cast<QWidget *>(watched)))
    return false;
  const QKeySequence pressed(key.keyCombination());
  for (const Item &item : m_items)
    if (item.action->shortcuts().contains(pressed)) return item.enabled(*doc);
  return false;
}

bool EditMenu::eventFilter(QObject *watched, QEvent *event) {
  // The editor binds some of the menu's keys to other commands of its own (Shift+Del cuts). The
  // menu's command wins where it applies; where it does not (Del with nothing selected), the
  // key is the editor's.
  if (event->type() == QEvent::ShortcutOverride) return claimsKey(watched, *static_cast<QKeyEvent *>(event));
  if (event->type() == QEvent::ChildPolished)
    if (auto *editor = qobject_cast<htmText *>(watched))
      if (qobject_cast<FindDialog *>(static_cast<QChildEvent *>(event)->child())) watchFindDialog(editor);
  return QObject::eventFilter(watched, event);
}

void EditMenu::watchFindDialog(htmText *editor) {
  auto *dialog = editor->findChild<FindDialog *>();
  if (!dialog || dialog->property(kWatched).toBool()) return;
  dialog->setProperty(kWatched, true);
  // The dialog takes its fields into the editor when one of its buttons runs a search; the
  // text it searched for is then the one to repeat.
  for (QAbstractButton *button : dialog->findChildren<QAbstractButton *>())
    connect(button, &QAbstractButton::clicked, this, [this, editor] {
      if (!editor->FindText().isEmpty()) m_findString = editor->FindText();
    });
}

void EditMenu::EditFindNext() {
  frmDocument *doc = activeDocument();
  if (!doc) return;
  Procedure proc(kModule, QStringLiteral("EditFindNext"));
  htmText *editor = doc->editor();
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
  proc.step([&] { before = editor->GetSel(true); });
  proc.step([&] { editor->SetFocus(); });
  proc.step([&] {
    editor->setFindText(m_findString);
    editor->setSearchWholeWord(keys::FindWholeWord.flag());
    editor->setSearchCaseSensitive(keys::FindMatchCase.flag());
  });
  bool found = false;
  proc.step([&] { found = editor->ExecuteCmd(cmdFindNext); });
  proc.step([&] {
    // A match that starts at the caret moves only the selection's end, and is still a match.
    if (found && editor->GetSel(true) != before) return;
    if (Prompt(QStringLiteral("No more matches found.\r\nDo you want to start searching from begin?"),
               PromptIcon::Question, PromptButtons::YesNo) == PromptAnswer::Yes) {
      editor->ExecuteCmd(cmdFind);
      watchFindDialog(editor);
    }
  });
}

}  // namespace qv
