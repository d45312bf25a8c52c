/*
 * Builds a status bar of nine sunken labels, numbered 1 to 9 in the order they are added, with the
 * four keyboard panels fifth to eighth. Text panels can also be found by key through m_byKey,
 * while the keyboard panels have no key. An application-wide event filter flips the keyboard
 * panels on key presses, re-reads the lights when a lock key is released, and turns a press on any
 * label into panelClicked. A progress bar is made on first use and covers the Pos panel once work
 * outlasts kProgressDelayMs.
 */
#include "mainwindow/frame/statuspanels.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QProgressBar>

#include "controls/twips.h"

namespace qv {

namespace {
const int kCaps = 5, kNum = 6, kOvr = 7, kScrl = 8;
constexpr qint64 kProgressDelayMs = 250;

// The keyboard's lock lights as the kernel shows them; -1 when no light can be read
// (virtual displays, containers), and the bar then follows the key presses it sees.
int lockLight(const QString &suffix) {
  const QDir leds(QStringLiteral("/sys/class/leds"));
  const QStringList names = leds.entryList({QStringLiteral("*::") + suffix}, QDir::Dirs | QDir::System);
  // Starts at -1 and only rises, so one lit light among several keyboards gives 1, and an
  // unreadable file leaves the result as it was.
  int state = -1;
  for (const QString &name : names) {
    QFile file(leds.filePath(name + QStringLiteral("/brightness")));
    if (!file.open(QIODevice::ReadOnly)) continue;
    const int value = file.readAll().trimmed().toInt();
    state = qMax(state, value > 0 ? 1 : 0);
  }
  return state;
}
}  // namespace

StatusPanels::StatusPanels(QWidget *parent) : QStatusBar(parent) {
  setObjectName(QStringLiteral("sbStatusbar"));
  setSizeGripEnabled(true);
  addPanel(QStringLiteral("Browser"), QString(), 0, 1)->setMinimumWidth(64);
  addPanel(QStringLiteral("Pos"), QStringLiteral("Pos:"), 2500, 0);
  addPanel(QStringLiteral("R"), QString(), 570, 0);
  addPanel(QStringLiteral("Mod"), QString(), 1200, 0);
  // With no key, these four are reached only by number; a disabled panel shows its key as off.
  for (const char *text : {"CAPS", "NUM", "OVR", "SCRL"}) {
    QLabel *label = addPanel(QString(), QLatin1String(text), 0, 0);
    label->setEnabled(false);
  }
  addPanel(QStringLiteral("ModTime"), QString(), 800, 0);
  // Filtering the whole application lets key presses in any widget, and mouse presses on the
  // labels, reach eventFilter.
  qApp->installEventFilter(this);
  refreshKeyStates();
}

QLabel *StatusPanels::addPanel(const QString &key, const QString &text, long minTwips, int stretch) {
  auto *label = new QLabel(text, this);
  label->setFrameShape(QFrame::Panel);
  label->setFrameShadow(QFrame::Sunken);
  label->setMinimumWidth(TwipsToPixels(minTwips));
  // An empty key keeps the label out of m_byKey, but the label still takes the next panel number.
  if (!key.isEmpty()) {
    label->setObjectName(QStringLiteral("sb") + key);
    m_byKey.insert(key, label);
  }
  m_panels << label;
  addWidget(label, stretch);
  return label;
}

QString StatusPanels::keyOf(StatusPanel panel) {
  switch (panel) {
    case StatusPanel::Browser:
      return QStringLiteral("Browser");
    case StatusPanel::Pos:
      return QStringLiteral("Pos");
    case StatusPanel::ReadOnly:
      return QStringLiteral("R");
    case StatusPanel::Modified:
      return QStringLiteral("Mod");
    case StatusPanel::ModTime:
      return QStringLiteral("ModTime");
  }
  return QString();
}

void StatusPanels::setPanelText(const QString &key, const QString &text) {
  if (QLabel *label = m_byKey.value(key)) label->setText(text);
}

QString StatusPanels::panelText(const QString &key) const {
  const QLabel *label = m_byKey.value(key);
  return label ? label->text() : QString();
}

QLabel *StatusPanels::panel(int number) const {
  // A number out of range, such as 0 or 10 with nine panels, yields nullptr, which setKeyState
  // then skips.
  return number >= 1 && number <= m_panels.size() ? m_panels.at(number - 1) : nullptr;
}

void StatusPanels::setKeyState(int number, bool on) {
  if (QLabel *label = panel(number)) label->setEnabled(on);
}

void StatusPanels::refreshKeyStates() {
  const struct {
    int number;
    const char *light;
  } locks[] = {{kCaps, "capslock"}, {kNum, "numlock"}, {kScrl, "scrolllock"}};
  for (const auto &lock : locks) {
    const int state = lockLight(QLatin1String(lock.light));
    // A light that cannot be read (-1) leaves the panel as the key presses last set it.
    if (state >= 0) setKeyState(lock.number, state > 0);
  }
  setKeyState(kOvr, m_overtype);
}

void StatusPanels::beginProgress(int maximum) {
  if (!m_progress) {
    m_progress = new QProgressBar(this);
    m_progress->setObjectName(QStringLiteral("pbStatus"));
    m_progress->setTextVisible(false);
  }
  m_progress->hide();
  // A negative maximum becomes 0; the bar is hidden and the clock restarted, so each run waits the
  // full delay again.
  m_progress->setRange(0, qMax(maximum, 0));
  m_progress->setValue(0);
  m_progressClock.start();
}

bool StatusPanels::progressShown() const { return m_progress && m_progress->isVisible(); }

void StatusPanels::setProgress(int value) {
  if (!m_progress || !m_progressClock.isValid()) return;
  // A shown bar repaints itself at once when its value moves it.
  m_progress->setValue(value);
  if (m_progress->isVisible() || m_progressClock.elapsed() < kProgressDelayMs) return;
  // The bar takes the Pos panel's place only when it is first shown, not on every later value.
  if (const QLabel *pos = panel(QStringLiteral("Pos"))) m_progress->setGeometry(pos->geometry());
  m_progress->raise();
  m_progress->show();
  m_progress->repaint();
}

void StatusPanels::endProgress() {
  // Invalidating the clock makes later setProgress calls return at once until the next
  // beginProgress.
  m_progressClock.invalidate();
  if (m_progress) m_progress->hide();
}

bool StatusPanels::eventFilter(QObject *watched, QEvent *event) {
  if (event->type() == QEvent::KeyPress) {
    const auto *key = static_cast<QKeyEvent *>(event);
    // A key event reaches the filter once per widget it is offered to; count it once.
    if (watched->isWidgetType() && !key->isAutoRepeat() && watched == QApplication::focusWidget()) {
      const int lockPanel = key->key() == Qt::Key_CapsLock     ? kCaps
                            : key->key() == Qt::Key_NumLock    ? kNum
                            : key->key() == Qt::Key_ScrollLock ? kScrl
                                                               : 0;
      if (key->key() == Qt::Key_Insert && key->modifiers() == Qt::NoModifier) {
        m_overtype = !m_overtype;
        setKeyState(kOvr, m_overtype);
      } else if (lockPanel && panel(lockPanel)) {
        // Flips the panel on the press; on release, refreshKeyStates re-reads the light and
        // corrects the panel wherever a light can be read.
        setKeyState(lockPanel, !panel(lockPanel)->isEnabled());
      }
    }
  } else if (event->type() == QEvent::KeyRelease) {
    const int released = static_cast<QKeyEvent *>(event)->key();
    if (released == Qt::Key_CapsLock || released == Qt::Key_NumLock || released == Qt::Key_ScrollLock)
      refreshKeyStates();
  } else if (event->type() == QEvent::MouseButtonPress) {
    // A press on anything other than one of these labels gives index -1 and no signal; the signal
    // carries the 1-based number.
    const int index = m_panels.indexOf(qobject_cast<QLabel *>(watched));
    if (index >= 0) emit panelClicked(index + 1);
  }
  return QStatusBar::eventFilter(watched, event);
}

}  // namespace qv
