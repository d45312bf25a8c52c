/*
 * Edits one htmText's properties, colours and font styles in a window-modal dialog. The
 * constructor copies the editor's values into widgets and into private colour and style arrays.
 * Picking a row of kRows runs selectItem and showItem to load that row's controls, while
 * takeStyle, chooseColor and the background check write only into the arrays. Nothing reaches the
 * editor until OK: apply then writes what differs and emits PropsChange when the snapshots taken
 * before and after differ.
 */
#include "document/editorpropsdialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFontComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "controls/xcdlg.h"
#include "document/htmtext.h"
#include "document/keybindingsdialog.h"

namespace qv {

namespace {

// One row of the colour list: its colour items and font-style item, -1 where it has none.
struct ItemRow {
  const char *name;
  // A -1 here disables the matching button or checks in showItem.
  int fore;
  int back;
  int style;
};

// A row's position here is its combo index and its m_item value. The names are translated at run
// time under the dialog's context, which must match the class name given.
const ItemRow kRows[] = {
    {QT_TRANSLATE_NOOP("qv::EditorPropsDialog", "Text"), clrText, clrTextBk, styText},
    {QT_TRANSLATE_NOOP("qv::EditorPropsDialog", "Numbers"), clrNumber, clrNumberBk, styNumber},
    {QT_TRANSLATE_NOOP("qv::EditorPropsDialog", "Keywords"), clrKeyword, clrKeywordBk, styKeyword},
    {QT_TRANSLATE_NOOP("qv::EditorPropsDialog", "Operators"), clrOperator, clrOperatorBk, styOperator},
    {QT_TRANSLATE_NOOP("qv::EditorPropsDialog", "Scope keywords"), clrScopeKeyword, clrScopeKeywordBk,
     styScopeKeyword},
    {QT_TRANSLATE_NOOP("qv::EditorPropsDialog", "Comments"), clrComment, clrCommentBk, styComment},
    {QT_TRANSLATE_NOOP("qv::EditorPropsDialog", "Strings"), clrString, clrStringBk, styString},
    {QT_TRANSLATE_NOOP("qv::EditorPropsDialog", "Text inside tags"), clrTagText, clrTagTextBk, styTagText},
    {QT_TRANSLATE_NOOP("qv::EditorPropsDialog", "Entities"), clrTagEntity, clrTagEntityBk, styTagEntity},
    {QT_TRANSLATE_NOOP("qv::EditorPropsDialog", "Tag element names"), clrTagElementName, clrTagElementNameBk,
     styTagElementName},
    {QT_TRANSLATE_NOOP("qv::EditorPropsDialog", "Tag attribute names"), clrTagAttributeName,
     clrTagAttributeNameBk, styTagAttributeName},
    {QT_TRANSLATE_NOOP("qv::EditorPropsDialog", "Line numbers"), clrLineNumber, clrLineNumberBk,
     styLineNumber},
    {QT_TRANSLATE_NOOP("qv::EditorPropsDialog", "Window"), -1, clrWindow, -1},
    {QT_TRANSLATE_NOOP("qv::EditorPropsDialog", "Left margin"), -1, clrLeftMargin, -1},
    {QT_TRANSLATE_NOOP("qv::EditorPropsDialog", "Bookmarks"), clrBookmark, clrBookmarkBk, -1},
    {QT_TRANSLATE_NOOP("qv::EditorPropsDialog", "Horizontal divider lines"), clrHDividerLines, -1, -1},
    {QT_TRANSLATE_NOOP("qv::EditorPropsDialog", "Vertical divider lines"), clrVDividerLines, -1, -1},
    {QT_TRANSLATE_NOOP("qv::EditorPropsDialog", "Highlighted line"), -1, clrHighlightedLine, -1},
};

QCheckBox *check(QWidget *parent, const QString &name, const QString &text, bool on) {
  auto *box = new QCheckBox(text, parent);
  box->setObjectName(name);
  box->setChecked(on);
  return box;
}

void paintButton(QPushButton *button, long colour) {
  // A background that takes the window colour shows with the button's own look; other values use
  // the editor's byte order, with red lowest.
  if (colour < 0) {
    button->setStyleSheet(QString());
    return;
  }
  const QColor c(int(colour & 0xff), int((colour >> 8) & 0xff), int((colour >> 16) & 0xff));
  button->setStyleSheet(QStringLiteral("background-color: %1").arg(c.name()));
}

}  // namespace

EditorPropsDialog *EditorPropsDialog::forEditor(htmText &editor) {
  auto *dialog = new EditorPropsDialog(editor);
  // Deleted when it closes, so the caller only has to show it.
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  return dialog;
}

QVariantList EditorPropsDialog::snapshot(const htmText &editor) {
  // Twelve properties, then every colour, then every font style; apply compares two of these lists
  // whole. Colours go in as qlonglong because QVariant has no constructor for long.
  QVariantList values{
      editor.Font(),           editor.TabSize(),           editor.ExpandTabs(),     editor.AutoIndentMode(),
      editor.LineNumbering(),  editor.DisplayLeftMargin(), editor.HScrollVisible(), editor.VScrollVisible(),
      editor.EnableDragDrop(), editor.EnableColumnSel(),   editor.UndoLimit(),      editor.ColorSyntax()};
  for (int item = 0; item < clrItemCount; ++item) values << qlonglong(editor.GetColor(item));
  for (int item = 0; item < styItemCount; ++item) values << editor.GetFontStyle(item);
  return values;
}

EditorPropsDialog::EditorPropsDialog(htmText &editor) : QDialog(&editor), m_editor(editor) {
  setObjectName(QStringLiteral("frmEditorProps"));
  setWindowTitle(tr("Editor Properties"));
  setWindowModality(Qt::WindowModal);
  // The dialog edits copies; the editor keeps its own colours and styles until apply.
  for (int item = 0; item < clrItemCount; ++item) m_colors[item] = editor.GetColor(item);
  for (int item = 0; item < styItemCount; ++item) m_styles[item] = editor.GetFontStyle(item);

  m_fontName = new QFontComboBox(this);
  m_fontName->setObjectName(QStringLiteral("cboFont"));
  m_fontName->setCurrentFont(editor.Font());
  m_fontSize = new QDoubleSpinBox(this);
  m_fontSize->setObjectName(QStringLiteral("spnFontSize"));
  m_fontSize->setRange(4, 96);
  m_fontSize->setDecimals(1);
  m_fontSize->setValue(editor.Font().pointSizeF());
  // Taken from the widgets after they were set, so they hold what the combo and spin box show,
  // which apply compares against.
  m_startFamily = m_fontName->currentFont().family();
  m_startSize = m_fontSize->value();
  m_tabWidth = new QSpinBox(this);
  m_tabWidth->setObjectName(QStringLiteral("spnTabWidth"));
  m_tabWidth->setRange(1, 32);
  m_tabWidth->setValue(editor.TabSize());
  m_undoLimit = new QSpinBox(this);
  m_undoLimit->setObjectName(QStringLiteral("spnUndoLimit"));
  m_undoLimit->setRange(-1, 100000);
  // The special text shows at the minimum, -1.
  m_undoLimit->setSpecialValueText(tr("No limit"));
  m_undoLimit->setValue(editor.UndoLimit());

  m_expandTabs =
      check(this, QStringLiteral("chkExpandTabs"), tr("Insert &spaces for tabs"), editor.ExpandTabs());
  m_autoIndent =
      check(this, QStringLiteral("chkAutoIndent"), tr("&Auto indent"), editor.AutoIndentMode() != 0);
  m_lineNumbers = check(this, QStringLiteral("chkLineNumbers"), tr("&Line numbers"), editor.LineNumbering());
  m_leftMargin = check(this, QStringLiteral("chkLeftMargin"), tr("Left &margin"), editor.DisplayLeftMargin());
  m_hScroll =
      check(this, QStringLiteral("chkHScroll"), tr("&Horizontal scroll bar"), editor.HScrollVisible());
  m_vScroll = check(this, QStringLiteral("chkVScroll"), tr("&Vertical scroll bar"), editor.VScrollVisible());
  m_dragDrop = check(this, QStringLiteral("chkDragDrop"), tr("&Drag and drop"), editor.EnableDragDrop());
  m_columnSel =
      check(this, QStringLiteral("chkColumnSel"), tr("&Column selection"), editor.EnableColumnSel());
  m_colorSyntax =
      check(this, QStringLiteral("chkColorSyntax"), tr("S&yntax colouring"), editor.ColorSyntax());

  auto *general = new QGroupBox(tr("General"), this);
  auto *form = new QFormLayout;
  auto *fontRow = new QHBoxLayout;
  fontRow->addWidget(m_fontName, 1);
  fontRow->addWidget(m_fontSize);
  auto *fontLabel = new QLabel(tr("&Font:"), this);
  fontLabel->setBuddy(m_fontName);
  form->addRow(fontLabel, fontRow);
  form->addRow(tr("&Tab width:"), m_tabWidth);
  form->addRow(tr("&Undo limit:"), m_undoLimit);
  auto *checks = new QGridLayout;
  const QList<QCheckBox *> boxes{m_expandTabs, m_autoIndent, m_lineNumbers, m_leftMargin, m_hScroll,
                                 m_vScroll,    m_dragDrop,   m_columnSel,   m_colorSyntax};
  // Two columns: box i goes to row i / 2, column i % 2, so the ninth box sits alone in row 4.
  for (int i = 0; i < boxes.size(); ++i) checks->addWidget(boxes[i], i / 2, i % 2);
  auto *generalLayout = new QVBoxLayout(general);
  generalLayout->addLayout(form);
  generalLayout->addLayout(checks);

  auto *colours = new QGroupBox(tr("Colours and font styles"), this);
  m_items = new QComboBox(colours);
  m_items->setObjectName(QStringLiteral("cboItem"));
  for (const ItemRow &row : kRows) m_items->addItem(tr(row.name));
  m_fore = new QPushButton(tr("&Foreground..."), colours);
  m_fore->setObjectName(QStringLiteral("cmdFore"));
  m_back = new QPushButton(tr("&Background..."), colours);
  m_back->setObjectName(QStringLiteral("cmdBack"));
  m_backWindow = check(colours, QStringLiteral("chkBackWindow"), tr("Background as &window"), false);
  m_bold = check(colours, QStringLiteral("chkBold"), tr("B&old"), false);
  m_italic = check(colours, QStringLiteral("chkItalic"), tr("&Italic"), false);
  m_underline = check(colours, QStringLiteral("chkUnderline"), tr("U&nderline"), false);
  auto *colourLayout = new QGridLayout(colours);
  colourLayout->addWidget(m_items, 0, 0, 1, 3);
  colourLayout->addWidget(m_fore, 1, 0);
  colourLayout->addWidget(m_back, 1, 1);
  colourLayout->addWidget(m_backWindow, 1, 2);
  colourLayout->addWidget(m_bold, 2, 0);
  colourLayout->addWidget(m_italic, 2, 1);
  colourLayout->addWidget(m_underline, 2, 2);

  auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  auto *keys = buttons->addButton(tr("&Keyboard..."), QDialogButtonBox::ActionRole);
  connect(keys, &QPushButton::clicked, this, [this] {
    // It lives on the stack and is destroyed when exec returns.
    KeyBindingsDialog dialog(this);
    dialog.exec();
  });
  auto *layout = new QVBoxLayout(this);
  layout->addWidget(general);
  layout->addWidget(colours);
  layout->addWidget(buttons);

  connect(m_items, qOverload<int>(&QComboBox::currentIndexChanged), this, &EditorPropsDialog::selectItem);
  connect(m_fore, &QPushButton::clicked, this, [this] { chooseColor(false); });
  connect(m_back, &QPushButton::clicked, this, [this] { chooseColor(true); });
  connect(m_backWindow, &QCheckBox::toggled, this, [this](bool on) {
    // Rows without a background, and the window row itself, have no window colour to take.
    const int back = kRows[m_item].back;
    if (back < 0 || back == clrWindow) return;
    // Checking stores -1; unchecking a -1 copies the window colour in, so the background looks the
    // same as before.
    if (on)
      m_colors[back] = -1;
    else if (m_colors[back] < 0)
      m_colors[back] = m_colors[clrWindow];
    paintButton(m_back, m_colors[back]);
  });
  for (QCheckBox *box : {m_bold, m_italic, m_underline})
    connect(box, &QCheckBox::toggled, this, &EditorPropsDialog::takeStyle);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  // apply runs only on acceptance, so Cancel leaves the editor untouched.
  connect(this, &QDialog::accepted, this, &EditorPropsDialog::apply);
  // Fills the item controls for the starting row before the dialog is shown.
  showItem();
}

void EditorPropsDialog::selectItem(int row) {
  // Ignores -1, which the combo reports when it has no current row.
  if (row < 0 || row >= int(std::size(kRows))) return;
  m_item = row;
  // Lets a caller select by row. When the signal came from the combo, it already shows the row, so
  // the index is not set again.
  if (m_items->currentIndex() != row) m_items->setCurrentIndex(row);
  showItem();
}

void EditorPropsDialog::showItem() {
  const ItemRow &row = kRows[m_item];
  m_fore->setEnabled(row.fore >= 0);
  m_back->setEnabled(row.back >= 0);
  m_backWindow->setEnabled(row.back >= 0 && row.back != clrWindow);
  // Without blocking, each setChecked would run takeStyle, which would overwrite the new row's
  // style from boxes that are only half updated.
  for (QCheckBox *box : {m_bold, m_italic, m_underline, m_backWindow}) box->blockSignals(true);
  m_backWindow->setChecked(row.back >= 0 && m_colors[row.back] < 0);
  // A row with no style item shows every box unchecked and disabled.
  const int style = row.style >= 0 ? m_styles[row.style] : 0;
  m_bold->setChecked(style & fontBold);
  m_italic->setChecked(style & fontItalic);
  m_underline->setChecked(style & fontUnderline);
  for (QCheckBox *box : {m_bold, m_italic, m_underline}) box->setEnabled(row.style >= 0);
  for (QCheckBox *box : {m_bold, m_italic, m_underline, m_backWindow}) box->blockSignals(false);
  paintButton(m_fore, row.fore >= 0 ? m_colors[row.fore] : -1);
  paintButton(m_back, row.back >= 0 ? m_colors[row.back] : -1);
}

void EditorPropsDialog::takeStyle() {
  const int item = kRows[m_item].style;
  if (item < 0) return;
  // Each checked box adds its bit, so bold and underline give fontBold | fontUnderline.
  m_styles[item] = (m_bold->isChecked() ? fontBold : 0) | (m_italic->isChecked() ? fontItalic : 0) |
                   (m_underline->isChecked() ? fontUnderline : 0);
}

void EditorPropsDialog::setItemColors(long foreground, long background) {
  const ItemRow &row = kRows[m_item];
  if (row.fore >= 0 && foreground >= 0) m_colors[row.fore] = foreground;
  // A foreground below 0 is ignored. A background of -1 is taken for any row but the window, which
  // needs a real colour.
  if (row.back >= 0 && (background >= 0 || row.back != clrWindow)) m_colors[row.back] = background;
  showItem();
}

void EditorPropsDialog::chooseColor(bool background) {
  const int item = background ? kRows[m_item].back : kRows[m_item].fore;
  if (item < 0) return;
  // A background that takes the window colour starts the picker at the window colour.
  const long start = m_colors[item] < 0 ? m_colors[clrWindow] : m_colors[item];
  const long chosen = DLG_Color(this, 0, start);
  // A negative result leaves the item as it was.
  if (chosen < 0) return;
  m_colors[item] = chosen;
  showItem();
}

void EditorPropsDialog::apply() {
  // Taken before any setter runs, so the comparison at the end sees every change.
  const QVariantList before = snapshot(m_editor);
  // A font missing on this machine shows as a stand-in; only a real choice replaces it.
  QFont font = m_editor.Font();
  // Only a family or size the user changed goes onto the editor's own font. Its other attributes
  // stay, and an untouched combo does not replace the stored family with the one it displays.
  if (m_fontName->currentFont().family() != m_startFamily) font.setFamily(m_fontName->currentFont().family());
  // The spin box never reaches 0 (its range is 4 to 96), so qFuzzyCompare, which fails near 0,
  // works here.
  if (!qFuzzyCompare(m_fontSize->value(), m_startSize)) font.setPointSizeF(m_fontSize->value());
  if (font != m_editor.Font()) m_editor.setFont(font);
  m_editor.setTabSize(m_tabWidth->value());
  m_editor.setExpandTabs(m_expandTabs->isChecked());
  // Written only when the box was toggled, so a nonzero mode other than 2 survives: mode 1 with
  // the box left checked stays 1.
  if (m_autoIndent->isChecked() != (m_editor.AutoIndentMode() != 0))
    m_editor.setAutoIndentMode(m_autoIndent->isChecked() ? 2 : 0);
  m_editor.setLineNumbering(m_lineNumbers->isChecked());
  m_editor.setDisplayLeftMargin(m_leftMargin->isChecked());
  m_editor.setHScrollVisible(m_hScroll->isChecked());
  m_editor.setVScrollVisible(m_vScroll->isChecked());
  m_editor.setEnableDragDrop(m_dragDrop->isChecked());
  m_editor.setEnableColumnSel(m_columnSel->isChecked());
  m_editor.setUndoLimit(m_undoLimit->value());
  m_editor.setColorSyntax(m_colorSyntax->isChecked());
  for (int item = 0; item < clrItemCount; ++item)
    if (m_colors[item] != m_editor.GetColor(item)) m_editor.SetColor(item, m_colors[item]);
  for (int item = 0; item < styItemCount; ++item)
    if (m_styles[item] != m_editor.GetFontStyle(item)) m_editor.SetFontStyle(item, m_styles[item]);
  // The editor's signal goes out only when a value really changed: OK with nothing touched emits
  // nothing, and neither does rewriting equal values.
  if (snapshot(m_editor) != before) emit m_editor.PropsChange();
}

}  // namespace qv
