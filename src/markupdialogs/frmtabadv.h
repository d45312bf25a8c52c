#pragma once
#include <QDialog>

class QComboBox;
class QLineEdit;

namespace qv {

class ColourEdit;
class TilePreview;

// "Tableoptions": the table attributes the wizard does not show. The caller fills the fields,
// shows it, and reads them back when it was closed with OK.
class frmTabAdv : public QDialog {
  Q_OBJECT
 public:
  explicit frmTabAdv(QWidget *parent = nullptr);

  struct Values {
    QString background;
    QString align;
    QString colours[4];  // background, border, light border, dark border
  };
  void setValues(const Values &values);
  Values values() const;
  bool Cancel() const { return result() != QDialog::Accepted; }

  TilePreview *preview() const { return m_preview; }

 protected:
  bool eventFilter(QObject *watched, QEvent *event) override;

 private:
  void browse();
  void chooseColour(int row);
  void showPicture();

  QLineEdit *m_background = nullptr;
  TilePreview *m_preview = nullptr;
  ColourEdit *m_colours[4] = {};
  QComboBox *m_align = nullptr;
};

}  // namespace qv
