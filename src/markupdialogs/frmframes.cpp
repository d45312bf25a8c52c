/*
 * Draws the nine frameset layouts as small pictures and offers them as an icon list. frames()
 * turns a layout number into rectangles through split(), and frameLayoutIcon() paints those
 * rectangles onto a transparent pixmap. The dialog's constructor makes one list item per layout
 * and stores the number in the item. layout() reads that number back after the dialog closes.
 */
#include "markupdialogs/frmframes.h"

#include <QDialogButtonBox>
#include <QListWidget>
#include <QPainter>
#include <QVBoxLayout>

#include "markupdialogs/dialogparts.h"

namespace qv {

namespace {
// Splits of a rectangle into parts, by percentages along one direction.
QList<QRectF> split(const QRectF &r, bool rows, std::initializer_list<double> parts) {
  // Each part is a fraction of the whole side. For example, rows with {0.3, 0.7} on a rectangle
  // 100 high give tops 0 and 30, with heights 30 and 70.
  QList<QRectF> out;
  double at = 0;
  for (double p : parts) {
    if (rows)
      out << QRectF(r.left(), r.top() + r.height() * at, r.width(), r.height() * p);
    else
      out << QRectF(r.left() + r.width() * at, r.top(), r.width() * p, r.height());
    // "at" is the fraction used so far, so each part starts where the one before it ended.
    at += p;
  }
  return out;
}

// Layouts 1 to 4 cut the page once, 5 to 8 cut one of the two parts again, and 9 makes three rows.
// Any other number gives no frames, which leaves its icon blank.
QList<QRectF> frames(int layout, const QRectF &r) {
  switch (layout) {
    case 1:
      return split(r, true, {0.3, 0.7});
    case 2:
      return split(r, true, {0.7, 0.3});
    case 3:
      return split(r, false, {0.3, 0.7});
    case 4:
      return split(r, false, {0.7, 0.3});
    case 5: {
      const QList<QRectF> c = split(r, false, {0.3, 0.7});
      // Case 5 makes a left column 30% wide and splits the right column into a 30% top and a 70%
      // bottom. The frames come out as left, top right, bottom right.
      return QList<QRectF>{c[0]} + split(c[1], true, {0.3, 0.7});
    }
    case 6: {
      const QList<QRectF> c = split(r, false, {0.3, 0.7});
      return split(c[0], true, {0.3, 0.7}) + QList<QRectF>{c[1]};
    }
    case 7: {
      const QList<QRectF> rows = split(r, true, {0.3, 0.7});
      return QList<QRectF>{rows[0]} + split(rows[1], false, {0.3, 0.7});
    }
    case 8: {
      const QList<QRectF> rows = split(r, true, {0.3, 0.7});
      return QList<QRectF>{rows[0]} + split(rows[1], false, {0.7, 0.3});
    }
    case 9:
      return split(r, true, {0.1, 0.8, 0.1});
    default:
      return {};
  }
}
}  // namespace

QIcon frameLayoutIcon(int layout) {
  QPixmap picture(56, 44);
  picture.fill(Qt::transparent);
  QPainter p(&picture);
  p.setRenderHint(QPainter::Antialiasing, false);
  const QRectF page(1, 1, 53, 41);
  const QColor fills[] = {QColor(0xdc, 0xe8, 0xf5), QColor(0xf5, 0xf0, 0xdc), QColor(0xe3, 0xf2, 0xe1)};
  int i = 0;
  for (const QRectF &f : frames(layout, page)) {
    // The fills cycle by frame index, so the three frames of layouts 5 to 9 get three different
    // colours. The outline is drawn one pixel smaller so its right and bottom edges fall inside
    // the frame.
    p.fillRect(f, fills[i++ % 3]);
    p.setPen(QColor(0x40, 0x40, 0x40));
    p.drawRect(f.adjusted(0, 0, -1, -1));
  }
  return QIcon(picture);
}

frmFrames::frmFrames(QWidget *owner) : QDialog(owner) {
  setObjectName(QStringLiteral("frmFrames"));
  setWindowTitle(QStringLiteral("Frames"));
  m_list = new QListWidget(this);
  m_list->setObjectName(QStringLiteral("lstFrames"));
  m_list->setViewMode(QListView::IconMode);
  m_list->setIconSize(QSize(56, 44));
  m_list->setGridSize(QSize(72, 60));
  m_list->setMovement(QListView::Static);
  m_list->setResizeMode(QListView::Adjust);
  for (int layout = 1; layout <= 9; ++layout) {
    auto *item = new QListWidgetItem(frameLayoutIcon(layout), QString(), m_list);
    // The layout number travels in UserRole, and layout() reads it back from there.
    item->setData(Qt::UserRole, layout);
    item->setToolTip(QStringLiteral("Layout %1").arg(layout));
  }
  m_list->setCurrentRow(0);
  // Leaves room for a 3 by 3 grid of 72 by 60 cells plus a margin.
  m_list->setMinimumSize(3 * 72 + 8, 3 * 60 + 8);
  connect(m_list, &QListWidget::itemDoubleClicked, this, &QDialog::accept);
  auto *layoutBox = new QVBoxLayout(this);
  layoutBox->addWidget(m_list);
  layoutBox->addWidget(dialogButtons(this, Qt::Horizontal, 0));
  setFixedSize(sizeHint());
}

int frmFrames::layout() const {
  const QListWidgetItem *item = m_list->currentItem();
  // With no current item the result is 1, as if the first picture had been chosen.
  return item ? item->data(Qt::UserRole).toInt() : 1;
}

}  // namespace qv
