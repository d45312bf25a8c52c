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
#include "mainwindow/frame/frmmain.h"
#include "mainwindow/frame/mainmenus.h"
#include "mainwindow/insertion/markupcommands.h"

namespace qv {

namespace {
const QString kModule = QStringLiteral("frmMain");
const QString kCrLf = QStringLiteral("\r\n");
const QString kStyleProgramCaption = QStringLiteral("Ext. Style Sheets Wizard");

QKeySequence ctrl(Qt::Key key) { return QKeySequence(Qt::CTRL | key); }
QKeySequence shift(Qt::Key key) { return QKeySequence(Qt::SHIFT | key); }
}  // namespace

MarkupMenus::MarkupMenus(frmMain &frame, MarkupCommands &commands)
    : QObject(&commands), m_frame(frame), m_commands(commands) {
  m_insert = new QMenu(QStringLiteral("&Insert"), &m_frame);
  m_insert->setObjectName(QStringLiteral("mnuInsert"));
  m_format = new QMenu(QStringLiteral("F&ormat"), &m_frame);
  m_format->setObjectName(QStringLiteral("mnuFormat"));
  QAction *before = m_frame.menus()->windowMenu()->menuAction();
  m_frame.menuBar()->insertMenu(before, m_insert);
  m_frame.menuBar()->insertMenu(before, m_format);
  buildFormatMenu();
  buildInsertMenu();
  connect(m_format, &QMenu::aboutToShow, this, &MarkupMenus::prepareFormatMenu);
  connect(m_insert, &QMenu::aboutToShow, this, &MarkupMenus::prepareInsertMenu);
  connect(m_format, &QMenu::aboutToHide, this, [this] { enableItems(m_format, true); });
  connect(m_insert, &QMenu::aboutToHide, this, [this] { enableItems(m_insert, true); });
  qApp->installEventFilter(this);
  // A document window's system menu closes it with Ctrl+W on this platform, which is the
  // list item's key here.
  connect(m_frame.mdiArea(), &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow *window) {
    if (!window || !window->systemMenu()) return;
    for (QAction *a : window->systemMenu()->actions())
      if (!a->shortcut().isEmpty() && m_shortcuts.contains(a->shortcut()[0].toCombined()))
        a->setShortcut(QKeySequence());
  });
}

bool MarkupMenus::eventFilter(QObject *watched, QEvent *event) {
  if (event->type() != QEvent::ShortcutOverride || !watched->isWidgetType()) return false;
  const auto *key = static_cast<QKeyEvent *>(event);
  if (!m_shortcuts.contains(key->keyCombination().toCombined())) return false;
  // Only keys typed into this frame's own windows; left unaccepted, the key goes to the
  // frame's shortcut instead of the widget that has the focus.
  return static_cast<QWidget *>(watched)->window() == &m_frame;
}

QAction *MarkupMenus::addItem(QMenu *menu, const QString &caption, const std::function<void()> &command,
                              const QKeySequence &shortcut) {
  QAction *item = menu->addAction(caption);
  if (!shortcut.isEmpty()) {
    item->setShortcut(shortcut);
    m_shortcuts.insert(shortcut[0].toCombined());
  }
  connect(item, &QAction::triggered, this, [this, command] {
    if (m_frame.documentWindows().isEmpty()) return;
    Procedure proc(kModule, QStringLiteral("addItem"));
    proc.step(command);
  });
  return item;
}

void MarkupMenus::addWrap(QMenu *menu, const QString &caption, const QString &open, const QString &close,
                          const QKeySequence &shortcut) {
  addItem(
      menu, caption, [this, open, close] { m_commands.wrap(open, close); }, shortcut);
}

void MarkupMenus::buildFormatMenu() {
  QMenu *f = m_format;
  addItem(f, QStringLiteral("Document &Body..."), [this] { m_commands.documentBody(); });
  m_styleProgram = f->addAction(kStyleProgramCaption);
  m_styleProgram->setObjectName(QStringLiteral("mnuFormatStyleProgram"));
  connect(m_styleProgram, &QAction::triggered, this, [this] {
    Procedure proc(kModule, QStringLiteral("buildFormatMenu"));
    proc.step([&] { m_commands.runStyleProgram(); });
  });
  f->addSeparator();

  QMenu *header = f->addMenu(QStringLiteral("Header"));
  header->setObjectName(QStringLiteral("mnuFormatHeader"));
  for (int level = 1; level <= 6; ++level) {
    const MarkupPair pair = elementPair(QStringLiteral("H%1").arg(level));
    addWrap(header, QStringLiteral("&%1. Order").arg(level), pair.open, pair.close);
  }
  QMenu *styles = f->addMenu(QStringLiteral("Textstyle"));
  styles->setObjectName(QStringLiteral("mnuFormatTextstyle"));
  int count = 0;
  const TextStyle *style = textStyles(&count);
  for (int i = 0; i < count; ++i) {
    const MarkupPair pair = elementPair(QLatin1String(style[i].element));
    addWrap(styles, QLatin1String(style[i].caption), pair.open, pair.close);
  }
  f->addSeparator();
  addWrap(f, QStringLiteral("Paragraph"), QStringLiteral("<P>"), QStringLiteral("</P>"));
  addItem(f, QStringLiteral("Linebreak"), [this] { m_commands.linebreak(); });
  addWrap(f, QStringLiteral("No Linebreak"), QStringLiteral("<NOBR>"), QStringLiteral("</NOBR>"));
  addWrap(f, QStringLiteral("Preformatted Text"), QStringLiteral("<PRE>"), QStringLiteral("</PRE>"));
  f->addSeparator();

  QMenu *sizes = f->addMenu(QStringLiteral("Fontsize"));
  sizes->setObjectName(QStringLiteral("mnuFormatFontsize"));
  const auto addSize = [&](const QString &size) {
    addWrap(sizes, size, QStringLiteral("<FONT size=\"") + size + QStringLiteral("\">"),
            QStringLiteral("</FONT>"));
  };
  for (const QString &size : relativeFontSizes()) addSize(size);
  sizes->addSeparator();
  for (const QString &size : absoluteFontSizes()) addSize(size);
  sizes->addSeparator();
  addItem(sizes, QStringLiteral("Base Fontsize..."),
          [this] { m_commands.one(QStringLiteral("<BASEFONT size=\"3\">")); });

  QMenu *fonts = f->addMenu(QStringLiteral("Font"));
  fonts->setObjectName(QStringLiteral("mnuFormatFont"));
  for (const QString &list : fontLists())
    addWrap(fonts, list, QStringLiteral("<FONT face=\"") + list.toLower() + QStringLiteral("\">"),
            QStringLiteral("</FONT>"));
  fonts->addSeparator();
  addItem(fonts, QStringLiteral("Other Font..."), [this] { m_commands.otherFont(); });
  fonts->addSeparator();
  addItem(fonts, QStringLiteral("Base Font..."), [this] { m_commands.baseFont(); });
  addItem(f, QStringLiteral("Fontcolor"), [this] { m_commands.fontColor(); });
  f->addSeparator();

  addWrap(f, QStringLiteral("Bold"), QStringLiteral("<B>"), QStringLiteral("</B>"), ctrl(Qt::Key_B));
  addWrap(f, QStringLiteral("Italic"), QStringLiteral("<I>"), QStringLiteral("</I>"), ctrl(Qt::Key_I));
  addWrap(f, QStringLiteral("Underline"), QStringLiteral("<U>"), QStringLiteral("</U>"), ctrl(Qt::Key_T));
  addWrap(f, QStringLiteral("Strikethrough"), QStringLiteral("<S>"), QStringLiteral("</S>"), ctrl(Qt::Key_D));
  f->addSeparator();
  addWrap(f, QStringLiteral("Left"), QStringLiteral("<DIV align=\"left\">"), QStringLiteral("</DIV>"),
          ctrl(Qt::Key_L));
  addWrap(f, QStringLiteral("Center"), QStringLiteral("<DIV align=\"center\">"), QStringLiteral("</DIV>"),
          ctrl(Qt::Key_Q));
  addWrap(f, QStringLiteral("Right"), QStringLiteral("<DIV align=\"right\">"), QStringLiteral("</DIV>"),
          ctrl(Qt::Key_R));
  addWrap(f, QStringLiteral("Block"), QStringLiteral("<P align=\"justify\">"), QStringLiteral("</P>"),
          ctrl(Qt::Key_K));
  addWrap(f, QStringLiteral("Indent"), QStringLiteral("<UL>"), QStringLiteral("</UL>"), ctrl(Qt::Key_E));
  f->addSeparator();
  addWrap(f, QStringLiteral("Superscript"), QStringLiteral("<SUP>"), QStringLiteral("</SUP>"));
  addWrap(f, QStringLiteral("Subscript"), QStringLiteral("<SUB>"), QStringLiteral("</SUB>"));
  addWrap(f, QStringLiteral("Blink (NS)"), QStringLiteral("<BLINK>"), QStringLiteral("</BLINK>"));
  addWrap(f, QStringLiteral("Marquee (IE)"), QStringLiteral("<MARQUEE>"), QStringLiteral("</MARQUEE>"));
}

void MarkupMenus::buildInsertMenu() {
  QMenu *m = m_insert;
  addItem(
      m, QStringLiteral("External Link..."), [this] { m_commands.externalLink(); }, ctrl(Qt::Key_F3));
  addItem(
      m, QStringLiteral("Locale Link..."), [this] { m_commands.localLink(); }, ctrl(Qt::Key_F4));
  addItem(
      m, QStringLiteral("Own Homepage"), [this] { m_commands.ownHomepage(); }, shift(Qt::Key_F4));
  addWrap(m, QStringLiteral("Email Link"), QStringLiteral("<A href=\"mailto:"), QStringLiteral("\"></A>"),
          ctrl(Qt::Key_F5));
  addItem(
      m, QStringLiteral("Own Emal address"), [this] { m_commands.ownEmail(); }, shift(Qt::Key_F5));
  addWrap(m, QStringLiteral("Target"), QStringLiteral("<A name=\""), QStringLiteral("\"></A>"),
          ctrl(Qt::Key_F6));
  addWrap(m, QStringLiteral("Goto Target"), QStringLiteral("<A href=\"#"), QStringLiteral("\"></A>"),
          shift(Qt::Key_F6));
  addItem(
      m, QStringLiteral("All Targets..."), [this] { m_commands.allTargets(); },
      QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F6));
  m->addSeparator();
  addItem(m, QStringLiteral("Footnotes..."), [this] { m_commands.footnotes(); });
  addItem(
      m, QStringLiteral("Picture..."), [this] { m_commands.picture(); }, ctrl(Qt::Key_F8));
  addItem(m, QStringLiteral("Frame..."), [this] { m_commands.frames(); });
  addItem(
      m, QStringLiteral("Horizontale Rule"), [this] { m_commands.one(QStringLiteral("<HR>")); },
      ctrl(Qt::Key_F9));
  addWrap(m, QStringLiteral("Comment"), QStringLiteral("<!-- "), QStringLiteral(" -->"), ctrl(Qt::Key_F11));
  addItem(m, QStringLiteral("Special Character..."), [this] { m_commands.specialCharacter(); });
  addItem(m, QStringLiteral("Filename..."), [this] { m_commands.insertFilename(); });
  m->addSeparator();

  QMenu *lists = m->addMenu(QStringLiteral("List"));
  lists->setObjectName(QStringLiteral("mnuInsertList"));
  addWrap(lists, QStringLiteral("Listitem <LI>"), QStringLiteral("<LI>"), QStringLiteral("</LI>"),
          ctrl(Qt::Key_W));
  lists->addSeparator();
  addWrap(lists, QStringLiteral("Bullet List <UL>"), QStringLiteral("<UL>") + kCrLf,
          kCrLf + QStringLiteral("</UL>"));
  const struct {
    const char *caption;
    const char *type;
  } ordered[] = {{"Numeric List (1, 2, 3)", "1"},
                 {"Alphabetic List (A, B, C)", "A"},
                 {"Alphabetic List (a, b, c)", "a"},
                 {"Romeric List (I, II, III)", "I"},
                 {"Romeric List (i, ii, iii)", "i"}};
  for (const auto &list : ordered)
    addWrap(
        lists, QLatin1String(list.caption),
        QStringLiteral("<OL start=\"1\" type=\"") + QLatin1String(list.type) + QStringLiteral("\">") + kCrLf,
        kCrLf + QStringLiteral("</OL>"));
  lists->addSeparator();
  addWrap(lists, QStringLiteral("Definition List <DL>"),
          QStringLiteral("<DL>") + kCrLf + QStringLiteral("<DT>"),
          QStringLiteral("<DD>") + kCrLf + QStringLiteral("</DL>"));
  m->addSeparator();

  addItem(m, QStringLiteral("Metatags..."), [this] { m_commands.metaTags(); });
  addItem(m, QStringLiteral("Style Sheet..."), [this] { m_commands.styleSheet(); });
  addItem(m, QStringLiteral("Script..."), [this] { m_commands.script(); });
  addItem(m, QStringLiteral("Define Scriptlanguage..."), [this] { m_commands.defineScript(); });
  QMenu *events = m->addMenu(QStringLiteral("Events"));
  events->setObjectName(QStringLiteral("mnuInsertEvents"));
  for (const QString &event : eventNames())
    addWrap(events, event, event + QStringLiteral("=\""), QStringLiteral("\""));
  addItem(m, QStringLiteral("Java Applet..."), [this] { m_commands.javaApplet(); });
}

void MarkupMenus::enableItems(QMenu *menu, bool enabled) {
  for (QAction *item : menu->actions()) {
    if (item == m_styleProgram) continue;
    item->setEnabled(enabled);
    if (QMenu *sub = item->menu()) enableItems(sub, enabled);
  }
}

void MarkupMenus::prepareFormatMenu() {
  Procedure proc(kModule, QStringLiteral("prepareFormatMenu"));
  proc.step([&] { enableItems(m_format, !m_frame.documentWindows().isEmpty()); });
  proc.step([&] {
    const QString name = keys::StyleProgramName.read();
    m_styleProgram->setText(name.isEmpty() ? kStyleProgramCaption : name);
    m_styleProgram->setEnabled(!name.isEmpty());
  });
}

void MarkupMenus::prepareInsertMenu() {
  Procedure proc(kModule, QStringLiteral("prepareInsertMenu"));
  proc.step([&] { enableItems(m_insert, !m_frame.documentWindows().isEmpty()); });
}

}  // namespace qv
