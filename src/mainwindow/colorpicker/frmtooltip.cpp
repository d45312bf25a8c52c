/*
 * A frameless, always-on-top tip window that never takes activation, drawn in colours and text set
 * by its caller. setTText sizes it to the text plus margins and places it beside the pointer.
 * ShowTT shows it and starts a 100 ms timer, whose ticks hide it once more than a second has
 * passed since the last text change or show. The pointer entering it hides it at once.
 */
#include "mainwindow/colorpicker/frmtooltip.h"

#include <QCursor>
#include <QEnterEvent>
#include <QPainter>
#include <QTimer>
#include <QToolTip>

#include "core/clock.h"
#include "controls/popupplacement.h"
#include "controls/twips.h"

namespace qv {

frmToolTip::frmToolTip(QWidget *parent)
    : QWidget(parent, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      m_back(QToolTip::palette().color(QPalette::ToolTipBase)),
      m_fore(QToolTip::palette().color(QPalette::ToolTipText)),
      m_timer(new QTimer(this)) {
  setObjectName(QStringLiteral("frmToolTip"));
  setAttribute(Qt::WA_ShowWithoutActivating);
  m_timer->setInterval(100);
  connect(m_timer, &QTimer::timeout, this, &frmToolTip::tmrTip_Timer);
}

void frmToolTip::setTText(const QString &text) {
  m_text = text;
  // This resets the hide clock, so a steady drag keeps the tip up.
  m_changedAt = TickCount();
  const QSize textSize = fontMetrics().size(Qt::TextSingleLine, text);
  // A margin of 100 twips on every side of the text.
  const int margin = TwipsToPixels(100);
  resize(textSize.width() + 2 * margin, textSize.height() + 2 * margin);
  place();
  update();
}

void frmToolTip::setColors(const QColor &back, const QColor &fore) {
  m_back = back;
  m_fore = fore;
  update();
}

void frmToolTip::place() {
  // Whole on the pointer's screen and never under the pointer, which would send it away.
  const QPoint pointer = QCursor::pos();
  move(PlaceBesidePointer(size(), pointer, TwipsToPixels(200), ScreenAreaAt(pointer, this)));
}

void frmToolTip::ShowTT() {
  m_changedAt = TickCount();
  place();
  show();
  raise();
  m_disp = true;
  m_timer->start();
}

void frmToolTip::HideTT() {
  m_timer->stop();
  hide();
  m_disp = false;
}

void frmToolTip::tmrTip_Timer() {
  // With 100 ms ticks, the tip hides between 1000 and about 1100 ms after the last change.
  if (TickCount() - m_changedAt > 1000) HideTT();
}

void frmToolTip::enterEvent(QEnterEvent *event) {
  QWidget::enterEvent(event);
  HideTT();
}

void frmToolTip::paintEvent(QPaintEvent *) {
  QPainter painter(this);
  painter.fillRect(rect(), m_back);
  painter.setPen(Qt::black);
  // Shrunk by one pixel so that the right and bottom border lines fall inside the widget.
  painter.drawRect(rect().adjusted(0, 0, -1, -1));
  painter.setPen(m_fore);
  const int inset = TwipsToPixels(35);
  painter.drawText(rect().adjusted(inset, inset, 0, 0), Qt::AlignLeft | Qt::AlignTop, m_text);
}

}  // namespace qv
