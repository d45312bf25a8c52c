/*
 * Edits the table attributes the wizard keeps apart from its grid: a background picture with a
 * tile preview, four colours and an alignment. The caller loads a Values record through setValues,
 * runs the dialog and reads the fields back through values(). The dialog's widgets hold all of its
 * state. The preview is redrawn after setValues, after a browse and whenever the picture field
 * loses focus, so a typed path shows only once the user leaves the field.
 */
#include "markupdialogs/frmtabadv.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "controls/cdlgex.h"
#include "controls/xcdlg.h"
#include "core/errorreport.h"
#include "core/helpers.h"
#include "markupdialogs/dialogparts.h"

namespace qv {

namespace {
const QString kModule = QStringLiteral("frmTabAdv");
}

frmTabAdv::frmTabAdv(QWidget *parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frmTabAdv"));
  setWindowTitle(QStringLiteral("Tableoptions"));

  auto *backLabel = new QLabel(QStringLiteral("Backgroundpicture:"), this);
  m_background = new QLineEdit(this);
  m_background->setObjectName(QStringLiteral("txtBachground"));
  backLabel->setBuddy(m_background);
  QToolButton *browse = chooserButton(QStringLiteral("cmdBrowseBack"), QStringLiteral("Browse"), false, this);
  m_preview = new TilePreview(QStringLiteral("possible."), this);
  m_preview->setObjectName(QStringLiteral("picPreview"));
  m_preview->setFixedSize(113, 73);
  m_preview->setBackground(Qt::white);

  auto *colours = new QGroupBox(QStringLiteral("Colors"), this);
  auto *grid = new QGridLayout(colours);
  // The caption order matches Values::colours, so grid row i edits colours[i].
  const char *const captions[] = {"Background:", "Border:", "Light Border:", "Dark Border:"};
  for (int i = 0; i < 4; ++i) {
    auto *label = new QLabel(QLatin1String(captions[i]), colours);
    m_colours[i] = new ColourEdit(colours);
    m_colours[i]->setObjectName(QStringLiteral("txtColor%1").arg(i));
    label->setBuddy(m_colours[i]);
    QToolButton *button =
        chooserButton(QStringLiteral("cmdColor%1").arg(i),
                      i == 3 ? QStringLiteral("ChooseColor") : QStringLiteral("Choose Color"), true, colours);
    // i is captured by value, so each button opens the chooser for its own row.
    connect(button, &QToolButton::clicked, this, [this, i] { chooseColour(i); });
    grid->addWidget(label, i, 0);
    grid->addWidget(m_colours[i], i, 1);
    grid->addWidget(button, i, 2);
  }

  auto *alignLabel = new QLabel(QStringLiteral("Align:"), this);
  m_align = new QComboBox(this);
  m_align->setObjectName(QStringLiteral("cboAlign"));
  // The empty first entry stands for no alignment. values() hands back whichever text is selected,
  // including the empty one.
  m_align->addItems({QString(), QStringLiteral("left"), QStringLiteral("center"), QStringLiteral("right")});
  alignLabel->setBuddy(m_align);

  QDialogButtonBox *buttons = dialogButtons(this, Qt::Horizontal, 0);

  auto *pictureRow = new QHBoxLayout;
  pictureRow->addWidget(m_background, 1);
  pictureRow->addWidget(browse);
  auto *top = new QGridLayout;
  top->addWidget(backLabel, 0, 0, 1, 2);
  top->addLayout(pictureRow, 1, 0);
  top->addWidget(m_preview, 0, 1, 3, 1, Qt::AlignRight | Qt::AlignTop);
  auto *alignRow = new QHBoxLayout;
  alignRow->addWidget(alignLabel);
  alignRow->addWidget(m_align, 1);
  auto *layout = new QVBoxLayout(this);
  layout->addLayout(top);
  layout->addWidget(colours);
  layout->addLayout(alignRow);
  layout->addWidget(buttons);

  connect(browse, &QToolButton::clicked, this, &frmTabAdv::browse);
  m_background->installEventFilter(this);
  // Fixed at the size the finished layout asks for, so the dialog cannot be resized.
  setFixedSize(sizeHint());
}

bool frmTabAdv::eventFilter(QObject *watched, QEvent *event) {
  // The event is only observed: the base class still receives it, so the line edit handles the
  // focus loss as usual.
  if (watched == m_background && event->type() == QEvent::FocusOut) showPicture();
  return QDialog::eventFilter(watched, event);
}

void frmTabAdv::setValues(const Values &values) {
  m_background->setText(values.background);
  int index = 0;
  // The first entry that begins with the wizard's alignment; "" is the first entry.
  for (int i = 0; i < m_align->count(); ++i)
    if (m_align->itemText(i).startsWith(values.align, Qt::CaseInsensitive)) {
      index = i;
      break;
    }
  m_align->setCurrentIndex(index);
  for (int i = 0; i < 4; ++i) m_colours[i]->setText(values.colours[i]);
  // Redraws for the picture just loaded, since setText causes no focus-out for the filter to
  // catch.
  showPicture();
}

frmTabAdv::Values frmTabAdv::values() const {
  Values v;
  v.background = m_background->text();
  v.align = m_align->currentText();
  for (int i = 0; i < 4; ++i) v.colours[i] = m_colours[i]->text();
  return v;
}

void frmTabAdv::showPicture() {
  Procedure proc(kModule, QStringLiteral("showPicture"));
  // Blanks round the path are trimmed, so "  a.gif " and "a.gif" preview the same file.
  proc.step([&] { m_preview->setPicture(m_background->text().trimmed()); });
}

void frmTabAdv::browse() {
  Procedure proc(kModule, QStringLiteral("browse"));
  proc.step([&] {
    const QString chosen = chooseBackgroundPicture(this, m_background->text());
    // An empty result leaves both the field and the preview as they were.
    if (chosen.isEmpty()) return;
    m_background->setText(chosen);
    showPicture();
  });
}

void frmTabAdv::chooseColour(int row) {
  Procedure proc(kModule, QStringLiteral("chooseColour"));
  proc.step([&] {
    // The chooser starts on the colour the row's text converts to. A negative result keeps the
    // text; any other result replaces it with the chosen colour as hex text.
    const long chosen = DLG_Color(this, 0, colourValueOfText(m_colours[row]->text()));
    if (chosen >= 0) m_colours[row]->setText(RGB2Hex(chosen));
  });
}

}  // namespace qv
