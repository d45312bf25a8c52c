#pragma once
#include <QElapsedTimer>
#include <QHash>
#include <QStatusBar>
#include <QVector>

#include "document/documenthost.h"

class QLabel;
class QProgressBar;

namespace qv {

// The frame's status bar: nine panels in a fixed order, text panels addressed by key, and
// the four keyboard-state panels kept current by the bar itself.
class StatusPanels : public QStatusBar {
  Q_OBJECT
 public:
  explicit StatusPanels(QWidget *parent = nullptr);

  void setPanelText(const QString &key, const QString &text);
  // The key of a text panel the documents write.
  static QString keyOf(StatusPanel panel);
  QString panelText(const QString &key) const;
  // Panels numbered from 1 in their order on the bar.
  QLabel *panel(int number) const;
  QLabel *panel(const QString &key) const { return m_byKey.value(key); }

  // Re-reads caps lock, num lock and scroll lock.
  void refreshKeyStates();

  // A progress bar over the position panel for work that counts from 0 to maximum. It shows
  // only once the work has run a quarter of a second, so that short work never flashes it, and
  // is painted at once, as the work holds the event loop.
  void beginProgress(int maximum);
  void setProgress(int value);
  void endProgress();
  // Whether the work has run long enough to show the bar.
  bool progressShown() const;

 signals:
  void panelClicked(int number);

 protected:
  bool eventFilter(QObject *watched, QEvent *event) override;

 private:
  QLabel *addPanel(const QString &key, const QString &text, long minTwips, int stretch);
  void setKeyState(int number, bool on);

  QVector<QLabel *> m_panels;
  QProgressBar *m_progress = nullptr;
  QElapsedTimer m_progressClock;
  QHash<QString, QLabel *> m_byKey;
  bool m_overtype = false;
};

}  // namespace qv
