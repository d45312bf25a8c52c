/*
 * Lays out one row of four navigation actions beside a scrolling tab bar, with one tab per key.
 * Each tab shows a shortened caption, while its data and tool tip hold the full key, which every
 * lookup compares in a linear scan. One event filter watches the tab bar and the navigation
 * buttons: a press on a tab selects it and reports its key, and right-button releases are consumed
 * and turned into menu requests.
 */
#include "mainwindow/frame/windowbar.h"

#include <QHBoxLayout>
#include <QMouseEvent>
#include <QStyle>
#include <QTabBar>
#include <QToolButton>

#include "core/paths.h"

namespace qv {

WindowBar::WindowBar(QWidget *parent) : QToolBar(parent) {
  setObjectName(QStringLiteral("picWindows"));
  setWindowTitle(QStringLiteral("Windowbar"));
  setMovable(false);
  setFloatable(false);

  auto *panel = new QWidget;
  auto *row = new QHBoxLayout(panel);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(2);
  m_nav = new QToolBar(panel);
  m_nav->setObjectName(QStringLiteral("tbNav"));
  m_nav->setIconSize(QSize(16, 16));
  struct Button {
    const char *key;
    const char *tip;
    QStyle::StandardPixmap icon;
  };
  const Button buttons[] = {{"First", "First Window", QStyle::SP_MediaSkipBackward},
                            {"Prev", "Previous Window", QStyle::SP_MediaSeekBackward},
                            {"Next", "Next Window", QStyle::SP_MediaSeekForward},
                            {"Last", "Last Window", QStyle::SP_MediaSkipForward}};
  // The loop index doubles as the LoopTarget value, so the buttons' order must match First,
  // Previous, Next, Last.
  for (int i = 0; i < 4; ++i) {
    QAction *action = m_nav->addAction(style()->standardIcon(buttons[i].icon), QLatin1String(buttons[i].key));
    action->setObjectName(QLatin1String(buttons[i].key));
    action->setToolTip(QLatin1String(buttons[i].tip));
    connect(action, &QAction::triggered, this, [this, i] { emit navigate(LoopTarget(i)); });
    // The filter on each button lets a right-button release over it open the navigation menu.
    if (QWidget *button = m_nav->widgetForAction(action)) button->installEventFilter(this);
  }
  row->addWidget(m_nav);

  m_tabs = new QTabBar(panel);
  m_tabs->setObjectName(QStringLiteral("tabWindows"));
  m_tabs->setExpanding(false);
  m_tabs->setUsesScrollButtons(true);
  // Captions are not elided; tabs that do not fit are reached with the scroll buttons.
  m_tabs->setElideMode(Qt::ElideNone);
  m_tabs->installEventFilter(this);
  row->addWidget(m_tabs, 1);
  panel->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  addWidget(panel);
}

int WindowBar::indexOf(const QString &key) const {
  // The first tab with the key wins; duplicates later in the bar are never found.
  for (int i = 0; i < m_tabs->count(); ++i)
    if (m_tabs->tabData(i).toString() == key) return i;
  return -1;
}

void WindowBar::setTab(int index, const QString &key) {
  m_tabs->setTabText(index, ShortFileName(key, 30));
  m_tabs->setTabToolTip(index, key);
  m_tabs->setTabData(index, key);
}

void WindowBar::addTab(const QString &key) {
  // Blocks the tab bar's signals so that the first tab becoming current emits no currentChanged;
  // the other changes below are not blocked.
  const QSignalBlocker block(m_tabs);
  setTab(m_tabs->addTab(QString()), key);
}

void WindowBar::replaceTab(const QString &oldKey, const QString &newKey) {
  const int index = indexOf(oldKey);
  // An unknown old key changes nothing; otherwise the renamed tab is also selected.
  if (index < 0) return;
  setTab(index, newKey);
  m_tabs->setCurrentIndex(index);
}

void WindowBar::selectTab(const QString &key) {
  const int index = indexOf(key);
  if (index >= 0) m_tabs->setCurrentIndex(index);
}

void WindowBar::removeTab(const QString &key) {
  const int index = indexOf(key);
  if (index >= 0) m_tabs->removeTab(index);
}

void WindowBar::clearTabs() {
  while (m_tabs->count() > 0) m_tabs->removeTab(0);
}

QStringList WindowBar::keys() const {
  QStringList list;
  for (int i = 0; i < m_tabs->count(); ++i) list << m_tabs->tabData(i).toString();
  return list;
}

int WindowBar::selectedIndex() const { return m_tabs->currentIndex(); }

bool WindowBar::eventFilter(QObject *watched, QEvent *event) {
  const QEvent::Type type = event->type();
  if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonRelease)
    return QToolBar::eventFilter(watched, event);
  const auto *mouse = static_cast<QMouseEvent *>(event);
  if (watched == m_tabs) {
    if (type == QEvent::MouseButtonPress &&
        (mouse->button() == Qt::LeftButton || mouse->button() == Qt::RightButton)) {
      // tabAt gives -1 off the tabs, so no signal is sent; a press on the current tab still
      // reports it, and the tab bar receives the press as well.
      const int index = m_tabs->tabAt(mouse->position().toPoint());
      if (index >= 0) {
        m_tabs->setCurrentIndex(index);
        emit tabPressed(m_tabs->tabData(index).toString());
      }
    } else if (type == QEvent::MouseButtonRelease && mouse->button() == Qt::RightButton) {
      emit tabMenuRequested(mouse->globalPosition().toPoint());
      return true;
    }
  } else if (type == QEvent::MouseButtonRelease && mouse->button() == Qt::RightButton) {
    emit navMenuRequested(mouse->globalPosition().toPoint());
    return true;
  }
  return QToolBar::eventFilter(watched, event);
}

}  // namespace qv
