/*
 * Tests the frame's colour picker. Three sliders compose a colour and its "#RRGGBB" text. A tip
 * shows while a slider is dragged and is timed by an overridden clock. The swatch, the palette
 * picture, sampling from the screen and the colour dialog each insert that text into the active
 * document and hand the keyboard back to the editor. A chosen palette file is kept under the ini
 * key Allg/ColorPal. Each test loads the frame through EditFixture, and file and colour dialogs
 * answer from a script.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QCursor>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QSlider>
#include <QTest>
#include <QTimer>
#include <functional>

#include "controls/scripteddialogs.h"
#include "controls/twips.h"
#include "core/clock.h"
#include "document/filebytes.h"
#include "mainwindow/colorpicker/colorpicker.h"
#include "mainwindow/editfixture.h"
#include "mainwindow/colorpicker/frmtooltip.h"
#include "mainwindow/frame/toolbarstrip.h"

namespace {

using qv::htmRange;

// The mouse helpers send events straight to a widget, so nothing depends on the real pointer;
// palettePixel reads the palette file itself, so expectations do not rest on how the picker draws
// it.
class ColorPickerTest : public qvtest::EditFixture {
 protected:
  qv::ColorPicker *picker() const { return frame->colorPicker(); }
  QString palFile() const { return m_dir.path() + QStringLiteral("/config/pal.bmp"); }
  // processEvents lets the tab switch lay out and show the palette before a test measures or
  // clicks it.
  void showColorBar() {
    frame->toolbarStrip()->selectTab(QStringLiteral("Color"));
    QApplication::processEvents();
  }
  // The palette's pixel at a point of the picture, and that point on the screen.
  QColor palettePixel(const QPoint &at) const { return QImage(palFile()).pixelColor(at); }
  QPoint onScreen(const QPoint &at) const { return picker()->picColor()->mapToGlobal(at); }
  // The event carries both the local point and its screen position, so the picker may read either.
  void moveOverPalette(const QPoint &at) {
    QMouseEvent move(QEvent::MouseMove, QPointF(at), QPointF(onScreen(at)), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(picker()->picColor(), &move);
  }
  void press(QWidget *target, const QPoint &at) {
    QMouseEvent down(QEvent::MouseButtonPress, QPointF(at), QPointF(target->mapToGlobal(at)), Qt::LeftButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &down);
  }
};

TEST_F(ColorPickerTest, SlidersComposeTheColourAndItsText) {
  load();
  EXPECT_EQ(picker()->txtColor()->text(), QStringLiteral("#000000"));
  EXPECT_TRUE(picker()->txtColor()->isReadOnly());
  EXPECT_EQ(picker()->Picture2()->toolTip(), QStringLiteral("Click to insert color"));
  EXPECT_EQ(picker()->button(QStringLiteral("ChoosePal"))->toolTip(), QStringLiteral("Choose Colorpalette"));
  EXPECT_EQ(picker()->button(QStringLiteral("ColPick"))->toolTip(), QStringLiteral("Colorpicker"));
  EXPECT_EQ(picker()->button(QStringLiteral("Screen"))->toolTip(), QStringLiteral("From Screen"));
  // 255, 128 and 0 are FF, 80 and 00 in hex, hence "#FF8000" below.
  const int values[3] = {255, 128, 0};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(picker()->hsColor(i)->maximum(), 255);
    EXPECT_EQ(picker()->hsColor(i)->pageStep(), 10);
    picker()->hsColor(i)->setValue(values[i]);
  }
  EXPECT_EQ(picker()->txtColor()->text(), QStringLiteral("#FF8000"));
  // The centre pixel of the swatch is sampled, so any frame around it does not matter.
  const QImage swatch = picker()->Picture2()->grab().toImage();
  EXPECT_EQ(swatch.pixelColor(swatch.width() / 2, swatch.height() / 2), QColor(255, 128, 0));
}

TEST_F(ColorPickerTest, DraggingASliderShowsItsValueInItsOwnColours) {
  qv::ClockOverride clock;
  load();
  QSlider *green = picker()->hsColor(1);
  // The pointer is put at a known point so that the tip's placement can be checked against it.
  QCursor::setPos(600, 300);
  green->setSliderDown(true);
  green->setSliderPosition(77);
  qv::frmToolTip *tip = picker()->sliderTip();
  ASSERT_NE(tip, nullptr);
  EXPECT_TRUE(tip->Disp());
  EXPECT_EQ(tip->TText(), QStringLiteral("Green: 77"));
  // Left of the pointer, its top level with it, so it never covers what is being dragged.
  EXPECT_EQ(tip->geometry().right() + 1, 600 - qv::TwipsToPixels(200));
  EXPECT_EQ(tip->geometry().top(), 300);
  const QImage drawn = tip->grab().toImage();
  // A pixel three in from the bottom right corner shows the dragged slider's own colour, pure
  // green for the green slider.
  EXPECT_EQ(drawn.pixelColor(drawn.width() - 3, drawn.height() - 3), QColor(0, 255, 0));
  green->setSliderDown(false);

  // It goes away by itself a second after its text last changed.
  clock.advance(900);
  tip->tmrTip_Timer();
  EXPECT_TRUE(tip->Disp());
  clock.advance(200);
  tip->tmrTip_Timer();
  EXPECT_FALSE(tip->Disp());
  EXPECT_FALSE(tip->isVisible());
}

TEST_F(ColorPickerTest, TheSwatchInsertsTheColourTextUnchangedByTheLowerCaseRule) {
  load();
  // Lower-case tags are switched on, yet the hex digits that get inserted stay upper case.
  frame->setLowerCaseTags(true);
  qv::frmDocument *doc = newDoc(QStringLiteral("color=\"\""));
  // Column 7 lies just after color=" (seven characters), between the quotes.
  doc->editor()->SetSel(htmRange{0, 7, 0, 7});
  for (int i = 0; i < 3; ++i) picker()->hsColor(i)->setValue(i == 0 ? 255 : i == 1 ? 128 : 0);
  press(picker()->Picture2(), QPoint(2, 2));
  EXPECT_EQ(doc->editor()->Text(), QStringLiteral("color=\"#FF8000\""));
  EXPECT_TRUE(doc->isModified());
}

TEST_F(ColorPickerTest, ThePaletteTracksThePointerAndInsertsOnClick) {
  load();
  showColorBar();
  ASSERT_TRUE(picker()->paletteShown());
  EXPECT_EQ(picker()->picColor()->width(), 144);
  EXPECT_EQ(picker()->picColor()->cursor().shape(), Qt::CrossCursor);

  // A point inside the 144-pixel-wide palette; moving alone sets the colour and its sliders.
  const QPoint cell(30, 13);
  moveOverPalette(cell);
  const QColor expected = palettePixel(cell);
  EXPECT_EQ(picker()->colour(), expected);
  EXPECT_EQ(picker()->hsColor(2)->value(), expected.blue());

  // No document: a click changes nothing.
  press(picker()->picColor(), cell);
  EXPECT_TRUE(frame->documentWindows().isEmpty());

  qv::frmDocument *doc = newDoc();
  showColorBar();
  // x 141 still lies within the 144-pixel width, near its right edge.
  const QPoint other(141, 1);
  press(picker()->picColor(), other);
  // The new document was empty, so its whole text is the inserted colour text.
  EXPECT_EQ(doc->editor()->Text(), picker()->txtColor()->text());
  EXPECT_EQ(picker()->colour(), palettePixel(other));
}

TEST_F(ColorPickerTest, ScreenPickingSamplesOnlyWhenThePointerMovesAndEndsOnAClick) {
  load();
  qv::frmDocument *doc = newDoc();
  showColorBar();
  QAction *screen = picker()->button(QStringLiteral("Screen"));
  ASSERT_TRUE(screen->isCheckable());
  screen->trigger();
  EXPECT_TRUE(picker()->picking());
  EXPECT_TRUE(screen->isChecked());
  EXPECT_TRUE(picker()->tmrPick()->isActive());
  EXPECT_EQ(picker()->tmrPick()->interval(), 50);

  const QPoint cell(70, 5);
  QCursor::setPos(onScreen(cell));
  const int before = picker()->samplesTaken();
  // Three ticks with the pointer at rest count as a single sample: only a moved pointer is sampled
  // again.
  picker()->tmrPick_Timer();
  picker()->tmrPick_Timer();
  picker()->tmrPick_Timer();
  EXPECT_EQ(picker()->samplesTaken(), before + 1);
  EXPECT_EQ(picker()->colour(), palettePixel(cell));

  // The click that ends picking inserts nothing, even on the palette.
  press(picker()->picColor(), cell);
  EXPECT_FALSE(picker()->picking());
  EXPECT_FALSE(screen->isChecked());
  EXPECT_FALSE(picker()->tmrPick()->isActive());
  EXPECT_EQ(doc->editor()->Text(), QString());
}

TEST_F(ColorPickerTest, TheColourDialogStartsAtTheSwatchAndInsertsItsChoice) {
  qvtest::ScriptedDialogs dialogs;
  load();
  qv::frmDocument *doc = newDoc();
  picker()->hsColor(0)->setValue(16);
  // A cancelled dialog leaves the text at (16, 0, 0), which is "#100000", and inserts nothing.
  dialogs.planCancel();
  picker()->button(QStringLiteral("ColPick"))->trigger();
  ASSERT_EQ(dialogs.colorRequests().size(), 1u);
  EXPECT_EQ(dialogs.colorRequests().front().initial, QColor(16, 0, 0));
  EXPECT_EQ(picker()->txtColor()->text(), QStringLiteral("#100000"));
  EXPECT_EQ(doc->editor()->Text(), QString());

  // 0x12, 0x34 and 0xAB give "#1234AB", in both the text field and the document.
  dialogs.planColor(QColor(0x12, 0x34, 0xAB));
  picker()->button(QStringLiteral("ColPick"))->trigger();
  EXPECT_EQ(picker()->txtColor()->text(), QStringLiteral("#1234AB"));
  EXPECT_EQ(doc->editor()->Text(), QStringLiteral("#1234AB"));
}

TEST_F(ColorPickerTest, EveryInsertionHandsTheKeyboardBackToTheEditor) {
  qvtest::ScriptedDialogs dialogs;
  load();
  frame->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(frame.get()));
  qv::frmDocument *doc = newDoc();
  showColorBar();
  // Each of the three insertion paths starts with the read-only text field focused, so a pass
  // shows that the insertion itself moved the focus.
  const std::function<void()> inserts[] = {
      [&] { press(picker()->Picture2(), QPoint(2, 2)); },
      [&] { press(picker()->picColor(), QPoint(3, 3)); },
      [&] {
        dialogs.planColor(QColor(1, 2, 3));
        picker()->button(QStringLiteral("ColPick"))->trigger();
      },
  };
  int number = 0;
  for (const auto &insert : inserts) {
    QTest::mouseClick(picker()->txtColor(), Qt::LeftButton);
    ASSERT_TRUE(picker()->txtColor()->hasFocus());
    insert();
    QWidget *focus = QApplication::focusWidget();
    // number streams the index of the path that failed.
    EXPECT_TRUE(focus && doc->editor()->isAncestorOf(focus)) << number++;
  }
}

TEST_F(ColorPickerTest, AMissingPaletteFileHidesThePalette) {
  // The ini names a file that does not exist before the frame loads.
  setting(QStringLiteral("Allg"), QStringLiteral("ColorPal"), m_dir.path() + QStringLiteral("/gone.bmp"));
  load();
  EXPECT_FALSE(picker()->paletteShown());
}

TEST_F(ColorPickerTest, ChoosingAPaletteKeepsTheOldOneWhenTheFileIsNoPicture) {
  qvtest::ScriptedDialogs dialogs;
  load();
  const QString bogus = m_dir.path() + QStringLiteral("/notes.bmp");
  // The name ends in .bmp but the bytes are no picture.
  qvtest::writeAll(bogus, "not a picture");
  dialogs.planFile(bogus);
  // The error message is answered with Ok.
  prompts.plan(qv::PromptAnswer::Ok);
  picker()->button(QStringLiteral("ChoosePal"))->trigger();
  ASSERT_EQ(dialogs.fileRequests().size(), 1u);
  EXPECT_EQ(dialogs.fileRequests().front().title, QStringLiteral("Choose Palette"));
  EXPECT_EQ(prompts.texts(),
            QStringList{QStringLiteral("This File is not supported.\r\n*.png Pictures are not supported.")});
  EXPECT_EQ(prompts.requests().front().icon, qv::PromptIcon::Critical);
  EXPECT_EQ(picker()->picColor()->width(), 144);
  EXPECT_EQ(stored(QStringLiteral("Allg"), QStringLiteral("ColorPal")), QStringLiteral("<none>"));

  const QString wide = m_dir.path() + QStringLiteral("/wide.bmp");
  // A 200 by 10 picture; the palette's width follows the picture's width.
  QImage picture(200, 10, QImage::Format_RGB32);
  picture.fill(Qt::blue);
  ASSERT_TRUE(picture.save(wide, "BMP"));
  dialogs.planFile(wide);
  picker()->button(QStringLiteral("ChoosePal"))->trigger();
  EXPECT_EQ(picker()->picColor()->width(), 200);
  EXPECT_EQ(stored(QStringLiteral("Allg"), QStringLiteral("ColorPal")), wide);
  // The next choice starts at the palette in use.
  dialogs.planCancel();
  picker()->button(QStringLiteral("ChoosePal"))->trigger();
  EXPECT_EQ(dialogs.fileRequests().back().fileName, wide);
  EXPECT_EQ(picker()->picColor()->width(), 200);
}

}  // namespace
