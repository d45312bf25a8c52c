/*
 * Fills the Default, Text, List, Form and Table bars of the frame's toolbar strip with buttons
 * registered as frame commands, using ids of the form toolbar.<bar>.<key>. Fixed fragments come
 * from static FragmentButton tables and go to MarkupCommands either as a single text or as an open
 * and close pair. Other buttons call MarkupCommands' dialog commands. The Div button gets a
 * drop-down menu of ready-made pairs. The Table bar holds two spin boxes whose column and row
 * counts feed both the table wizard and the skeleton buttons.
 */
#include "mainwindow/insertion/markuptoolbars.h"

#include <QCoreApplication>
#include <QLabel>
#include <QMenu>
#include <QSpinBox>
#include <QToolBar>
#include <QToolButton>
#include <iterator>

#include "core/errorreport.h"
#include "mainwindow/commands/commandregistry.h"
#include "mainwindow/frame/frmmain.h"
#include "mainwindow/frame/toolbarstrip.h"
#include "mainwindow/insertion/markupcommands.h"
#include "markupdialogs/tablemarkup.h"

namespace qv {

namespace {
const QString kDefault = QStringLiteral("Default");
const QString kText = QStringLiteral("Text");
const QString kList = QStringLiteral("List");
const QString kForm = QStringLiteral("Form");
const QString kTable = QStringLiteral("Table");

// For example, bar "Text" and key "Bold" give toolbar.Text.Bold. button() and buttonClick()
// rebuild the same id to look the command up.
QString commandId(const QString &bar, const QString &key) {
  return QStringLiteral("toolbar.") + bar + QLatin1Char('.') + key;
}
}  // namespace

// A button that inserts a fixed fragment: a pair, or a single text when close is nullptr.
struct MarkupToolbars::FragmentButton {
  const char *key;
  const char *label;
  const char *toolTip;
  const char *open;
  // A null pointer marks a single-text button. An empty string is not null, so it would still give
  // a wrap with an empty closing part.
  const char *close;
};

// When focusAfter is true, the editor gets the focus after each insertion. Only fillForm passes
// true.
void MarkupToolbars::addFragmentButtons(const QString &bar, const FragmentButton *rows, int count,
                                        bool focusAfter) {
  for (int i = 0; i < count; ++i) {
    const FragmentButton &row = rows[i];
    // The table's strings are copied into QStrings once, here, and captured by value, so a click
    // does no conversion.
    const QString open = QLatin1String(row.open);
    const QString close = row.close ? QLatin1String(row.close) : QString();
    const bool single = row.close == nullptr;
    addButton(bar, QLatin1String(row.key), QLatin1String(row.label), QLatin1String(row.toolTip),
              [this, open, close, single, focusAfter] {
                if (single)
                  m_commands.one(open);
                else
                  m_commands.wrap(open, close);
                if (focusAfter) m_commands.focusEditor();
              });
  }
}

// The spin boxes that tableColumns, tableRows and setTableSize use are created in fillTable. Those
// methods must not be called before construction has finished.
MarkupToolbars::MarkupToolbars(frmMain &frame, MarkupCommands &commands)
    : QObject(&commands), m_frame(frame), m_commands(commands) {
  fillDefault();
  fillText();
  fillList();
  fillForm();
  fillTable();
}

QAction *MarkupToolbars::button(const QString &bar, const QString &key) const {
  return m_frame.commands()->action(commandId(bar, key));
}

void MarkupToolbars::addButton(const QString &bar, const QString &key, const QString &label,
                               const QString &toolTip, const std::function<void()> &command) {
  // Registers the command and adds it to the named bar in one call, with the tool tip shown on the
  // button.
  m_frame.commands()
      ->addToToolbar(m_frame.toolbarStrip()->bar(bar), bar, commandId(bar, key), label, command)
      .toolTip(toolTip)
      .procedure(QStringLiteral("buttonClick"))
      .queued();
}

void MarkupToolbars::addGap(const QString &bar) { m_frame.toolbarStrip()->bar(bar)->addSeparator(); }

void MarkupToolbars::buttonClick(const QString &bar, const QString &key) {
  // Runs a button's command by bar and key, through the registry, just as a click would.
  m_frame.commands()->trigger(commandId(bar, key));
}

void MarkupToolbars::fillDefault() {
  static const FragmentButton fixed[] = {
      {"Email", "@", "Insert Email Link (Ctrl+F5)", "<A href=\"mailto:", "\"></A>"},
      {"Target", "#", "Insert Target (Ctrl+F6)", "<A name=\"", "\"></A>"},
      {"GotoTarget", "->#", "Goto Target (Shift+F6)", "<A href=\"#", "\"></A>"},
      {"Space", "nbsp", "Insert Space (&nbsp;) (Ctrl+Space)", "&nbsp;", nullptr},
      {"HorRule", "HR", "Insert horizontale Rule (Ctrl+F9)", "<HR>", nullptr},
      {"Comment", "<!>", "Insert Comment (Ctrl+F11)", "<!-- ", " -->"},
      {"Div", "<>", "Insert Tag", "<>", "</>"},
  };
  addButton(kDefault, QStringLiteral("Body"), QStringLiteral("Body"), QStringLiteral("Document Body"),
            [this] { m_commands.documentBody(); });
  addButton(kDefault, QStringLiteral("InsertImage"), QStringLiteral("Picture"),
            QStringLiteral("Insert Picture (Ctrl+F8)"), [this] { m_commands.picture(); });
  addButton(kDefault, QStringLiteral("ExternLink"), QStringLiteral("URL"),
            QStringLiteral("Insert external Link (Ctrl+F3)"), [this] { m_commands.externalLink(); });
  addButton(kDefault, QStringLiteral("LocalLink"), QStringLiteral("Link"),
            QStringLiteral("Insert locale Link (Ctrl+F4)"), [this] { m_commands.localLink(); });
  addFragmentButtons(kDefault, fixed, int(std::size(fixed)), false);
  addButton(kDefault, QStringLiteral("Br"), QStringLiteral("BR"), QStringLiteral("Linebreak (Ctrl+Enter)"),
            [this] { m_commands.linebreak(); });
  addButton(kDefault, QStringLiteral("SpecChar"), QStringLiteral("\u00e9"),
            QStringLiteral("Insert Special Character"), [this] { m_commands.specialCharacter(); });

  // The menu is parented to the frame, so its lifetime follows the frame and not this object.
  m_divMenu = new QMenu(&m_frame);
  m_divMenu->setObjectName(QStringLiteral("mnuDiv"));
  const QStringList entries = divEntries();
  for (int i = 0; i < entries.size(); ++i) {
    // An empty entry marks a separator. The index i still counts it, so ids and divEntryPair see
    // positions in the full list; an entry right after a separator at index 2 gets the id Div.3.
    if (entries.at(i).isEmpty()) {
      m_divMenu->addSeparator();
      continue;
    }
    const MarkupPair pair = divEntryPair(entries.at(i), i);
    m_frame.commands()
        ->addToMenu(m_divMenu, QStringLiteral("dropdown:Div"),
                    QStringLiteral("toolbar.Default.Div.%1").arg(i), entries.at(i),
                    [this, pair] { m_commands.wrap(pair); })
        .procedure(QStringLiteral("fillDefault"));
  }
  // The Div command already exists because the fixed table above registered it. In MenuButtonPopup
  // mode a click on the button runs its <> pair, and the arrow opens the menu.
  QAction *div = button(kDefault, QStringLiteral("Div"));
  div->setMenu(m_divMenu);
  if (auto *tool = qobject_cast<QToolButton *>(m_frame.toolbarStrip()->bar(kDefault)->widgetForAction(div)))
    tool->setPopupMode(QToolButton::MenuButtonPopup);
}

void MarkupToolbars::fillText() {
  // This short alias is captured by value in the button lambdas below.
  MarkupCommands *c = &m_commands;
  static const FragmentButton wraps[] = {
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
  addFragmentButtons(kText, wraps, int(std::size(wraps)), false);
  addButton(kText, QStringLiteral("Font"), QStringLiteral("Font"), QStringLiteral("Font"),
            [c] { c->otherFont(); });
  addButton(kText, QStringLiteral("FontCol"), QStringLiteral("Color"), QStringLiteral("Fontcolor"),
            [c] { c->fontColor(); });
  // The header pairs are built once here. For example, level 2 gives the key and label H2 and the
  // tool tip "Header 2".
  for (int level = 1; level <= 6; ++level) {
    const MarkupPair pair = elementPair(QStringLiteral("H%1").arg(level));
    addButton(kText, QStringLiteral("H%1").arg(level), QStringLiteral("H%1").arg(level),
              QStringLiteral("Header %1").arg(level), [c, pair] { c->wrap(pair); });
  }
}

void MarkupToolbars::fillList() {
  static const FragmentButton item[] = {{"Item", "LI", "Listitem (Ctrl+W)", "<LI>", "</LI>"}};
  static const FragmentButton lists[] = {
      {"Bullet", "UL", "Bullet", "<UL>\r\n", "\r\n</UL>"},
      {"Type2", "1", "Numeric List", "<OL start=\"1\" type=\"1\">\r\n", "\r\n</OL>"},
      {"Type3", "A", "Alphabetical List", "<OL start=\"1\" type=\"A\">\r\n", "\r\n</OL>"},
      {"Type4", "a", "Alphabetical List", "<OL start=\"1\" type=\"a\">\r\n", "\r\n</OL>"},
      {"Type5", "I", "Romeric List", "<OL start=\"1\" type=\"I\">\r\n", "\r\n</OL>"},
      {"Type6", "i", "Romeric List", "<OL start=\"1\" type=\"i\">\r\n", "\r\n</OL>"},
  };
  // The list item button sits alone in front of a separator, and the six list wrappers follow it.
  addFragmentButtons(kList, item, 1, false);
  addGap(kList);
  addFragmentButtons(kList, lists, int(std::size(lists)), false);
}

void MarkupToolbars::fillForm() {
  // After a form element the editor has the focus, ready for the element's name.
  static const FragmentButton items[] = {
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
  // Passing true makes every form button give the focus back to the editor after it inserts.
  addFragmentButtons(kForm, items, int(std::size(items)), true);
}

// These read the spin boxes created in fillTable, whose range is 2 to 100.
int MarkupToolbars::tableColumns() const { return m_tableColumns->value(); }
int MarkupToolbars::tableRows() const { return m_tableRows->value(); }

void MarkupToolbars::setTableSize(int columns, int rows) {
  // QSpinBox clamps a value outside its 2 to 100 range; for example, a wizard result of 150
  // columns shows as 100.
  m_tableColumns->setValue(columns);
  m_tableRows->setValue(rows);
}

void MarkupToolbars::fillTable() {
  QToolBar *bar = m_frame.toolbarStrip()->bar(kTable);
  addButton(kTable, QStringLiteral("Wizard"), QStringLiteral("Wizard"), QStringLiteral("Tablewizard"),
            [this] { m_commands.tableWizard(); });
  addGap(kTable);
  // Adds a label and a spin box to the Table bar. The box has a range of 2 to 100 and starts at 2,
  // and the label is tied to it as its buddy.
  const auto spin = [&](const char *name, const char *caption) {
    auto *label = new QLabel(QLatin1String(caption), bar);
    auto *box = new QSpinBox(bar);
    box->setObjectName(QLatin1String(name));
    box->setRange(2, 100);
    box->setValue(2);
    label->setBuddy(box);
    bar->addWidget(label);
    bar->addWidget(box);
    return box;
  };
  m_tableColumns = spin("spnTabCol", "Columns:");
  m_tableRows = spin("spnTabRow", "Rows:");
  // The option is read when a button is clicked, not when the bar is built, so a later change of
  // the lower-case setting applies to the next insertion.
  const auto lower = [this] { return m_frame.lowerCaseTags(); };
  // The names follow the lower-case option already; the insertion lowers them again, which
  // changes nothing.
  addButton(kTable, QStringLiteral("Insert"), QStringLiteral("Insert"), QStringLiteral("Insert"),
            [this, lower] { wrapPair(tableSkeleton(tableColumns(), tableRows(), lower())); });
  addGap(kTable);
  // The row and header skeletons depend only on the column count; the row count matters just for
  // the full table.
  addButton(kTable, QStringLiteral("InsertRow"), QStringLiteral("Row"), QStringLiteral("Insert Row"),
            [this, lower] { wrapPair(tableRowSkeleton(tableColumns(), lower())); });
  addButton(kTable, QStringLiteral("Header"), QStringLiteral("Header"), QStringLiteral("Header"),
            [this, lower] { wrapPair(tableHeaderSkeleton(tableColumns(), lower())); });
  addButton(kTable, QStringLiteral("Gridcolor"), QStringLiteral("Gridcolor"), QStringLiteral("Gridcolor"),
            [this] { m_commands.one(tableColorAttributes()); });
}

// Sends a skeleton's opening and closing parts to the insertion commands as a wrap pair.
void MarkupToolbars::wrapPair(const MarkupPair &pair) { m_commands.wrap(pair.open, pair.close); }

}  // namespace qv
