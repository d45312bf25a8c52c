/*
 * Registers the Format and Insert menu commands with the frame's command registry. Each command
 * has an id, a caption, an optional key and a callback into MarkupCommands. Every item built
 * through addItem runs only while at least one document window is open, and is enabled on that
 * same condition. The style program item is built separately: it is enabled while a program name
 * is set, and its caption follows that name each time the Format menu opens. The keys given to
 * items are recorded, so that a document window's system menu can drop clashing shortcuts when the
 * window is activated.
 */
#include "mainwindow/insertion/markupmenus.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>

#include "core/apppaths.h"
#include "core/errorreport.h"
#include "core/settingkeys.h"
#include "mainwindow/commands/commandregistry.h"
#include "mainwindow/frame/frmmain.h"
#include "mainwindow/insertion/markupcommands.h"

namespace qv {

namespace {
const QString kModule = QStringLiteral("frmMain");
const QString kCrLf = QStringLiteral("\r\n");
// This caption is used when no program name is set, both when the item is created and each time
// the Format menu opens.
const QString kStyleProgramCaption = QStringLiteral("Ext. Style Sheets Wizard");

// Builds a sequence of one key with one modifier; for example, ctrl(Qt::Key_B) gives Ctrl+B.
QKeySequence ctrl(Qt::Key key) { return QKeySequence(Qt::CTRL | key); }
QKeySequence shift(Qt::Key key) { return QKeySequence(Qt::SHIFT | key); }
}  // namespace

MarkupMenus::MarkupMenus(frmMain &frame, MarkupCommands &commands)
    : QObject(&commands), m_frame(frame), m_commands(commands), m_registry(*frame.commands()) {
  buildFormatMenu();
  buildInsertMenu();
  // The item's text is refreshed when the menu is about to show, not when the setting changes.
  if (QMenu *format = m_registry.menu(QStringLiteral("Format")))
    connect(format, &QMenu::aboutToShow, this, &MarkupMenus::showStyleProgramName);
  // A document window's system menu closes it with Ctrl+W on this platform, which is the
  // list item's key here.
  connect(m_frame.mdiArea(), &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow *window) {
    // The handler skips a null window, which means no window is active, and a window without a
    // system menu. In every other window, any system-menu action whose first key combination is
    // one of the recorded menu keys loses its shortcut.
    if (!window || !window->systemMenu()) return;
    for (QAction *a : window->systemMenu()->actions())
      if (!a->shortcut().isEmpty() && m_shortcuts.contains(a->shortcut()[0].toCombined()))
        a->setShortcut(QKeySequence());
  });
}

Command &MarkupMenus::addItem(const QString &id, const QString &caption, const std::function<void()> &command,
                              const QKeySequence &shortcut) {
  // The command needs an open document; its keys work while the menu is closed, so it checks
  // for one itself.
  Command &item = m_registry
                      .add(id, caption,
                           [this, command] {
                             // The check is made at call time, so a key pressed while no document
                             // is open does nothing.
                             if (!m_frame.documentWindows().isEmpty()) command();
                           })
                      .procedure(QStringLiteral("addItem"))
                      .enabledWhen([this] { return !m_frame.documentWindows().isEmpty(); });
  if (!shortcut.isEmpty()) {
    // The editor has commands of its own on some of these keys (Ctrl+L, Ctrl+T, Ctrl+D); the
    // menus' keys win over them.
    item.keys({shortcut}).claimKeys();
    // Only the first key combination of the sequence is stored, with key and modifiers combined
    // into one int. This matches the first-combination test in the sub-window handler.
    m_shortcuts.insert(shortcut[0].toCombined());
  }
  return item;
}

void MarkupMenus::addWrap(const QString &id, const QString &caption, const QString &open,
                          const QString &close, const QKeySequence &shortcut) {
  // open and close are captured by value, so each item keeps its own pair after the loop variables
  // that built it are gone.
  addItem(
      id, caption, [this, open, close] { m_commands.wrap(open, close); }, shortcut);
}

void MarkupMenus::buildFormatMenu() {
  addItem(QStringLiteral("format.body"), QStringLiteral("Document &Body..."),
          [this] { m_commands.documentBody(); });
  // This item is registered directly, not through addItem, so it does not need an open document.
  // Its QAction is kept so that showStyleProgramName can rename it.
  m_styleProgram = m_registry
                       .add(QStringLiteral("format.styleProgram"), kStyleProgramCaption,
                            [this] { m_commands.runStyleProgram(); })
                       .procedure(QStringLiteral("buildFormatMenu"))
                       .enabledWhen([] { return !keys::StyleProgramName.read().isEmpty(); })
                       .action();

  // Adds six header items. For example, level 3 gives the id format.header.3, the caption "&3.
  // Order" and the pair that elementPair builds from "H3".
  for (int level = 1; level <= 6; ++level) {
    const MarkupPair pair = elementPair(QStringLiteral("H%1").arg(level));
    addWrap(QStringLiteral("format.header.%1").arg(level), QStringLiteral("&%1. Order").arg(level), pair.open,
            pair.close);
  }
  int count = 0;
  // textStyles reports the table's length through count. Each entry's element is used both for the
  // pair and, lower-cased, for the id; an element "EM" would give format.textStyle.em.
  const TextStyle *style = textStyles(&count);
  for (int i = 0; i < count; ++i) {
    const QString element = QLatin1String(style[i].element);
    const MarkupPair pair = elementPair(element);
    addWrap(QStringLiteral("format.textStyle.") + element.toLower(), QLatin1String(style[i].caption),
            pair.open, pair.close);
  }
  addWrap(QStringLiteral("format.paragraph"), QStringLiteral("Paragraph"), QStringLiteral("<P>"),
          QStringLiteral("</P>"));
  addItem(QStringLiteral("format.linebreak"), QStringLiteral("Linebreak"),
          [this] { m_commands.linebreak(); });
  addWrap(QStringLiteral("format.noLinebreak"), QStringLiteral("No Linebreak"), QStringLiteral("<NOBR>"),
          QStringLiteral("</NOBR>"));
  addWrap(QStringLiteral("format.preformatted"), QStringLiteral("Preformatted Text"), QStringLiteral("<PRE>"),
          QStringLiteral("</PRE>"));

  // The id includes the group, so the same size text in the relative and absolute lists still gets
  // two ids. For example, a size "3" in both gives format.size.relative.3 and
  // format.size.absolute.3.
  const auto addSize = [&](const QString &group, const QString &size) {
    addWrap(QStringLiteral("format.size.") + group + size, size,
            QStringLiteral("<FONT size=\"") + size + QStringLiteral("\">"), QStringLiteral("</FONT>"));
  };
  for (const QString &size : relativeFontSizes()) addSize(QStringLiteral("relative."), size);
  for (const QString &size : absoluteFontSizes()) addSize(QStringLiteral("absolute."), size);
  addItem(QStringLiteral("format.baseFontSize"), QStringLiteral("Base Fontsize..."),
          [this] { m_commands.one(QStringLiteral("<BASEFONT size=\"3\">")); });

  // Ids are numbered from 1 in list order. The caption keeps the list's own text, while the face
  // attribute is lower-cased.
  const QStringList lists = fontLists();
  for (int i = 0; i < lists.size(); ++i)
    addWrap(QStringLiteral("format.font.list.%1").arg(i + 1), lists.at(i),
            QStringLiteral("<FONT face=\"") + lists.at(i).toLower() + QStringLiteral("\">"),
            QStringLiteral("</FONT>"));
  addItem(QStringLiteral("format.font.other"), QStringLiteral("Other Font..."),
          [this] { m_commands.otherFont(); });
  addItem(QStringLiteral("format.font.base"), QStringLiteral("Base Font..."),
          [this] { m_commands.baseFont(); });
  addItem(QStringLiteral("format.fontColor"), QStringLiteral("Fontcolor"),
          [this] { m_commands.fontColor(); });

  // From here on each key is recorded in m_shortcuts, so an action on the same key in a document
  // window's system menu is cleared when that window is activated.
  addWrap(QStringLiteral("format.bold"), QStringLiteral("Bold"), QStringLiteral("<B>"),
          QStringLiteral("</B>"), ctrl(Qt::Key_B));
  addWrap(QStringLiteral("format.italic"), QStringLiteral("Italic"), QStringLiteral("<I>"),
          QStringLiteral("</I>"), ctrl(Qt::Key_I));
  addWrap(QStringLiteral("format.underline"), QStringLiteral("Underline"), QStringLiteral("<U>"),
          QStringLiteral("</U>"), ctrl(Qt::Key_T));
  addWrap(QStringLiteral("format.strikethrough"), QStringLiteral("Strikethrough"), QStringLiteral("<S>"),
          QStringLiteral("</S>"), ctrl(Qt::Key_D));
  addWrap(QStringLiteral("format.left"), QStringLiteral("Left"), QStringLiteral("<DIV align=\"left\">"),
          QStringLiteral("</DIV>"), ctrl(Qt::Key_L));
  addWrap(QStringLiteral("format.center"), QStringLiteral("Center"), QStringLiteral("<DIV align=\"center\">"),
          QStringLiteral("</DIV>"), ctrl(Qt::Key_Q));
  addWrap(QStringLiteral("format.right"), QStringLiteral("Right"), QStringLiteral("<DIV align=\"right\">"),
          QStringLiteral("</DIV>"), ctrl(Qt::Key_R));
  addWrap(QStringLiteral("format.block"), QStringLiteral("Block"), QStringLiteral("<P align=\"justify\">"),
          QStringLiteral("</P>"), ctrl(Qt::Key_K));
  addWrap(QStringLiteral("format.indent"), QStringLiteral("Indent"), QStringLiteral("<UL>"),
          QStringLiteral("</UL>"), ctrl(Qt::Key_E));
  addWrap(QStringLiteral("format.superscript"), QStringLiteral("Superscript"), QStringLiteral("<SUP>"),
          QStringLiteral("</SUP>"));
  addWrap(QStringLiteral("format.subscript"), QStringLiteral("Subscript"), QStringLiteral("<SUB>"),
          QStringLiteral("</SUB>"));
  addWrap(QStringLiteral("format.blink"), QStringLiteral("Blink (NS)"), QStringLiteral("<BLINK>"),
          QStringLiteral("</BLINK>"));
  addWrap(QStringLiteral("format.marquee"), QStringLiteral("Marquee (IE)"), QStringLiteral("<MARQUEE>"),
          QStringLiteral("</MARQUEE>"));
}

void MarkupMenus::buildInsertMenu() {
  // The target and link items wrap the cursor between an attribute opening and its closing part.
  // For example, Target puts <A name=" before the cursor and "></A> after it, and the name goes
  // between the two.
  addItem(
      QStringLiteral("insert.externalLink"), QStringLiteral("External Link..."),
      [this] { m_commands.externalLink(); }, ctrl(Qt::Key_F3));
  addItem(
      QStringLiteral("insert.localLink"), QStringLiteral("Locale Link..."),
      [this] { m_commands.localLink(); }, ctrl(Qt::Key_F4));
  addItem(
      QStringLiteral("insert.ownHomepage"), QStringLiteral("Own Homepage"),
      [this] { m_commands.ownHomepage(); }, shift(Qt::Key_F4));
  addWrap(QStringLiteral("insert.emailLink"), QStringLiteral("Email Link"),
          QStringLiteral("<A href=\"mailto:"), QStringLiteral("\"></A>"), ctrl(Qt::Key_F5));
  addItem(
      QStringLiteral("insert.ownEmail"), QStringLiteral("Own Emal address"),
      [this] { m_commands.ownEmail(); }, shift(Qt::Key_F5));
  addWrap(QStringLiteral("insert.target"), QStringLiteral("Target"), QStringLiteral("<A name=\""),
          QStringLiteral("\"></A>"), ctrl(Qt::Key_F6));
  addWrap(QStringLiteral("insert.gotoTarget"), QStringLiteral("Goto Target"), QStringLiteral("<A href=\"#"),
          QStringLiteral("\"></A>"), shift(Qt::Key_F6));
  // Ctrl+Shift+F6 is built directly because the ctrl and shift helpers take only one modifier.
  addItem(
      QStringLiteral("insert.allTargets"), QStringLiteral("All Targets..."),
      [this] { m_commands.allTargets(); }, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F6));
  addItem(QStringLiteral("insert.footnotes"), QStringLiteral("Footnotes..."),
          [this] { m_commands.footnotes(); });
  addItem(
      QStringLiteral("insert.picture"), QStringLiteral("Picture..."), [this] { m_commands.picture(); },
      ctrl(Qt::Key_F8));
  addItem(QStringLiteral("insert.frames"), QStringLiteral("Frame..."), [this] { m_commands.frames(); });
  addItem(
      QStringLiteral("insert.horizontalRule"), QStringLiteral("Horizontale Rule"),
      [this] { m_commands.one(QStringLiteral("<HR>")); }, ctrl(Qt::Key_F9));
  addWrap(QStringLiteral("insert.comment"), QStringLiteral("Comment"), QStringLiteral("<!-- "),
          QStringLiteral(" -->"), ctrl(Qt::Key_F11));
  addItem(QStringLiteral("insert.specialCharacter"), QStringLiteral("Special Character..."),
          [this] { m_commands.specialCharacter(); });
  addItem(QStringLiteral("insert.filename"), QStringLiteral("Filename..."),
          [this] { m_commands.insertFilename(); });

  addWrap(QStringLiteral("insert.list.item"), QStringLiteral("Listitem <LI>"), QStringLiteral("<LI>"),
          QStringLiteral("</LI>"), ctrl(Qt::Key_W));
  // The list wrappers put CR LF after the opening tag and before the closing tag, so the list's
  // content sits on lines of its own.
  addWrap(QStringLiteral("insert.list.bullet"), QStringLiteral("Bullet List <UL>"),
          QStringLiteral("<UL>") + kCrLf, kCrLf + QStringLiteral("</UL>"));
  const struct {
    const char *caption;
    const char *type;
  } ordered[] = {{"Numeric List (1, 2, 3)", "1"},
                 {"Alphabetic List (A, B, C)", "A"},
                 {"Alphabetic List (a, b, c)", "a"},
                 {"Romeric List (I, II, III)", "I"},
                 {"Romeric List (i, ii, iii)", "i"}};
  // The pre-increment numbers the ids 1 to 5 in table order. For example, the "A" entry becomes
  // insert.list.ordered.2 with type="A".
  int number = 0;
  for (const auto &list : ordered)
    addWrap(
        QStringLiteral("insert.list.ordered.%1").arg(++number), QLatin1String(list.caption),
        QStringLiteral("<OL start=\"1\" type=\"") + QLatin1String(list.type) + QStringLiteral("\">") + kCrLf,
        kCrLf + QStringLiteral("</OL>"));
  // The opening part ends with <DT> and the closing part starts with <DD>, so whatever is wrapped
  // sits in the term's place.
  addWrap(QStringLiteral("insert.list.definition"), QStringLiteral("Definition List <DL>"),
          QStringLiteral("<DL>") + kCrLf + QStringLiteral("<DT>"),
          QStringLiteral("<DD>") + kCrLf + QStringLiteral("</DL>"));

  addItem(QStringLiteral("insert.metaTags"), QStringLiteral("Metatags..."),
          [this] { m_commands.metaTags(); });
  addItem(QStringLiteral("insert.styleSheet"), QStringLiteral("Style Sheet..."),
          [this] { m_commands.styleSheet(); });
  addItem(QStringLiteral("insert.script"), QStringLiteral("Script..."), [this] { m_commands.script(); });
  addItem(QStringLiteral("insert.defineScript"), QStringLiteral("Define Scriptlanguage..."),
          [this] { m_commands.defineScript(); });
  // Each event name becomes an attribute wrapper. A name onClick would give onClick=" before the
  // cursor and " after it, and the id uses the name as given.
  for (const QString &event : eventNames())
    addWrap(QStringLiteral("insert.event.") + event, event, event + QStringLiteral("=\""),
            QStringLiteral("\""));
  // Keys only: the editor's key table puts it on Ctrl+Space.
  addItem(QStringLiteral("insert.nonBreakingSpace"), QStringLiteral("Insert Space"),
          [this] { m_commands.one(QStringLiteral("&nbsp;")); });
  addItem(QStringLiteral("insert.javaApplet"), QStringLiteral("Java Applet..."),
          [this] { m_commands.javaApplet(); });
}

void MarkupMenus::showStyleProgramName() {
  // Runs each time the Format menu opens, so a changed program name shows the next time the menu
  // opens. An empty name brings back the default caption.
  const QString name = keys::StyleProgramName.read();
  m_styleProgram->setText(name.isEmpty() ? kStyleProgramCaption : name);
}

}  // namespace qv
