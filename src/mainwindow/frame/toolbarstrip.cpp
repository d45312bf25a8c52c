/*
 * Hosts a tab bar and seven tool bars in one fixed-height panel. Every bar lies at the same place
 * below the tabs, and each tab's data holds the bar's name, which is also its key in m_bars.
 * Selecting a tab, by click or by code, lays out the panel again and raises that bar. switchBar
 * adds or removes a tab, and the strip itself when needed, then stores the new state. A panel
 * resize reruns the layout, and a right-button release over the tabs asks for a menu.
 */
#include "mainwindow/frame/toolbarstrip.h"

#include <QMouseEvent>
#include <QTabBar>

#include "controls/twips.h"
#include "core/apppaths.h"
#include "core/errorreport.h"
#include "core/settingkeys.h"

namespace qv {

namespace {
// Object names by index, parallel to barNames; both lists hold seven entries.
const char *const kObjectNames[] = {"tbDefault", "tbText",  "tbTab",    "tbList",
                                    "tbForm",    "tbColor", "tbBrowser"};
}

const QStringList &ToolbarStrip::barNames() {
  static const QStringList names{QStringLiteral("Default"), QStringLiteral("Text"), QStringLiteral("Table"),
                                 QStringLiteral("List"),    QStringLiteral("Form"), QStringLiteral("Color"),
                                 QStringLiteral("Browser")};
  return names;
}

ToolbarStrip::ToolbarStrip(QWidget *parent)
    : QToolBar(parent), m_panel(new QWidget), m_tabs(new QTabBar(m_panel)) {
  setObjectName(QStringLiteral("picToolbar"));
  setWindowTitle(QStringLiteral("Toolbars"));
  setMovable(false);
  setFloatable(false);
  setContentsMargins(0, 0, 0, 0);
  m_tabs->setObjectName(QStringLiteral("tabToolbar"));
  m_tabs->setDrawBase(false);
  m_tabs->setExpanding(false);
  m_panel->setFixedHeight(TwipsToPixels(820));
  m_panel->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  m_panel->installEventFilter(this);
  m_tabs->installEventFilter(this);

  for (int i = 0; i < barNames().size(); ++i) {
    const QString &name = barNames().at(i);
    auto *bar = new QToolBar(name, m_panel);
    bar->setObjectName(QLatin1String(kObjectNames[i]));
    bar->setMovable(false);
    bar->setFloatable(false);
    // The bars lie on top of each other: the one in front must hide the buttons behind it.
    bar->setAutoFillBackground(true);
    m_bars.insert(name, bar);
    const int index = m_tabs->addTab(name);
    m_tabs->setTabData(index, name);
  }
  addWidget(m_panel);
  connect(m_tabs, &QTabBar::currentChanged, this, [this](int index) { bringToFront(index); });
  // The first tab added became current before the connect above, so its bar is brought to the
  // front here.
  bringToFront(m_tabs->currentIndex());
}

QStringList ToolbarStrip::tabKeys() const {
  QStringList keys;
  for (int i = 0; i < m_tabs->count(); ++i) keys << m_tabs->tabData(i).toString();
  return keys;
}

QString ToolbarStrip::selectedKey() const {
  const int index = m_tabs->currentIndex();
  return index < 0 ? QString() : m_tabs->tabData(index).toString();
}

bool ToolbarStrip::isBarOn(const QString &name) const {
  const QToolBar *b = bar(name);
  return b && !b->isHidden();
}

int ToolbarStrip::tabIndex(const QString &name) const {
  for (int i = 0; i < m_tabs->count(); ++i)
    if (m_tabs->tabData(i).toString() == name) return i;
  return -1;
}

void ToolbarStrip::dropAtStart(const QString &name) {
  const int index = tabIndex(name);
  if (index >= 0) m_tabs->removeTab(index);
  if (QToolBar *b = bar(name)) b->hide();
  if (m_tabs->count() == 0) hide();
}

void ToolbarStrip::switchBar(const QString &name) {
  QToolBar *b = bar(name);
  if (!b) return;
  Procedure proc(QStringLiteral("frmMain"), QStringLiteral("switchBar"));
  proc.step([&] {
    if (!b->isHidden()) {
      const int index = tabIndex(name);
      if (index >= 0) m_tabs->removeTab(index);
      b->hide();
      if (m_tabs->count() > 0) {
        m_tabs->setCurrentIndex(0);
        // Called directly because setCurrentIndex emits nothing when index 0 is already current.
        bringToFront(0);
      } else {
        hide();
      }
    } else {
      show();
      // A switched-on bar's tab goes at the end, not at its place in barNames.
      const int index = m_tabs->addTab(name);
      m_tabs->setTabData(index, name);
      m_tabs->setCurrentIndex(index);
      bringToFront(index);
    }
  });
  // Written after the flip, so it records the new state: -1 for on, 0 for off.
  proc.step([&] { keys::toolbar(name).write(b->isHidden() ? QStringLiteral("0") : QStringLiteral("-1")); });
}

void ToolbarStrip::selectTab(const QString &name) {
  const int index = tabIndex(name);
  if (index >= 0) m_tabs->setCurrentIndex(index);
}

void ToolbarStrip::bringToFront(int index) {
  // -1 arrives when the last tab is removed, and nothing is raised then.
  if (index < 0) return;
  const QString name = m_tabs->tabData(index).toString();
  QToolBar *b = bar(name);
  if (!b) return;
  // Layout runs first so the bar has its geometry before it is shown.
  layoutPanel();
  b->show();
  b->raise();
  emit barSelected(name);
}

void ToolbarStrip::layoutPanel() {
  const int width = m_panel->width();
  const int tabHeight = m_tabs->sizeHint().height();
  m_tabs->setGeometry(0, 0, width, tabHeight);
  // Bars start below the tabs, at least 450 twips down. For example, a top of 30, a tallest bar
  // hint of 40 and a panel height of 55 make the panel grow to 70.
  const int top = qMax(TwipsToPixels(450), tabHeight);
  // The strip's height in twips suits the fonts it was first measured with; a bar whose boxes
  // need more is not cut off.
  int barHeight = 0;
  for (const QToolBar *b : std::as_const(m_bars)) barHeight = qMax(barHeight, b->sizeHint().height());
  // The panel only grows; the resize this causes reruns the layout, which then finds the height
  // enough and stops.
  if (top + barHeight > m_panel->height()) m_panel->setFixedHeight(top + barHeight);
  const int left = TwipsToPixels(15);
  const int barWidth = qMax(0, width - TwipsToPixels(50));
  for (QToolBar *b : std::as_const(m_bars))
    b->setGeometry(left, top, barWidth, qMax(0, m_panel->height() - top));
}

bool ToolbarStrip::eventFilter(QObject *watched, QEvent *event) {
  if (watched == m_panel && event->type() == QEvent::Resize) {
    layoutPanel();
  } else if (watched == m_tabs && event->type() == QEvent::MouseButtonRelease) {
    const auto *mouse = static_cast<QMouseEvent *>(event);
    if (mouse->button() == Qt::RightButton) {
      emit menuRequested(mouse->globalPosition().toPoint());
      // Consumed so the right click never reaches the tab bar; other buttons pass on.
      return true;
    }
  }
  return QToolBar::eventFilter(watched, event);
}

}  // namespace qv
