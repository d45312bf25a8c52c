#pragma once
#include <QColor>
#include <QWidget>

class QTimer;

namespace qv {

// A small floating tip beside the mouse pointer that never takes the activation and goes away
// by itself a second after its text last changed, or as soon as the pointer moves onto it. It
// is a popup of the window it tells about (its parent), on the pointer's screen.
class frmToolTip : public QWidget {
  Q_OBJECT
 public:
  explicit frmToolTip(QWidget *parent = nullptr);

  QString TText() const { return m_text; }
  // Redraws the tip with the text and moves it beside the pointer.
  void setTText(const QString &text);
  void setColors(const QColor &back, const QColor &fore);
  bool Disp() const { return m_disp; }

  void ShowTT();
  void HideTT();

  // One tick of the tip's own timer.
  void tmrTip_Timer();
  QTimer *timer() const { return m_timer; }

 protected:
  void paintEvent(QPaintEvent *event) override;
  void enterEvent(QEnterEvent *event) override;

 private:
  void place();

  QString m_text;
  QColor m_back;
  QColor m_fore;
  bool m_disp = false;
  qint64 m_changedAt = 0;
  QTimer *m_timer;
};

}  // namespace qv
