#pragma once
#include <QDialog>
#include <QFont>
#include <QVariantList>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QFontComboBox;
class QPushButton;
class QSpinBox;

namespace qv {

class htmText;

// The editor's properties dialog: font, tabs, indentation, margins, scroll bars, drag and
// drop, column selection, undo limit, colouring and a colour and font style per token
// class. OK applies the fields to the editor, which reports PropsChange when something
// really changed.
class EditorPropsDialog : public QDialog {
  Q_OBJECT
 public:
  // A new window-modal dialog filled from the editor.
  static EditorPropsDialog *forEditor(htmText &editor);

  // Every value the dialog can change, for telling whether OK changed anything.
  static QVariantList snapshot(const htmText &editor);

  // The colour item shown for editing, by its row in the item list.
  void selectItem(int row);
  // What the item's colour buttons would set, -1 meaning the window colour.
  void setItemColors(long foreground, long background);

 private:
  explicit EditorPropsDialog(htmText &editor);
  void showItem();
  void takeStyle();
  void chooseColor(bool background);
  void apply();

  htmText &m_editor;
  long m_colors[31];
  int m_styles[12];
  int m_item = 0;
  QString m_startFamily;
  double m_startSize = 0;
  QFontComboBox *m_fontName;
  QDoubleSpinBox *m_fontSize;
  QSpinBox *m_tabWidth;
  QCheckBox *m_expandTabs;
  QCheckBox *m_autoIndent;
  QCheckBox *m_lineNumbers;
  QCheckBox *m_leftMargin;
  QCheckBox *m_hScroll;
  QCheckBox *m_vScroll;
  QCheckBox *m_dragDrop;
  QCheckBox *m_columnSel;
  QSpinBox *m_undoLimit;
  QCheckBox *m_colorSyntax;
  QComboBox *m_items;
  QPushButton *m_fore;
  QPushButton *m_back;
  QCheckBox *m_backWindow;
  QCheckBox *m_bold;
  QCheckBox *m_italic;
  QCheckBox *m_underline;
};

}  // namespace qv
