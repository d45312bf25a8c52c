/*
 * Builds the shared pieces of the markup dialogs: two line edits that filter typed keys, a preview
 * that tiles a background picture over a colour, a chooser button, the OK, Cancel and Help row,
 * and helpers that turn colour text into a QColor or a packed number. ColourEdit::colour reads its
 * text through colourOfText. The free functions build a widget or a value on each call and keep
 * nothing between calls.
 */
#include "markupdialogs/dialogparts.h"

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QKeyEvent>
#include <QPainter>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>

#include "controls/cdlgex.h"
#include "controls/dialoghelp.h"
#include "controls/xcdlg.h"
#include "core/helpers.h"
#include "core/helptopics.h"
#include "html/picturesize.h"

namespace qv {

namespace {
// Keys that edit or move rather than type: they pass as the line edit knows them.
bool isTypedCharacter(const QKeyEvent *event) {
  // Shift stays allowed, so "#" and capitals count as typed; with Control, Alt or Meta the key
  // goes to QLineEdit as a shortcut. Backspace and the arrows give no printable text and pass the
  // same way.
  if (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return false;
  const QString text = event->text();
  return text.size() == 1 && text.at(0).isPrint();
}
}  // namespace

ColourEdit::ColourEdit(QWidget *parent) : QLineEdit(parent) {}

QColor ColourEdit::colour() const { return colourOfText(text()); }

void ColourEdit::keyPressEvent(QKeyEvent *event) {
  if (!isTypedCharacter(event)) {
    QLineEdit::keyPressEvent(event);
    return;
  }
  // The upper-cased character is inserted in place of the key, so "a" lands as "A".
  const QChar c = event->text().at(0).toUpper();
  const bool accepted =
      c == QLatin1Char('#') || c.isDigit() || (c >= QLatin1Char('A') && c <= QLatin1Char('F'));
  // Seven characters fit "#RRGGBB"; at that length a key counts only when it replaces a selection,
  // so "#FF00FF" takes no more typing.
  if (accepted && (text().size() < 7 || hasSelectedText())) insert(QString(c));
  // Accepting a dropped key too keeps it from going on to the dialog.
  event->accept();
}

NumberEdit::NumberEdit(bool percent, QWidget *parent) : QLineEdit(parent), m_percent(percent) {}

void NumberEdit::keyPressEvent(QKeyEvent *event) {
  if (!isTypedCharacter(event)) {
    QLineEdit::keyPressEvent(event);
    return;
  }
  const QChar c = event->text().at(0);
  // Unlike ColourEdit, the key itself goes to QLineEdit, and no length limit applies.
  if (c.isDigit() || (m_percent && c == QLatin1Char('%'))) QLineEdit::keyPressEvent(event);
  event->accept();
}

TilePreview::TilePreview(const QString &notice, QWidget *parent) : QWidget(parent), m_noticeText(notice) {
  setAutoFillBackground(false);
}

void TilePreview::setBackground(const QColor &colour) {
  m_background = colour;
  update();
}

void TilePreview::setPicture(const QString &path) {
  // Both are cleared first, so an earlier picture or notice never outlives a new path; an empty
  // path leaves the colour alone.
  m_picture = QImage();
  m_notice = false;
  if (!path.isEmpty()) {
    // The checks below stop at the first that fails: a name ending in "png" in any case is never
    // opened, a path that is no file is never sized, and any failure shows the notice.
    int width = 0;
    int height = 0;
    // PNG pictures were not shown as page backgrounds when this preview was designed; the
    // notice keeps the dialogs saying the same as their help.
    if (path.right(3).compare(QLatin1String("png"), Qt::CaseInsensitive) == 0 || !QFileInfo(path).isFile() ||
        !GetPictureSize(path, width, height) || !m_picture.load(path)) {
      m_picture = QImage();
      m_notice = true;
    }
  }
  update();
}

QSize TilePreview::tiles() const {
  if (m_picture.isNull()) return {};
  // Ceiling division counts a clipped last tile: a 100-pixel box with 30-pixel tiles gives (100 +
  // 29) / 30 = 4.
  const auto count = [](int box, int tile) { return (box + tile - 1) / tile; };
  return {count(width(), m_picture.width()), count(height(), m_picture.height())};
}

void TilePreview::paintEvent(QPaintEvent *) {
  QPainter p(this);
  // An invalid colour fills with the palette's Base colour.
  p.fillRect(rect(), m_background.isValid() ? m_background : palette().color(QPalette::Base));
  if (!m_picture.isNull()) {
    // Tiles step by the picture's size from the top left, and the painter clips those that
    // overrun; a non-null image has a positive size, so each step advances.
    for (int y = 0; y < height(); y += m_picture.height())
      for (int x = 0; x < width(); x += m_picture.width()) p.drawImage(x, y, m_picture);
  } else if (m_notice) {
    p.setPen(palette().color(QPalette::Text));
    p.drawText(rect().adjusted(4, 4, -4, -4), Qt::AlignLeft | Qt::AlignTop,
               QStringLiteral("No Preview\n") + m_noticeText);
  }
  // The frame is drawn last so no tile covers it; shrinking by one keeps its right and bottom
  // lines inside the widget.
  p.setPen(palette().color(QPalette::Mid));
  p.drawRect(rect().adjusted(0, 0, -1, -1));
}

QToolButton *chooserButton(const QString &objectName, const QString &toolTip, bool colour, QWidget *parent) {
  auto *button = new QToolButton(parent);
  button->setObjectName(objectName);
  button->setToolTip(toolTip);
  if (colour) {
    QPixmap swatch(16, 16);
    swatch.fill(Qt::transparent);
    QPainter p(&swatch);
    const QColor colours[] = {Qt::red, Qt::green, Qt::blue, Qt::yellow};
    // i % 2 picks the column and i / 2 the row: red top left, green top right, blue bottom left,
    // yellow bottom right.
    for (int i = 0; i < 4; ++i) p.fillRect((i % 2) * 8, (i / 2) * 8, 8, 8, colours[i]);
    button->setIcon(QIcon(swatch));
  } else {
    button->setIcon(QApplication::style()->standardIcon(QStyle::SP_DirOpenIcon));
  }
  return button;
}

QDialogButtonBox *dialogButtons(QDialog *dialog, Qt::Orientation orientation, int helpTopic,
                                const std::function<void()> &onOk) {
  auto *buttons = new QDialogButtonBox(orientation, dialog);
  QPushButton *ok = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
  ok->setObjectName(QStringLiteral("cmdOK"));
  ok->setDefault(true);
  buttons->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole)
      ->setObjectName(QStringLiteral("cmdCancel"));
  UseDialogHelp(dialog, helpTopic);
  if (helpTopic != 0) {
    QPushButton *help = buttons->addButton(QStringLiteral("&Help"), QDialogButtonBox::HelpRole);
    help->setObjectName(QStringLiteral("cmdHelp"));
    QObject::connect(help, &QPushButton::clicked, dialog,
                     [dialog, helpTopic] { showHelpTopic(dialog, helpTopic); });
  }
  // With onOk, only OK's click is connected, to onOk, and accepted is not tied to accept, so the
  // dialog closes only if onOk closes it.
  if (onOk)
    QObject::connect(ok, &QPushButton::clicked, dialog, onOk);
  else
    QObject::connect(buttons, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
  QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
  return buttons;
}

QString chooseBackgroundPicture(QWidget *owner, const QString &current) {
  CdlgEx dialog;
  dialog.hOwner = owner;
  dialog.DialogTitle = QStringLiteral("Backpicture");
  dialog.OKText = QStringLiteral("Select");
  dialog.CancelText = QStringLiteral("Cancel");
  dialog.Filename = current;
  dialog.Filter = QStringLiteral(
      "Pictures (*.jpg;*.jpeg;*.png;*.gif;*.bmp;*.dib)|*.jpg;*.jpeg;*.png;*.gif;*.bmp;*.dib|All Files "
      "(*.*)|*.*");
  dialog.flags = ofn::HideReadOnly;
  dialog.ExtType = 1;
  dialog.ShowOpen();
  return dialog.Filename;
}

void showHelpTopic(QWidget *, int context) { ShowHelpTopic(context); }

QColor colourOfText(const QString &text) {
  const QString t = text.trimmed();
  if (t.isEmpty()) return {};
  // QColor reads names and "#" hex itself; text it cannot read, such as digits without "#", goes
  // to Hex2RGB.
  const QColor named(t);
  if (named.isValid()) return named;
  const RgbTriple rgb = Hex2RGB(t);
  return QColor(rgb.red, rgb.green, rgb.blue);
}

long colourValueOfText(const QString &text) {
  const QColor c = colourOfText(text);
  // Red takes the low byte, then green, then blue: pure red gives 255 and pure blue 65536 * 255 =
  // 16711680; no colour gives 0, the same as black.
  return c.isValid() ? c.red() + 256L * c.green() + 65536L * c.blue() : 0;
}

}  // namespace qv
