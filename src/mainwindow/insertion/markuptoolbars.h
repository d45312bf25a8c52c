#pragma once
#include <QObject>
#include <functional>

#include "html/markupfragments.h"

class QAction;
class QMenu;
class QSpinBox;
class QToolBar;

namespace qv {

class frmMain;
class MarkupCommands;

// The buttons of the Default (besides its tag boxes), Text, List and Form tool bars, with
// their keys and tool tips, the Div drop-down, and the dispatch of a click by its key.
class MarkupToolbars : public QObject {
  Q_OBJECT
 public:
  MarkupToolbars(frmMain &frame, MarkupCommands &commands);

  // A button by its tool bar's name and its key; nullptr when there is none.
  QAction *button(const QString &bar, const QString &key) const;
  QMenu *divMenu() const { return m_divMenu; }

  // The Table tool bar's counts, which the table wizard starts from and hands back.
  int tableColumns() const;
  int tableRows() const;
  void setTableSize(int columns, int rows);

  // Runs a button's command of the named tool bar now; keys without a command do nothing.
  void buttonClick(const QString &bar, const QString &key);

 private:
  struct FragmentButton;
  void addFragmentButtons(const QString &bar, const FragmentButton *rows, int count, bool focusAfter);
  void addButton(const QString &bar, const QString &key, const QString &label, const QString &toolTip,
                 const std::function<void()> &command);
  void addGap(const QString &bar);
  void fillDefault();
  void fillText();
  void fillList();
  void fillForm();
  void fillTable();
  void wrapPair(const MarkupPair &pair);

  frmMain &m_frame;
  MarkupCommands &m_commands;
  QMenu *m_divMenu = nullptr;
  QSpinBox *m_tableColumns = nullptr;
  QSpinBox *m_tableRows = nullptr;
};

}  // namespace qv
