/*
 * Draws the editor's ruler: a tick scale in one of four units and an inverting mark that follows
 * the pointer. The scale is computed by the free functions RulerUnitLength and RulerTicks. It is
 * painted once into m_canvas by redrawScale, which runs whenever the size, orientation, mode or a
 * colour changes. paintEvent only copies that image. MouseMoved draws the mark into the same
 * image, so a redraw of the scale also removes the mark.
 */
#include "controls/ctlruler.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPalette>
#include <array>
#include <cmath>

namespace qv {

// Gives a unit's length in twips. Pixel100 depends on the screen: at 96 dpi, with 15 twips per
// pixel, it is 1500 twips, which is one unit per hundred pixels. An unknown mode returns current,
// so an earlier unit stays in force.
int RulerUnitLength(int mode, double twipsPerPixel, int current) {
  switch (mode) {
    // 570 rather than 567: the scale has always been drawn with this rounder centimetre.
    case ctlRuler::Centimeter:
      return 570;
    case ctlRuler::Inch:
      return 1440;
    case ctlRuler::Pixel100:
      return static_cast<int>(std::lround(twipsPerPixel * 100.0));
    case ctlRuler::Twip1000:
      return 1000;
    default:
      return current;
  }
}

// Worked case: a ruler 100 px long and 20 px thick, in centimetres at 15 twips per pixel. That
// gives length 1500 and step 57. Groups start at tenths 1, 11 and 21, because 1500 exceeds 57, 627
// and 1197 but not 1767. This makes 30 ticks; labels 1, 2 and 3 fall at 38, 76 and 114 px. The
// last group is kept whole, so ticks past the end are left for the canvas to clip.
std::vector<RulerTick> RulerTicks(int lengthPx, int thicknessPx, int unitTwips, double twipsPerPixel) {
  std::vector<RulerTick> ticks;
  // No unit, scale or length gives an empty scale, which also keeps step positive.
  if (unitTwips <= 0 || twipsPerPixel <= 0 || lengthPx <= 0) return ticks;
  const double length = lengthPx * twipsPerPixel;
  const double step = unitTwips / 10.0;
  // For a thickness of 20, half ticks reach 10 px and the other ticks reach lround(2.5) = 3 px; a
  // minor tick is never shorter than 1 px.
  const int half = static_cast<int>(std::lround(thicknessPx / 2.0));
  const int eighth = std::max(1, static_cast<int>(std::lround(thicknessPx / 8.0)));
  // Positions are counted in tenths rather than summed, so a unit that is not a whole number of
  // tenths cannot drift and give a label one unit short.
  for (long first = 1; length > first * step; first += 10) {
    for (long tenth = first; tenth < first + 10; ++tenth) {
      RulerTick tick;
      tick.pos = static_cast<int>(std::lround(tenth * step / twipsPerPixel));
      if (tenth % 10 == 0) {
        tick.depth = thicknessPx;
        tick.label = QString::number(tenth / 10);
      } else {
        tick.depth = tenth % 5 == 0 ? half : eighth;
      }
      ticks.push_back(tick);
    }
  }
  return ticks;
}

// Without the high bit the bytes are red, green and blue from the low end, so 0x0000FF is pure
// red.
QColor OleColorToQColor(long value, const QPalette &palette) {
  const quint32 bits = static_cast<quint32>(value);
  if ((bits & 0x80000000u) == 0)
    return QColor(static_cast<int>(bits & 0xFF), static_cast<int>((bits >> 8) & 0xFF),
                  static_cast<int>((bits >> 16) & 0xFF));
  // The system colours by their numbers, as the nearest palette roles.
  static const std::array<QPalette::ColorRole, 25> roles = {QPalette::Button,
                                                            QPalette::Window,
                                                            QPalette::Highlight,
                                                            QPalette::Mid,
                                                            QPalette::Window,
                                                            QPalette::Base,
                                                            QPalette::Shadow,
                                                            QPalette::WindowText,
                                                            QPalette::Text,
                                                            QPalette::HighlightedText,
                                                            QPalette::Button,
                                                            QPalette::Button,
                                                            QPalette::Dark,
                                                            QPalette::Highlight,
                                                            QPalette::HighlightedText,
                                                            QPalette::Button,
                                                            QPalette::Dark,
                                                            QPalette::PlaceholderText,
                                                            QPalette::ButtonText,
                                                            QPalette::WindowText,
                                                            QPalette::Light,
                                                            QPalette::Shadow,
                                                            QPalette::Midlight,
                                                            QPalette::ToolTipText,
                                                            QPalette::ToolTipBase};
  // Only the low byte selects the role, and numbers from 25 up fall back to Window. The default
  // back colour selects entry 24 (ToolTipBase) and the default fore colour entry 18 (ButtonText).
  const quint32 index = bits & 0xFF;
  return palette.color(index < roles.size() ? roles[index] : QPalette::Window);
}

ctlRuler::ctlRuler(QWidget *parent) : QWidget(parent) {
  m_menu = new QMenu(QStringLiteral("Kontext"), this);
  auto *group = new QActionGroup(m_menu);
  const char *captions[] = {"Centimeter", "Inch", "Pixel * 100", "Twip * 1000"};
  // Each action carries its mode as data, which mouseReleaseEvent compares with m_mode to check
  // the current one.
  for (int mode = 0; mode < 4; ++mode) {
    QAction *action = m_menu->addAction(QString::fromLatin1(captions[mode]));
    action->setCheckable(true);
    action->setData(mode);
    group->addAction(action);
    connect(action, &QAction::triggered, this, [this, mode] { setRulerMode(mode); });
  }
  // ExclusiveOptional lets no action be checked, which is what the menu shows for a mode outside 0
  // to 3.
  group->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
}

int ctlRuler::Orientation() const { return m_orientation; }

void ctlRuler::setOrientation(int orientation) {
  m_orientation = orientation;
  redrawScale();
}

int ctlRuler::RulerMode() const { return m_mode; }

void ctlRuler::setRulerMode(int mode) {
  const bool changed = mode != m_mode;
  m_mode = mode;
  // The unit is worked out again on every call, so Pixel100 follows the current horizontal DPI.
  // The scale is redrawn even when the mode is the same; only a real change emits the signal.
  m_unit = RulerUnitLength(mode, 1440.0 / logicalDpiX(), m_unit);
  redrawScale();
  if (changed) emit RulerModeChanged(mode);
}

long ctlRuler::BackColor() const { return m_backColor; }

void ctlRuler::setBackColor(long colour) {
  m_backColor = colour;
  redrawScale();
}

long ctlRuler::ForeColor() const { return m_foreColor; }

void ctlRuler::setForeColor(long colour) {
  m_foreColor = colour;
  redrawScale();
}

int ctlRuler::unitLength() const { return m_unit; }

void ctlRuler::MouseMoved(float position) {
  // The new mark is drawn before the old one is erased; both go into the canvas, and update()
  // shows the result.
  drawMark(markPixel(position));
  // Drawing the old mark a second time inverts its pixels back.
  if (m_hasMark) drawMark(markPixel(m_lastMark));
  m_hasMark = true;
  m_lastMark = position;
  update();
}

QSize ctlRuler::sizeHint() const { return horizontal() ? QSize(200, 20) : QSize(20, 200); }

void ctlRuler::paintEvent(QPaintEvent *) {
  QPainter painter(this);
  if (m_canvas.isNull()) return;
  painter.drawImage(0, 0, m_canvas);
}

void ctlRuler::resizeEvent(QResizeEvent *event) {
  QWidget::resizeEvent(event);
  redrawScale();
}

void ctlRuler::mouseReleaseEvent(QMouseEvent *event) {
  if (event->button() != Qt::RightButton) {
    QWidget::mouseReleaseEvent(event);
    return;
  }
  // Check marks are set afresh on each popup, because setRulerMode may have been called from code
  // since the menu was last open.
  for (QAction *action : m_menu->actions()) action->setChecked(action->data().toInt() == m_mode);
  m_menu->popup(event->globalPosition().toPoint());
}

bool ctlRuler::horizontal() const { return m_orientation == 0; }

double ctlRuler::twipsPerPixelAlong() const {
  const int dpi = horizontal() ? logicalDpiX() : logicalDpiY();
  // 1440 twips make an inch, so 96 dpi gives 15 twips per pixel. A DPI that is not positive is
  // treated as 96.
  return 1440.0 / (dpi > 0 ? dpi : 96);
}

int ctlRuler::markPixel(float position) const {
  return static_cast<int>(std::lround(position / twipsPerPixelAlong()));
}

void ctlRuler::drawMark(int pixel) {
  if (m_canvas.isNull()) return;
  QPainter painter(&m_canvas);
  // Inverting the destination makes each mark its own eraser, which is why MouseMoved draws the
  // old position a second time.
  painter.setCompositionMode(QPainter::RasterOp_NotDestination);
  painter.setPen(Qt::black);
  if (horizontal())
    painter.drawLine(pixel, 0, pixel, m_canvas.height() - 1);
  else
    painter.drawLine(0, pixel, m_canvas.width() - 1, pixel);
}

void ctlRuler::redrawScale() {
  // A fresh scale holds no mark, so there is nothing left to erase by the next move.
  m_hasMark = false;
  m_lastMark = 0;
  // An empty widget gives a null image; update() still runs, and paintEvent then draws nothing.
  m_canvas = QImage(size(), QImage::Format_RGB32);
  if (m_canvas.isNull()) {
    update();
    return;
  }
  m_canvas.fill(OleColorToQColor(m_backColor, palette()));
  QPainter painter(&m_canvas);
  const QColor fore = OleColorToQColor(m_foreColor, palette());
  painter.setPen(fore);
  QFont labelFont = font();
  labelFont.setPixelSize(9);
  painter.setFont(labelFont);
  const bool across = horizontal();
  const int length = across ? width() : height();
  const int thickness = across ? height() : width();
  for (const RulerTick &tick : RulerTicks(length, thickness, m_unit, twipsPerPixelAlong())) {
    if (across)
      painter.drawLine(tick.pos, thickness - tick.depth, tick.pos, thickness - 1);
    else
      painter.drawLine(thickness - tick.depth, tick.pos, thickness - 1, tick.pos);
    if (tick.label.isEmpty()) continue;
    const QPoint corner = across ? QPoint(tick.pos, 0) : QPoint(0, tick.pos);
    // The label box starts at the tick's own corner, four thicknesses long and one thick, so the
    // number begins right at the full-unit tick.
    painter.drawText(QRect(corner, QSize(thickness * 4, thickness)), Qt::AlignLeft | Qt::AlignTop,
                     tick.label);
  }
  update();
}

}  // namespace qv
