#pragma once
#include <QHash>
#include <QStringList>
#include <QToolBar>

class QTabBar;

namespace qv {

// The tool bar strip below the document tool bar: a tab per switched-on tool bar, the seven
// tool bars stacked at one place with the selected one in front, and the switching rules
// that add and remove tabs and hide the strip when none is left.
class ToolbarStrip : public QToolBar {
  Q_OBJECT
 public:
  // Tab keys, captions and settings keys, in the strip's order at start.
  static const QStringList &barNames();

  explicit ToolbarStrip(QWidget *parent = nullptr);

  QToolBar *bar(const QString &name) const { return m_bars.value(name); }
  QTabBar *tabBar() const { return m_tabs; }
  QStringList tabKeys() const;
  QString selectedKey() const;

  // A tool bar counts as on while it is not hidden, whether or not it is in front.
  bool isBarOn(const QString &name) const;

  // Start-up: a tool bar switched off in the settings loses its tab and is hidden, without
  // writing anything back.
  void dropAtStart(const QString &name);

  // The user's switch: flips the tool bar, its tab and, when needed, the whole strip, and
  // stores the new state under ToolBar/<name>.
  void switchBar(const QString &name);

  void selectTab(const QString &name);

 signals:
  // A tab was selected and its tool bar brought to the front.
  void barSelected(const QString &name);
  // The right button was released over the tabs.
  void menuRequested(const QPoint &globalPos);

 protected:
  bool eventFilter(QObject *watched, QEvent *event) override;

 private:
  void layoutPanel();
  void bringToFront(int index);
  int tabIndex(const QString &name) const;

  QWidget *m_panel;
  QTabBar *m_tabs;
  QHash<QString, QToolBar *> m_bars;
};

}  // namespace qv
