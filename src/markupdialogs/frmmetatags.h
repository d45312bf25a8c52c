/*
 * Declares the META dialog. It holds a reference to the DocumentInsertion it writes into, so that
 * object must outlive the dialog. list() and contextMenu() expose the entry list and its menu.
 */
#pragma once
#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QRadioButton;
class QStackedLayout;
class QToolBar;

namespace qv {

class DocumentInsertion;

// "Metatags": collects META elements and puts them, on OK, right before the end of the active
// document's head.
class frmMetaTags : public QDialog {
  Q_OBJECT
 public:
  explicit frmMetaTags(DocumentInsertion &document);

  QListWidget *list() const { return m_list; }
  QMenu *contextMenu() const { return m_menu; }

 protected:
  bool eventFilter(QObject *watched, QEvent *event) override;

 private:
  void fillNames();
  void propose(const QString &name);
  void showValueField(QWidget *field);
  void addElement();
  void removeElement();
  void removeAll();
  void updateButtons();
  void insertIntoDocument();

  DocumentInsertion &m_document;
  QRadioButton *m_httpEquiv = nullptr;
  QRadioButton *m_name = nullptr;
  QComboBox *m_names = nullptr;
  QLabel *m_valueLabel = nullptr;
  QLineEdit *m_value = nullptr;
  QComboBox *m_values = nullptr;
  // Holds m_value and m_values in the same spot. The one on top decides where addElement() reads
  // the value.
  QStackedLayout *m_valueStack = nullptr;
  QToolBar *m_tools = nullptr;
  QAction *m_new = nullptr;
  // The Remove and Remove all actions have menu twins; updateButtons() enables each pair together.
  QAction *m_remove = nullptr;
  QAction *m_removeAll = nullptr;
  QListWidget *m_list = nullptr;
  QMenu *m_menu = nullptr;
  QAction *m_menuRemove = nullptr;
  QAction *m_menuRemoveAll = nullptr;
};

}  // namespace qv
