#pragma once
#include <QColor>
#include <QObject>
#include <QPoint>
#include <QPointer>

class QAction;
class QLabel;
class QLineEdit;
class QSlider;
class QTimer;
class QToolBar;

namespace qv {

class frmMain;
class frmToolTip;

// The Color tool bar: composes a colour from sliders, a palette picture, the screen or the
// colour dialog, shows it in a swatch and as text, and inserts the text into the active
// document.
class ColorPicker : public QObject {
  Q_OBJECT
 public:
  // Fills the frame's Color tool bar and loads the palette picture named in the settings.
  explicit ColorPicker(frmMain &frame);
  ~ColorPicker() override;

  QColor colour() const { return m_colour; }
  QSlider *hsColor(int index) const { return m_sliders[index]; }
  QLineEdit *txtColor() const { return m_text; }
  QLabel *Picture2() const { return m_swatch; }
  QLabel *picColor() const { return m_palette; }
  bool paletteShown() const;
  QAction *button(const QString &key) const;
  QTimer *tmrPick() const { return m_pick; }
  frmToolTip *sliderTip() const;
  bool picking() const { return m_picking; }
  // Screen samples actually taken; a pointer that stays put costs none.
  int samplesTaken() const { return m_samples; }

  // Start-up: the palette picture from Allg/ColorPal, or no palette when there is none.
  void loadPaletteAtStart();
  void ChoosePal();
  void ColPick();
  void startScreenPick();
  void endScreenPick();
  void tmrPick_Timer();
  // Inserts the current colour text into the active document.
  void insertColour();

 protected:
  bool eventFilter(QObject *watched, QEvent *event) override;

 private:
  void build(QToolBar *bar);
  void setColour(const QColor &colour, bool moveSliders);
  void onSliderChanged();
  void onSliderMoved(int index, int value);
  // The colour under a screen point becomes the current one; nothing when the point is the
  // one last sampled through `last`.
  void sampleScreenPoint(const QPoint &global, QPoint &last);
  bool loadPalette(const QString &path);
  bool documentOpen() const;

  frmMain &m_frame;
  QColor m_colour{0, 0, 0};
  QSlider *m_sliders[3] = {};
  QLabel *m_swatch = nullptr;
  QLineEdit *m_text = nullptr;
  QLabel *m_palette = nullptr;
  QAction *m_paletteItem = nullptr;
  QAction *m_choosePal = nullptr;
  QAction *m_colPick = nullptr;
  QAction *m_screen = nullptr;
  QTimer *m_pick = nullptr;
  QPointer<frmToolTip> m_tip;
  QPoint m_lastPalette{-1, -1};
  QPoint m_lastScreen{-1, -1};
  bool m_picking = false;
  int m_samples = 0;
};

}  // namespace qv
