#pragma once
#include <QColor>
#include <QImage>
#include <QString>
#include <QWidget>
#include <vector>

class QMenu;

namespace qv {

// One tick of a ruler scale, in pixels: where it sits along the axis, how far it reaches in from
// the far edge, and the unit label drawn at a full unit ("" for the others).
struct RulerTick {
  int pos = 0;
  int depth = 0;
  QString label;
};

// Unit length in twips of a ruler mode (0 centimetre, 1 inch, 2 a hundred pixels, 3 a thousand
// twips); any other mode keeps current.
int RulerUnitLength(int mode, double twipsPerPixel, int current);

// The scale of a ruler lengthPx long and thicknessPx thick: ten ticks per unit of unitTwips,
// drawn in whole groups of ten while the ruler reaches past the group's first tick.
std::vector<RulerTick> RulerTicks(int lengthPx, int thicknessPx, int unitTwips, double twipsPerPixel);

// A stored colour value as a colour: red in the low byte, or with the high bit set the system
// colour numbered by the low byte, taken from the palette.
QColor OleColorToQColor(long value, const QPalette &palette);

// Ruler beside the source editor: draws a scale in one of four units and an inverting mark that
// follows the pointer, and lets the user switch the unit from its context menu.
class ctlRuler : public QWidget {
  Q_OBJECT

 public:
  enum Mode { Centimeter = 0, Inch = 1, Pixel100 = 2, Twip1000 = 3 };
  static constexpr long DefaultBackColor = 0x80000018L;
  static constexpr long DefaultForeColor = 0x80000012L;

  explicit ctlRuler(QWidget *parent = nullptr);

  // 0 horizontal (ticks hang from the bottom edge), anything else vertical (ticks grow from the
  // right edge).
  int Orientation() const;
  void setOrientation(int orientation);
  int RulerMode() const;
  void setRulerMode(int mode);
  long BackColor() const;
  void setBackColor(long colour);
  long ForeColor() const;
  void setForeColor(long colour);
  // Length of one scale unit in twips.
  int unitLength() const;

  // Moves the tracking mark to position (twips along the axis).
  void MouseMoved(float position);

  QSize sizeHint() const override;

 signals:
  void RulerModeChanged(int mode);

 protected:
  void paintEvent(QPaintEvent *event) override;
  void resizeEvent(QResizeEvent *event) override;
  void mouseReleaseEvent(QMouseEvent *event) override;

 private:
  bool horizontal() const;
  double twipsPerPixelAlong() const;
  int markPixel(float position) const;
  void drawMark(int pixel);
  void redrawScale();

  int m_orientation = 0;
  int m_mode = Centimeter;
  int m_unit = 570;
  long m_backColor = DefaultBackColor;
  long m_foreColor = DefaultForeColor;
  bool m_hasMark = false;
  float m_lastMark = 0;
  QImage m_canvas;
  QMenu *m_menu = nullptr;
};

}  // namespace qv
