#pragma once
#include <QDialog>

class QSpinBox;
class QTableWidget;

namespace qv {

class DocumentInsertion;
class NumberEdit;

// "Tebale Wizard": a grid of header and body cells and the table's attributes; OK builds the
// table into the active document and hands the counts back to the Table tool bar.
class frmTabWiz : public QDialog {
  Q_OBJECT
 public:
  frmTabWiz(DocumentInsertion &document, int columns, int rows);

  bool Cancel() const { return m_cancel; }
  QTableWidget *grid() const { return m_grid; }
  int columns() const;
  int rows() const;

 protected:
  void showEvent(QShowEvent *event) override;

 private:
  void setColumns(int count);
  void setRows(int count);
  void shadeHeader(int column);
  void advanced();
  void build();

  DocumentInsertion &m_document;
  QSpinBox *m_cols = nullptr;
  QSpinBox *m_rows = nullptr;
  QTableWidget *m_grid = nullptr;
  NumberEdit *m_width = nullptr;
  NumberEdit *m_height = nullptr;
  NumberEdit *m_spacing = nullptr;
  NumberEdit *m_padding = nullptr;
  NumberEdit *m_border = nullptr;
  QString m_background;
  QString m_align;
  QString m_colours[4];
  bool m_cancel = true;
  bool m_building = true;
};

}  // namespace qv
