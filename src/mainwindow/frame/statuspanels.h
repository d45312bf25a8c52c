#pragma once
#include <QHash>
#include <QStatusBar>
#include <QVector>

#include "document/documenthost.h"

class QLabel;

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

 signals:
  void panelClicked(int number);

 protected:
  bool eventFilter(QObject *watched, QEvent *event) override;

 private:
  QLabel *addPanel(const QString &key, const QString &text, long minTwips, int stretch);
  void setKeyState(int number, bool on);

  QVector<QLabel *> m_panels;
  QHash<QString, QLabel *> m_byKey;
  bool m_overtype = false;
};

}  // namespace qv
