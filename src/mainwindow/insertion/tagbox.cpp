/*
 * Turns Return, Enter and, when typing search is on, single printable keys into signals for the
 * owner, whether the list is closed (keyPressEvent) or open (the view's event filter), and
 * announces each drop before the list opens.
 */
#include "mainwindow/insertion/tagbox.h"

#include <QAbstractItemView>
#include <QKeyEvent>

namespace qv {

TagBox::TagBox(bool typingSearch, QWidget *parent) : QComboBox(parent), m_typingSearch(typingSearch) {
  setEditable(false);
  // The list's own key handling is installed with the view; this filter comes later and so
  // sees the keys first.
  view()->installEventFilter(this);
}

bool TagBox::isListOpen() const { return view()->isVisible(); }

void TagBox::showPopup() {
  emit aboutToDrop();
  QComboBox::showPopup();
}

void TagBox::keyPressEvent(QKeyEvent *event) {
  // Keys that handleKey leaves go on to the combo box's own handling.
  if (!handleKey(event, false)) QComboBox::keyPressEvent(event);
}

bool TagBox::eventFilter(QObject *watched, QEvent *event) {
  if (watched == view() && event->type() == QEvent::KeyPress &&
      handleKey(static_cast<QKeyEvent *>(event), true))
    return true;
  return QComboBox::eventFilter(watched, event);
}

bool TagBox::handleKey(QKeyEvent *event, bool inList) {
  const int key = event->key();
  if (key == Qt::Key_Return || key == Qt::Key_Enter) {
    emit enterPressed(inList ? view()->currentIndex().row() : currentIndex());
    return true;
  }
  // Control, Alt or Meta chords are left alone; Shift is not checked, so capitals still reach the
  // search.
  if (!m_typingSearch || (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)))
    return false;
  const QString text = event->text();
  if (text.size() != 1 || !text.at(0).isPrint()) return false;
  emit typed(text.at(0));
  return true;
}

}  // namespace qv
