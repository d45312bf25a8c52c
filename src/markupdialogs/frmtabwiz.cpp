/*
 * Collects a table's size, attributes and cell texts and inserts the finished markup into the
 * active document. The column and row spin boxes shape the grid, which keeps row 0 as a shaded
 * header row above the body rows. The advanced options live in member strings that advanced()
 * trades with a frmTabAdv dialog. OK runs build(), which gathers the fields and every cell into a
 * TableLayout, has buildTable turn it into text, inserts that text and accepts. Cancel() turns
 * false once build has begun.
 */
#include "markupdialogs/frmtabwiz.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QSpinBox>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QToolTip>
#include <QVBoxLayout>

#include "core/errorreport.h"
#include "core/helptopics.h"
#include "core/paths.h"
#include "document/busypointer.h"
#include "document/documentinsertion.h"
#include "html/entities.h"
#include "markupdialogs/dialogparts.h"
#include "markupdialogs/fileinsertion.h"
#include "markupdialogs/frmtabadv.h"
#include "markupdialogs/tablemarkup.h"

namespace qv {

namespace {
const QString kModule = QStringLiteral("frmTabWiz");

// Return or Escape in a cell ends the cell's edit and keeps what was typed; neither may reach
// the dialog, where Return would press OK and build the table half typed and Escape would throw
// the whole grid away.
class CellDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;

 protected:
  // The edit box takes the cell's colours, so the header row still looks like one.
  QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                        const QModelIndex &index) const override {
    // Only cells that carry a background brush, which shadeHeader gives the header row, pass their
    // colours to the editor. Body cells keep the editor's own palette.
    QWidget *editor = QStyledItemDelegate::createEditor(parent, option, index);
    const QVariant back = index.data(Qt::BackgroundRole);
    if (editor && back.canConvert<QBrush>()) {
      QPalette palette = editor->palette();
      palette.setBrush(QPalette::Base, back.value<QBrush>());
      const QVariant fore = index.data(Qt::ForegroundRole);
      if (fore.canConvert<QBrush>()) palette.setBrush(QPalette::Text, fore.value<QBrush>());
      editor->setPalette(palette);
    }
    return editor;
  }

  bool eventFilter(QObject *editor, QEvent *event) override {
    if (event->type() == QEvent::KeyPress) {
      const int key = static_cast<QKeyEvent *>(event)->key();
      if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape) {
        auto *widget = static_cast<QWidget *>(editor);
        // The text is committed before the editor closes, so it lands in the cell. Returning true
        // keeps the key from ever reaching the dialog.
        emit commitData(widget);
        emit closeEditor(widget, QAbstractItemDelegate::NoHint);
        return true;
      }
    }
    return QStyledItemDelegate::eventFilter(editor, event);
  }
};

}  // namespace

frmTabWiz::frmTabWiz(DocumentInsertion &document, int columns, int rows)
    : QDialog(document.dialogOwner()), m_document(document) {
  setObjectName(QStringLiteral("frmTabWiz"));
  setWindowTitle(QStringLiteral("Tebale Wizard"));
  setWindowFlags(windowFlags() & ~Qt::WindowMinimizeButtonHint);

  const auto spin = [this](const char *name, int value) {
    auto *box = new QSpinBox(this);
    box->setObjectName(QLatin1String(name));
    box->setRange(1, 100);
    // Counts are clamped to 1..100, so a caller passing 0 starts with 1 and one passing 250 starts
    // with 100.
    box->setValue(qBound(1, value, 100));
    return box;
  };
  m_cols = spin("spnCols", columns);
  m_rows = spin("spnRows", rows);
  const auto number = [this](const char *name, bool percent) {
    auto *edit = new NumberEdit(percent, this);
    edit->setObjectName(QLatin1String(name));
    edit->setMaximumWidth(70);
    return edit;
  };
  m_width = number("txtWidth", true);
  m_height = number("txtHeight", true);
  m_spacing = number("txtSpacing", true);
  m_padding = number("txtPadding", true);
  m_border = number("txtBorder", false);

  auto *fields = new QGridLayout;
  const auto add = [&](const char *caption, QWidget *field, int row, int column) {
    auto *label = new QLabel(QLatin1String(caption), this);
    label->setBuddy(field);
    // Each caption and its field take two grid columns, so the pairs in column 2 land in grid
    // columns 4 and 5.
    fields->addWidget(label, row, column * 2);
    fields->addWidget(field, row, column * 2 + 1);
  };
  add("Columns:", m_cols, 0, 0);
  add("Rows:", m_rows, 1, 0);
  add("Width:", m_width, 0, 1);
  add("Hight:", m_height, 1, 1);
  add("Cellspacing:", m_spacing, 0, 2);
  add("Cellpadding:", m_padding, 1, 2);
  add("B&order:", m_border, 0, 3);

  // The callback makes OK run build() instead of just closing. build accepts the dialog itself
  // after inserting the table.
  QDialogButtonBox *buttons = dialogButtons(this, Qt::Vertical, topicTableWizard, [this] { build(); });
  QPushButton *advanced = buttons->addButton(QStringLiteral("Advanced..."), QDialogButtonBox::ActionRole);
  advanced->setObjectName(QStringLiteral("cmdAdvanced"));
  connect(advanced, &QPushButton::clicked, this, &frmTabWiz::advanced);

  m_grid = new QTableWidget(this);
  m_grid->setObjectName(QStringLiteral("grdTable"));
  m_grid->horizontalHeader()->hide();
  m_grid->verticalHeader()->hide();
  m_grid->setShowGrid(true);
  m_grid->setEditTriggers(QAbstractItemView::AllEditTriggers);
  m_grid->setItemDelegate(new CellDelegate(m_grid));

  auto *top = new QHBoxLayout;
  top->addLayout(fields);
  top->addStretch();
  top->addWidget(buttons);
  auto *layout = new QVBoxLayout(this);
  layout->addLayout(top);
  layout->addWidget(m_grid, 1);

  {
    // One repaint for the whole grid.
    m_grid->setUpdatesEnabled(false);
    // The grid is shaped before the spin boxes are connected, so these calls run once here and not
    // a second time through valueChanged.
    setColumns(m_cols->value());
    setRows(m_rows->value());
    m_grid->setUpdatesEnabled(true);
  }
  connect(m_cols, qOverload<int>(&QSpinBox::valueChanged), this, &frmTabWiz::setColumns);
  connect(m_rows, qOverload<int>(&QSpinBox::valueChanged), this, &frmTabWiz::setRows);
  setMinimumSize(505, 332);
  QWidget *owner = document.dialogOwner();
  // The dialog may grow to the available area of the owner's screen, or of its own screen when
  // there is no owner.
  if (QScreen *screen = owner ? owner->screen() : this->screen()) setMaximumSize(screen->availableSize());
  resize(560, 380);
  m_building = false;
}

void frmTabWiz::showEvent(QShowEvent *event) {
  QDialog::showEvent(event);
  // Focus and the current cell start on the first header cell, so the user can type into it at
  // once.
  m_grid->setFocus();
  m_grid->setCurrentCell(0, 0);
}

int frmTabWiz::columns() const { return m_cols->value(); }
int frmTabWiz::rows() const { return m_rows->value(); }

void frmTabWiz::shadeHeader(int column) {
  auto *item = m_grid->item(0, column);
  if (!item) {
    item = new QTableWidgetItem;
    m_grid->setItem(0, column, item);
  }
  // The header look comes from the tool-tip palette, for both the background and the text.
  item->setBackground(QToolTip::palette().color(QPalette::ToolTipBase));
  item->setForeground(QToolTip::palette().color(QPalette::ToolTipText));
}

void frmTabWiz::setColumns(int count) {
  const int before = m_grid->columnCount();
  m_grid->setColumnCount(count);
  // Only newly added columns are shaded. Existing columns keep their cells and texts, and
  // shrinking drops the columns past count.
  for (int c = before; c < count; ++c) shadeHeader(c);
}

void frmTabWiz::setRows(int count) {
  // Row 0 is the header, so 3 body rows give 4 grid rows. Every header cell is shaded again here,
  // which also covers the constructor, where the columns are set before row 0 exists.
  m_grid->setRowCount(count + 1);
  for (int c = 0; c < m_grid->columnCount(); ++c) shadeHeader(c);
}

void frmTabWiz::advanced() {
  Procedure proc(kModule, QStringLiteral("advanced"));
  proc.step([&] {
    // The options dialog lives on the stack for this call only. The wizard keeps the chosen
    // values, not the dialog.
    frmTabAdv options(this);
    frmTabAdv::Values values;
    values.background = m_background;
    values.align = m_align;
    for (int i = 0; i < 4; ++i) values.colours[i] = m_colours[i];
    options.setValues(values);
    // Anything but OK leaves the stored options unchanged.
    if (options.exec() != QDialog::Accepted) return;
    const frmTabAdv::Values chosen = options.values();
    m_background = chosen.background;
    m_align = chosen.align;
    for (int i = 0; i < 4; ++i) m_colours[i] = chosen.colours[i];
  });
}

void frmTabWiz::build() {
  Procedure proc(kModule, QStringLiteral("build"));
  // Cleared before any step runs.
  m_cancel = false;
  // The grid's open editor hands its text to the cell first.
  if (QWidget *editor = m_grid->focusWidget(); editor && editor != m_grid) m_grid->setFocus();
  TableLayout layout;
  proc.step([&] {
    BusyPointer busy;
    layout.lowerCase = m_document.lowerCaseTags();
    if (!m_background.trimmed().isEmpty())
      layout.backgroundAddress = fieldAddressFor(m_document, m_background);
    layout.align = m_align;
    layout.backColor = m_colours[0];
    layout.borderColor = m_colours[1];
    layout.lightBorderColor = m_colours[2];
    layout.darkBorderColor = m_colours[3];
    // The numeric fields go over as typed, empty ones included.
    layout.border = m_border->text();
    layout.padding = m_padding->text();
    layout.spacing = m_spacing->text();
    layout.width = m_width->text();
    layout.height = m_height->text();
    const bool convert = m_document.convertsSpecialCharacters();
    // Rows run from header row 0 downward, so cells[0] holds the header texts. A cell that was
    // never typed into has no item and gives an empty string.
    for (int r = 0; r < m_grid->rowCount(); ++r) {
      QStringList row;
      for (int c = 0; c < m_grid->columnCount(); ++c) {
        const QTableWidgetItem *item = m_grid->item(r, c);
        const QString text = item ? item->text() : QString();
        // With the document's conversion option on, every cell's special characters become
        // entities.
        row << (convert ? SC2HTM(text, true) : text);
      }
      layout.cells.push_back(row);
    }
  });
  // The names already follow the lower-case option; the insertion must not lower anything else.
  proc.step([&] { m_document.insertText(buildTable(layout), TagCase::AsGiven); });
  // Accept follows the insertion steps, so OK closes the wizard only after the table is in.
  accept();
}

}  // namespace qv
