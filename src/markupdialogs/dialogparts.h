#pragma once
#include <QColor>
#include <QLineEdit>
#include <QWidget>
#include <functional>

class QDialog;
class QDialogButtonBox;
class QToolButton;

namespace qv {

// A colour text: typing takes "#", digits and the letters A to F (made upper case), up to
// seven characters; other keys are dropped. A colour name already in it stays until the user
// replaces it, so nothing the page holds is cut short.
class ColourEdit : public QLineEdit {
  Q_OBJECT
 public:
  explicit ColourEdit(QWidget *parent = nullptr);
  // The colour the text stands for; invalid when it is empty or no colour.
  QColor colour() const;

 protected:
  void keyPressEvent(QKeyEvent *event) override;
};

// A number text: typing takes digits and, when percent is allowed, "%".
class NumberEdit : public QLineEdit {
  Q_OBJECT
 public:
  explicit NumberEdit(bool percent, QWidget *parent = nullptr);

 protected:
  void keyPressEvent(QKeyEvent *event) override;

 private:
  bool m_percent;
};

// A page background in small: a colour, and a picture tiled from the top left corner at its
// natural size; a notice in place of a picture that cannot be shown.
class TilePreview : public QWidget {
  Q_OBJECT
 public:
  // notice is the second line under "No Preview".
  explicit TilePreview(const QString &notice, QWidget *parent = nullptr);
  void setBackground(const QColor &colour);  // invalid: the window colour
  // Shows the picture at path; an empty path shows none.
  void setPicture(const QString &path);
  bool showsNotice() const { return m_notice; }
  // How many tiles across and down the picture takes.
  QSize tiles() const;

 protected:
  void paintEvent(QPaintEvent *event) override;

 private:
  QString m_noticeText;
  QColor m_background;
  QImage m_picture;
  bool m_notice = false;
};

// The small button beside a text that opens a chooser: a folder picture or a colour picture.
QToolButton *chooserButton(const QString &objectName, const QString &toolTip, bool colour, QWidget *parent);

// "OK" (the default button) and "Cancel", with "&Help" at a help topic (core/helptopics.h)
// unless it is 0; F1 opens the topic too. OK runs onOk, or accepts the dialog without one;
// Cancel rejects it.
QDialogButtonBox *dialogButtons(QDialog *dialog, Qt::Orientation orientation, int helpTopic,
                                const std::function<void()> &onOk = {});

// "Backpicture": the picture chooser with its preview, starting at current; the chosen
// picture's path, or empty when the user cancelled.
QString chooseBackgroundPicture(QWidget *owner, const QString &current);

// "&Help" of a dialog: the manual's page for the topic (core/helptopics.h).
void showHelpTopic(QWidget *owner, int context);

// The text of a colour, "#RRGGBB", and back: what the colour buttons start from and write.
QColor colourOfText(const QString &text);
// The same as the colour dialogs take it (red in the low byte); black for no colour.
long colourValueOfText(const QString &text);

}  // namespace qv
