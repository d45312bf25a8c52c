/*
 * Fills the four markup tool bars of the frame's tool bar strip, Default, Text, List and Form,
 * with buttons that insert or wrap HTML through MarkupCommands. Each button is a QAction named by
 * its key, and its Command is kept in m_commandsByKey under "bar/key". The same key may therefore
 * stand on two bars: the Form bar's "List" is stored as "Form/List". A click first drains pending
 * events, then looks the Command up and runs it inside a Procedure named after the bar. The
 * Default bar's "Div" button also carries a drop-down menu of element pairs.
 */
#include "mainwindow/markuptoolbars.h"

#include <QCoreApplication>
#include <QMenu>
#include <QToolBar>
#include <QToolButton>

#include "core/errorreport.h"
#include "mainwindow/frmmain.h"
#include "mainwindow/markupcommands.h"
#include "mainwindow/toolbarstrip.h"

namespace qv {

namespace {
const QString kModule = QStringLiteral("frmMain");
const QString kDefault = QStringLiteral("Default");
const QString kText = QStringLiteral("Text");
const QString kList = QStringLiteral("List");
const QString kForm = QStringLiteral("Form");

// E.g. bar "Text" and key "Bold" give "Text/Bold".
QString commandKey(const QString &bar, const QString &key) { return bar + QLatin1Char('/') + key; }
}  // namespace

MarkupToolbars::MarkupToolbars(frmMain &frame, MarkupCommands &commands)
    : QObject(&commands), m_frame(frame), m_commands(commands) {
  fillDefault();
  fillText();
  fillList();
  fillForm();
}

// Searches the named bar's actions by object name; an unknown bar or key gives nullptr.
QAction *MarkupToolbars::button(const QString &bar, const QString &key) const {
  QToolBar *toolBar = m_frame.toolbarStrip()->bar(bar);
  if (!toolBar) return nullptr;
  for (QAction *action : toolBar->actions())
    if (action->objectName() == key) return action;
  return nullptr;
}

void MarkupToolbars::addButton(const QString &bar, const QString &key, const QString &label,
                               const QString &toolTip, const Command &command) {
  // The bar must already be in the strip, as the pointer is used without a check here and in
  // addGap.
  QToolBar *toolBar = m_frame.toolbarStrip()->bar(bar);
  QAction *action = toolBar->addAction(label);
  action->setObjectName(key);
  action->setToolTip(toolTip);
  m_commandsByKey.insert(commandKey(bar, key), command);
  // The lambda copies bar and key, not the Command, so a click runs whatever the map holds for
  // them at that moment.
  connect(action, &QAction::triggered, this, [this, bar, key] {
    // Whatever the click set going finishes before the command acts on the document.
    QCoreApplication::processEvents();
    buttonClick(bar, key);
  });
}

void MarkupToolbars::addGap(const QString &bar) { m_frame.toolbarStrip()->bar(bar)->addSeparator(); }

// A key with no Command, or an empty one, does nothing; otherwise the procedure's name is built
// from the bar, e.g. "tbText_ButtonClick".
void MarkupToolbars::buttonClick(const QString &bar, const QString &key) {
  const Command command = m_commandsByKey.value(commandKey(bar, key));
  if (!command) return;
  Procedure proc(kModule, QStringLiteral("tb") + bar + QStringLiteral("_ButtonClick"));
  proc.step(command);
}

// Used by the Form bar so that typing goes on in the editor after the insertion.
void MarkupToolbars::wrapThenFocus(const QString &open, const QString &close) {
  m_commands.wrap(open, close);
  m_commands.focusEditor();
}

void MarkupToolbars::fillDefault() {
  MarkupCommands *c = &m_commands;
  // The captured pointers are string literals, so they stay valid for every later click; they
  // become strings only when the button runs.
  const auto wrap = [c](const char *open, const char *close) {
    return [c, open, close] { c->wrap(QLatin1String(open), QLatin1String(close)); };
  };
  addButton(kDefault, QStringLiteral("LocalLink"), QStringLiteral("Link"),
            QStringLiteral("Insert locale Link (Ctrl+F4)"), [c] { c->localLink(); });
  addButton(kDefault, QStringLiteral("Email"), QStringLiteral("@"),
            QStringLiteral("Insert Email Link (Ctrl+F5)"), wrap("<A href=\"mailto:", "\"></A>"));
  addButton(kDefault, QStringLiteral("Target"), QStringLiteral("#"),
            QStringLiteral("Insert Target (Ctrl+F6)"), wrap("<A name=\"", "\"></A>"));
  addButton(kDefault, QStringLiteral("GotoTarget"), QStringLiteral("->#"),
            QStringLiteral("Goto Target (Shift+F6)"), wrap("<A href=\"#", "\"></A>"));
  addButton(kDefault, QStringLiteral("Space"), QStringLiteral("nbsp"),
            QStringLiteral("Insert Space (&nbsp;) (Ctrl+Space)"), [c] { c->one(QStringLiteral("&nbsp;")); });
  addButton(kDefault, QStringLiteral("HorRule"), QStringLiteral("HR"),
            QStringLiteral("Insert horizontale Rule (Ctrl+F9)"), [c] { c->one(QStringLiteral("<HR>")); });
  addButton(kDefault, QStringLiteral("Comment"), QStringLiteral("<!>"),
            QStringLiteral("Insert Comment (Ctrl+F11)"), wrap("<!-- ", " -->"));
  addButton(kDefault, QStringLiteral("Div"), QStringLiteral("<>"), QStringLiteral("Insert Tag"),
            wrap("<>", "</>"));
  addButton(kDefault, QStringLiteral("Br"), QStringLiteral("BR"), QStringLiteral("Linebreak (Ctrl+Enter)"),
            [c] { c->linebreak(); });

  // The menu is parented to the frame and kept in m_divMenu; divEntries() gives its texts, an
  // empty text standing for a separator.
  m_divMenu = new QMenu(&m_frame);
  m_divMenu->setObjectName(QStringLiteral("mnuDiv"));
  const QStringList entries = divEntries();
  for (int i = 0; i < entries.size(); ++i) {
    if (entries.at(i).isEmpty()) {
      m_divMenu->addSeparator();
      continue;
    }
    // The index passed is the position in the whole entry list, separators counted, so an entry
    // following a separator at position 3 is passed 4.
    const MarkupPair pair = divEntryPair(entries.at(i), i);
    QAction *entry = m_divMenu->addAction(entries.at(i));
    connect(entry, &QAction::triggered, this, [this, pair] {
      // Menu entries run under their own procedure name instead of going through buttonClick and
      // the command map.
      Procedure proc(kModule, QStringLiteral("tbDefault_ButtonMenuClick"));
      proc.step([&] { m_commands.wrap(pair); });
    });
  }
  QAction *div = button(kDefault, QStringLiteral("Div"));
  div->setMenu(m_divMenu);
  // With MenuButtonPopup the button's main part still runs its own "<>" wrap, while its arrow
  // opens the menu.
  if (auto *tool = qobject_cast<QToolButton *>(m_frame.toolbarStrip()->bar(kDefault)->widgetForAction(div)))
    tool->setPopupMode(QToolButton::MenuButtonPopup);
}

void MarkupToolbars::fillText() {
  MarkupCommands *c = &m_commands;
  // Each row gives key, label, tooltip and the opening and closing texts put around the selection.
  const struct {
    const char *key;
    const char *label;
    const char *toolTip;
    const char *open;
    const char *close;
  } wraps[] = {
      {"Bold", "B", "Bold (Ctrl+B)", "<B>", "</B>"},
      {"Intalic", "I", "Italic (Ctrl+I)", "<I>", "</I>"},
      {"Underline", "U", "Underline (Ctrl+T)", "<U>", "</U>"},
      {"Strike", "S", "Strikethrought (Ctrl+D)", "<S>", "</S>"},
      {"Left", "Left", "Left (Ctrl+L)", "<DIV align=\"left\">", "</DIV>"},
      {"Center", "Center", "Center (Ctrl+Q)", "<DIV align=\"center\">", "</DIV>"},
      {"Right", "Right", "Right (Ctrl+R)", "<DIV align=\"right\">", "</DIV>"},
      {"Block", "Block", "Block (Ctrl+K)", "<P align=\"justify\">", "</P>"},
      {"Big", "Big", "Bigger", "<BIG>", "</BIG>"},
      {"Small", "Small", "Smaller", "<SMALL>", "</SMALL>"},
      {"Superscript", "Sup", "Superscript", "<SUP>", "</SUP>"},
      {"Subscript", "Sub", "Subscript", "<SUB>", "</SUB>"},
      {"Paragraph", "P", "Paragraph", "<P>", "</P>"},
      {"Indend", "Indent", "Indent", "<UL>", "</UL>"},
      {"Pre", "Pre", "Preformatted", "<PRE>", "</PRE>"},
  };
  for (const auto &w : wraps) {
    // The texts are converted once here and copied into the command.
    const QString open = QLatin1String(w.open), close = QLatin1String(w.close);
    addButton(kText, QLatin1String(w.key), QLatin1String(w.label), QLatin1String(w.toolTip),
              [c, open, close] { c->wrap(open, close); });
  }
  addButton(kText, QStringLiteral("Font"), QStringLiteral("Font"), QStringLiteral("Font"),
            [c] { c->otherFont(); });
  addButton(kText, QStringLiteral("FontCol"), QStringLiteral("Color"), QStringLiteral("Fontcolor"),
            [c] { c->fontColor(); });
  // Adds H1 to H6, each with key and label "H1" and so on, tooltip "Header 1" and so on, and the
  // pair elementPair() gives for that element name.
  for (int level = 1; level <= 6; ++level) {
    const MarkupPair pair = elementPair(QStringLiteral("H%1").arg(level));
    addButton(kText, QStringLiteral("H%1").arg(level), QStringLiteral("H%1").arg(level),
              QStringLiteral("Header %1").arg(level), [c, pair] { c->wrap(pair); });
  }
}

void MarkupToolbars::fillList() {
  MarkupCommands *c = &m_commands;
  const QString crlf = QStringLiteral("\r\n");
  addButton(kList, QStringLiteral("Item"), QStringLiteral("LI"), QStringLiteral("Listitem (Ctrl+W)"),
            [c] { c->wrap(QStringLiteral("<LI>"), QStringLiteral("</LI>")); });
  addGap(kList);
  // Bullet puts CRLF after the opening tag and before the closing one, so the wrapped text stands
  // on lines of its own between them.
  addButton(kList, QStringLiteral("Bullet"), QStringLiteral("UL"), QStringLiteral("Bullet"),
            [c, crlf] { c->wrap(QStringLiteral("<UL>") + crlf, crlf + QStringLiteral("</UL>")); });
  const struct {
    const char *key;
    const char *label;
    const char *toolTip;
    const char *type;
  } ordered[] = {{"Type2", "1", "Numeric List", "1"},
                 {"Type3", "A", "Alphabetical List", "A"},
                 {"Type4", "a", "Alphabetical List", "a"},
                 {"Type5", "I", "Romeric List", "I"},
                 {"Type6", "i", "Romeric List", "i"}};
  for (const auto &o : ordered) {
    // E.g. Type3 opens with <OL start="1" type="A"> and a CRLF, and closes with a CRLF and </OL>.
    const QString open =
        QStringLiteral("<OL start=\"1\" type=\"") + QLatin1String(o.type) + QStringLiteral("\">") + crlf;
    addButton(kList, QLatin1String(o.key), QLatin1String(o.label), QLatin1String(o.toolTip),
              [c, open, crlf] { c->wrap(open, crlf + QStringLiteral("</OL>")); });
  }
}

void MarkupToolbars::fillForm() {
  const struct {
    const char *key;
    const char *label;
    const char *toolTip;
    const char *open;
    const char *close;  // nullptr: a single text
  } items[] = {
      {"Submit", "Submit", "Submit Button", "<INPUT type=\"submit\" name=\"", "\" value=\"\">"},
      {"Reset", "Reset", "Reset Button", "<INPUT type=\"reset\">", nullptr},
      {"Button", "Button", "Button", "<INPUT type=\"button\" value=\"", "\">"},
      {"Textbox", "Text", "Textbox", "<INPUT type=\"text\" name=\"",
       "\" value=\"\" size=\"\" maxlength=\"\">"},
      {"Passbox", "Pass", "Password Textbox", "<INPUT type=\"password\" name=\"",
       "\" value=\"\" size=\"\" maxlength=\"\">"},
      {"Browse", "File", "Browseform", "<INPUT type=\"file\" value=\"", "\">"},
      {"Editor", "Area", "Editor field", "<TEXTAREA name=\"\" cols=\"\" rows=\"\">", "</TEXTAREA>"},
      {"Option", "Radio", "Option Button", "<INPUT type=\"radio\" name=\"", "\" value=\"v\">"},
      {"Check", "Check", "CheckBox", "<INPUT type=\"checkbox\" name=\"", "\" value=\"v\">"},
      {"List", "Select", "ListBox", "<SELECT name=\"\" size=\"\">", "</SELECT>"},
  };
  for (const auto &item : items) {
    const QString open = QLatin1String(item.open);
    Command command;
    // A row with a closing text wraps the selection, and one without, such as Reset, inserts its
    // single text. Both then give the editor the focus, which of these four bars only the Form
    // bar's buttons do.
    if (item.close) {
      const QString close = QLatin1String(item.close);
      command = [this, open, close] { wrapThenFocus(open, close); };
    } else {
      command = [this, open] {
        m_commands.one(open);
        m_commands.focusEditor();
      };
    }
    addButton(kForm, QLatin1String(item.key), QLatin1String(item.label), QLatin1String(item.toolTip),
              command);
  }
}

}  // namespace qv
