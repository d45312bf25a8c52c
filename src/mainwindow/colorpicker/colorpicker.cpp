/*
 * Keeps one current colour for the frame's Color tool bar and feeds it from four sources: three
 * channel sliders, a palette picture under the pointer, the screen while picking, and the colour
 * dialog. Every source ends in setColour, which repaints the swatch and the hex text and, when
 * asked, moves the sliders with their signals blocked so they do not answer back. A press on the
 * swatch or the palette, or a colour accepted in the dialog, inserts the text into the active
 * document through the frame. Screen picking lasts from startScreenPick to endScreenPick: an
 * application-wide event filter, a mouse grab and a 50 ms timer, all undone by the next press.
 */
#include "mainwindow/colorpicker/colorpicker.h"

#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPixmap>
#include <QScreen>
#include <QSlider>
#include <QTimer>
#include <QToolBar>

#include "controls/xcdlg.h"
#include "core/apppaths.h"
#include "core/errorreport.h"
#include "core/helpers.h"
#include "core/prompt.h"
#include "core/settingkeys.h"
#include "html/picturesize.h"
#include "mainwindow/colorpicker/frmtooltip.h"
#include "mainwindow/commands/commandregistry.h"
#include "mainwindow/frame/frmmain.h"
#include "mainwindow/frame/toolbarstrip.h"

namespace qv {

namespace {
const QString kModule = QStringLiteral("frmMain");

// Red sits in the lowest byte and blue in the third: red 1, green 2, blue 3 gives 1 + 512 + 196608
// = 197121, and colourOf masks the same three bytes back out.
long colourValue(const QColor &c) { return c.red() + 256L * c.green() + 65536L * c.blue(); }
QColor colourOf(long value) { return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF); }

QString paletteSetting() {
  // When the setting gives nothing, the read falls back to config/pal.bmp in the program
  // directory.
  return keys::ColorPalette.readOr(appPaths().programDir + QStringLiteral("config/pal.bmp"));
}

// The colour of one pixel on the screen. Inside our own windows the widget there draws it;
// elsewhere the screen is read, as far as the platform lets us.
bool pixelAt(const QPoint &global, QColor &colour) {
  if (QWidget *widget = QApplication::widgetAt(global)) {
    // The widget renders a 1×1 area at the point in its own coordinates, so this reads what the
    // widget paints rather than the screen.
    const QImage image = widget->grab(QRect(widget->mapFromGlobal(global), QSize(1, 1))).toImage();
    if (!image.isNull() && image.width() > 0) {
      colour = image.pixelColor(0, 0);
      return true;
    }
  }
  // A point that lies on no screen, such as a gap between monitors, yields false, and the caller
  // keeps its colour.
  QScreen *screen = QGuiApplication::screenAt(global);
  if (!screen) return false;
  // grabWindow(0, …) takes coordinates relative to the screen, so the screen's origin is
  // subtracted: global (2000, 50) on a screen at (1920, 0) becomes (80, 50).
  const QPoint local = global - screen->geometry().topLeft();
  const QImage image = screen->grabWindow(0, local.x(), local.y(), 1, 1).toImage();
  if (image.isNull() || image.width() < 1) return false;
  colour = image.pixelColor(0, 0);
  return true;
}

struct SliderLook {
  const char *label;
  QColor back;
  QColor fore;
};
// Indexed like m_sliders: 0 red, 1 green, 2 blue. Each label ends in ": ", which the slider tool
// tip chops off ("Red: " becomes "Red") and the floating tip keeps before the value.
const SliderLook kSliders[3] = {{"Red: ", QColor(255, 0, 0), QColor(255, 255, 255)},
                                {"Green: ", QColor(0, 255, 0), QColor(0, 0, 0)},
                                {"Blue: ", QColor(0, 0, 255), QColor(255, 255, 255)}};
}  // namespace

// The timer exists before build so that the Screen button can start it. Without a "Color" bar
// nothing is built and every widget pointer stays null; the later steps check for that. setColour
// then shows the initial black.
ColorPicker::ColorPicker(frmMain &frame) : QObject(&frame), m_frame(frame) {
  setObjectName(QStringLiteral("ColorPicker"));
  m_pick = new QTimer(this);
  m_pick->setObjectName(QStringLiteral("tmrPick"));
  m_pick->setInterval(50);
  connect(m_pick, &QTimer::timeout, this, &ColorPicker::tmrPick_Timer);
  if (QToolBar *bar = frame.toolbarStrip()->bar(QStringLiteral("Color"))) build(bar);
  setColour(m_colour, true);
  loadPaletteAtStart();
}

ColorPicker::~ColorPicker() {
  // An unfinished pick leaves the application-wide filter pointing at this object, so it is
  // removed here.
  if (m_picking) qApp->removeEventFilter(this);
  // m_tip is a QPointer: if its parent window has already deleted it, the pointer is null and the
  // delete does nothing.
  delete m_tip;
}

void ColorPicker::build(QToolBar *bar) {
  // The strip stacks its tool bars at one place; this one must hide those behind it.
  bar->setAutoFillBackground(true);
  for (int i = 0; i < 3; ++i) {
    auto *slider = new QSlider(Qt::Horizontal, bar);
    slider->setObjectName(QStringLiteral("hsColor%1").arg(i));
    slider->setRange(0, 255);
    slider->setPageStep(10);
    slider->setFixedWidth(64);
    slider->setToolTip(QLatin1String(kSliders[i].label).chopped(2));
    // valueChanged comes from keys, page clicks and drags alike, while sliderMoved comes only
    // during a drag, so the floating tip shows only while dragging.
    connect(slider, &QSlider::valueChanged, this, &ColorPicker::onSliderChanged);
    // i is captured by value, so each lambda knows its own channel.
    connect(slider, &QSlider::sliderMoved, this, [this, i](int value) { onSliderMoved(i, value); });
    bar->addWidget(slider);
    m_sliders[i] = slider;
  }
  m_swatch = new QLabel(bar);
  m_swatch->setObjectName(QStringLiteral("Picture2"));
  m_swatch->setFixedSize(22, 22);
  m_swatch->setFrameShape(QFrame::Box);
  m_swatch->setToolTip(QStringLiteral("Click to insert color"));
  m_swatch->setCursor(Qt::PointingHandCursor);
  // The filter turns a press on the swatch into insertColour.
  m_swatch->installEventFilter(this);
  bar->addWidget(m_swatch);
  m_text = new QLineEdit(bar);
  m_text->setObjectName(QStringLiteral("txtColor"));
  m_text->setReadOnly(true);
  // The width of "#WWWWWW" plus 12 pixels, so that any hex text fits, since W is a wide glyph.
  m_text->setFixedWidth(m_text->fontMetrics().horizontalAdvance(QStringLiteral("#WWWWWW")) + 12);
  bar->addWidget(m_text);
  bar->addSeparator();
  m_palette = new QLabel(bar);
  m_palette->setObjectName(QStringLiteral("picColor"));
  m_palette->setCursor(Qt::CrossCursor);
  // Tracking delivers MouseMove without a held button, so hovering alone samples the palette.
  m_palette->setMouseTracking(true);
  m_palette->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  m_palette->installEventFilter(this);
  // The action is kept so that the whole palette item can be hidden when no picture loads.
  m_paletteItem = bar->addWidget(m_palette);
  bar->addSeparator();
  CommandRegistry &commands = *m_frame.commands();
  // Ids become "toolbar.Color." plus the key, which is the same string button() rebuilds.
  const auto addButton = [&](const char *key, const char *caption, const char *tip,
                             std::function<void()> run) {
    return commands
        .addToToolbar(bar, QStringLiteral("Color"), QStringLiteral("toolbar.Color.") + QLatin1String(key),
                      QLatin1String(caption), std::move(run))
        .toolTip(QLatin1String(tip))
        .action();
  };
  m_choosePal = addButton("ChoosePal", "Palette", "Choose Colorpalette", [this] { ChoosePal(); });
  m_colPick = addButton("ColPick", "Dialog", "Colorpicker", [this] { ColPick(); });
  // The button stays pressed while the pick lasts; picking ends it.
  m_screen = addButton("Screen", "Screen", "From Screen", [this] {
    if (m_picking)
      endScreenPick();
    else
      startScreenPick();
  });
  // The check mark is set only by startScreenPick and endScreenPick, with signals blocked.
  m_screen->setCheckable(true);
}

QAction *ColorPicker::button(const QString &key) const {
  return m_frame.commands()->action(QStringLiteral("toolbar.Color.") + key);
}

frmToolTip *ColorPicker::sliderTip() const { return m_tip; }

bool ColorPicker::paletteShown() const { return m_paletteItem && m_paletteItem->isVisible(); }

bool ColorPicker::documentOpen() const { return m_frame.activeDocument() != nullptr; }

void ColorPicker::setColour(const QColor &colour, bool moveSliders) {
  m_colour = colour;
  // m_sliders[0] stays null when no Color bar was built.
  if (moveSliders && m_sliders[0]) {
    const int parts[3] = {colour.red(), colour.green(), colour.blue()};
    for (int i = 0; i < 3; ++i) {
      // Blocking keeps onSliderChanged from firing after each single channel and reporting
      // half-updated mixes of new and old values.
      const QSignalBlocker quiet(m_sliders[i]);
      m_sliders[i]->setValue(parts[i]);
    }
  }
  if (m_swatch) {
    // expandedTo(1, 1) keeps the pixmap from being empty before the label has been laid out.
    QPixmap fill(m_swatch->contentsRect().size().expandedTo(QSize(1, 1)));
    fill.fill(colour);
    m_swatch->setPixmap(fill);
  }
  if (m_text) m_text->setText(RGB2Hex(colourValue(colour)));
}

void ColorPicker::onSliderChanged() {
  setColour(QColor(m_sliders[0]->value(), m_sliders[1]->value(), m_sliders[2]->value()), false);
}

void ColorPicker::onSliderMoved(int index, int value) {
  Procedure quiet(kModule, QStringLiteral("onSliderMoved"), Procedure::Mode::Quiet);
  quiet.step([&] {
    // A popup of the slider's window, so the window system lets it stand beside the pointer.
    if (!m_tip) m_tip = new frmToolTip(m_sliders[index]->window());
    m_tip->setColors(kSliders[index].back, kSliders[index].fore);
    m_tip->setTText(QLatin1String(kSliders[index].label) + QString::number(value));
    // Disp is false once the tip has timed out or the pointer has entered it. While the tip is
    // still shown, setTText has already moved it and restarted its clock.
    if (!m_tip->Disp()) m_tip->ShowTT();
  });
}

void ColorPicker::sampleScreenPoint(const QPoint &global, QPoint &last) {
  // A pointer that stays put costs no grab and no count. Each pick resets m_lastScreen to (-1,
  // -1), so the first tick always samples.
  if (global == last) return;
  last = global;
  ++m_samples;
  // A sample that cannot be taken leaves the colour as it was.
  QColor colour;
  if (pixelAt(global, colour)) setColour(colour, true);
}

void ColorPicker::insertColour() {
  Procedure proc(kModule, QStringLiteral("insertColour"));
  proc.step([&] {
    // With no active document the press does nothing.
    if (documentOpen()) m_frame.EinfuegenOne(RGB2Hex(colourValue(m_colour)));
  });
}

bool ColorPicker::eventFilter(QObject *watched, QEvent *event) {
  // While picking, this filter sits on qApp and sees every object's press, the palette's and
  // swatch's included. Returning true keeps the press from reaching its target.
  if (m_picking && event->type() == QEvent::MouseButtonPress) {
    // The click that ends picking does nothing else.
    endScreenPick();
    return true;
  }
  if (watched == m_palette) {
    if (event->type() == QEvent::MouseMove) {
      sampleScreenPoint(static_cast<QMouseEvent *>(event)->globalPosition().toPoint(), m_lastPalette);
    } else if (event->type() == QEvent::MouseButtonPress) {
      // The press samples first, so the inserted text is the clicked pixel even when no move came
      // before it.
      sampleScreenPoint(static_cast<QMouseEvent *>(event)->globalPosition().toPoint(), m_lastPalette);
      Procedure proc(kModule, QStringLiteral("eventFilter"));
      proc.step([&] {
        // This is the text setColour has just written.
        if (documentOpen()) m_frame.EinfuegenOne(m_text->text());
      });
      return true;
    }
  } else if (watched == m_swatch && event->type() == QEvent::MouseButtonPress) {
    insertColour();
    return true;
  }
  return QObject::eventFilter(watched, event);
}

void ColorPicker::startScreenPick() {
  Procedure proc(kModule, QStringLiteral("startScreenPick"));
  proc.step([&] {
    // m_picking is set first, because eventFilter and endScreenPick key on it.
    m_picking = true;
    {
      const QSignalBlocker quiet(m_screen);
      m_screen->setChecked(true);
    }
    m_lastScreen = QPoint(-1, -1);
    // Every press in the program ends picking, wherever the pointer is; the grab brings
    // presses outside our windows here too where the platform allows it.
    qApp->installEventFilter(this);
    // The grab is taken only while the frame is visible, which is also why endScreenPick checks
    // the grabber before releasing.
    if (m_frame.isVisible()) m_frame.grabMouse(Qt::CrossCursor);
    // The pointer gives no move events outside the program's windows, so the timer polls its
    // position every 50 ms.
    m_pick->start();
  });
}

void ColorPicker::endScreenPick() {
  // The early return lets both the button and a press call this without undoing anything twice.
  if (!m_picking) return;
  m_picking = false;
  m_pick->stop();
  qApp->removeEventFilter(this);
  if (QWidget::mouseGrabber() == &m_frame) m_frame.releaseMouse();
  const QSignalBlocker quiet(m_screen);
  m_screen->setChecked(false);
}

void ColorPicker::tmrPick_Timer() {
  // A missed sample is not worth a word to the user.
  Procedure quiet(kModule, QStringLiteral("tmrPick_Timer"), Procedure::Mode::Quiet);
  quiet.step([&] { sampleScreenPoint(QCursor::pos(), m_lastScreen); });
}

void ColorPicker::ColPick() {
  Procedure proc(kModule, QStringLiteral("ColPick"));
  proc.step([&] {
    const long chosen = DLG_Color(&m_frame, 0, colourValue(m_colour));
    // A negative result means no colour was chosen: the colour and the document stay as they were.
    if (chosen < 0) return;
    setColour(colourOf(chosen), true);
    if (documentOpen()) m_frame.EinfuegenOne(m_text->text());
  });
}

bool ColorPicker::loadPalette(const QString &path) {
  const QImage image(path);
  if (image.isNull()) return false;
  m_palette->setPixmap(QPixmap::fromImage(image));
  int width = image.width(), height = image.height();
  // The width comes from GetPictureSize when that succeeds and from the image otherwise; the
  // height is always the image's own.
  if (!GetPictureSize(path, width, height)) width = image.width();
  m_palette->setFixedSize(width, image.height());
  // The item may have been hidden at start-up when no palette loaded.
  m_paletteItem->setVisible(true);
  return true;
}

void ColorPicker::loadPaletteAtStart() {
  if (!m_palette) return;
  Procedure proc(kModule, QStringLiteral("loadPaletteAtStart"));
  bool loaded = false;
  proc.step([&] {
    const QString path = paletteSetting();
    // The checks short-circuit, so an empty path or a path that is not a file never reaches
    // loadPalette.
    loaded = !path.isEmpty() && QFileInfo(path).isFile() && loadPalette(path);
  });
  // loaded stays false when the step fails, so the palette item hides in that case too.
  if (!loaded) m_paletteItem->setVisible(false);
}

void ColorPicker::ChoosePal() {
  if (!m_palette) return;
  Procedure proc(kModule, QStringLiteral("ChoosePal"));
  proc.step([&] {
    // The dialog starts at the stored path, not at the start-up fallback.
    const QString current = keys::ColorPalette.read();
    const FileChoice choice =
        DLG_Open(&m_frame, QStringLiteral("Bitmaps (*.bmp)|*.bmp|All Files (*.*)|*.*"), current,
                 QStringLiteral("bmp"), ofn::HideReadOnly, QStringLiteral("Choose Palette"), 1, QString());
    if (!choice.chosen) return;
    if (!loadPalette(choice.fileName)) {
      Prompt(QStringLiteral("This File is not supported.\r\n*.png Pictures are not supported."),
             PromptIcon::Critical);
      return;
    }
    // The setting changes only after the picture has loaded.
    keys::ColorPalette.write(choice.fileName);
  });
}

}  // namespace qv
