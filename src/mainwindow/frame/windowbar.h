#pragma once
#include <QStringList>
#include <QToolBar>

class QTabBar;

namespace qv {

// The window bar's navigation buttons, in their order on the bar.
enum class LoopTarget : int { First = 0, Previous = 1, Next = 2, Last = 3 };

// The window bar at the bottom of the frame: four navigation buttons and one tab per
// document window, keyed by the window's caption, in the order the windows were opened.
class WindowBar : public QToolBar {
  Q_OBJECT
 public:
  explicit WindowBar(QWidget *parent = nullptr);

  QTabBar *tabBar() const { return m_tabs; }
  QToolBar *navBar() const { return m_nav; }

  void addTab(const QString &key);
  void replaceTab(const QString &oldKey, const QString &newKey);
  // Selection by code: marks the tab without activating anything.
  void selectTab(const QString &key);
  void removeTab(const QString &key);
  void clearTabs();

  QStringList keys() const;
  int selectedIndex() const;

 signals:
  void navigate(LoopTarget which);
  // The user pressed a mouse button on the tab of this window.
  void tabPressed(const QString &key);
  void tabMenuRequested(const QPoint &globalPos);
  void navMenuRequested(const QPoint &globalPos);

 protected:
  bool eventFilter(QObject *watched, QEvent *event) override;

 private:
  int indexOf(const QString &key) const;
  void setTab(int index, const QString &key);

  QToolBar *m_nav;
  QTabBar *m_tabs;
};

}  // namespace qv
