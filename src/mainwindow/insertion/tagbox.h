#pragma once
#include <QComboBox>

namespace qv {

// A drop-down list of the Default tool bar that says when it is about to drop down (so its
// entries can be loaded late) and hands Enter and, when asked, typed characters to its
// owner, both while closed and while its list is open.
class TagBox : public QComboBox {
  Q_OBJECT
 public:
  explicit TagBox(bool typingSearch, QWidget *parent = nullptr);

  bool isListOpen() const;
  void showPopup() override;

 signals:
  void aboutToDrop();
  // Enter while the list is closed, or on the highlighted row (row) of the open list.
  void enterPressed(int row);
  void typed(QChar character);

 protected:
  void keyPressEvent(QKeyEvent *event) override;
  bool eventFilter(QObject *watched, QEvent *event) override;

 private:
  // True when the key was taken.
  bool handleKey(QKeyEvent *event, bool inList);

  bool m_typingSearch;
};

}  // namespace qv
