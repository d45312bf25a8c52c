// The events of the editor widget, handed on as htmText's own: keys that may be dropped,
// clicks in this widget's coordinates, and dropped files instead of their addresses as text.
#include <QAbstractScrollArea>
#include <QContextMenuEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QTimer>

#include <Qsci/qsciscintilla.h>

#include "document/htmtext.h"
#include "document/htmtextprivate.h"
#include "document/macrostore.h"

namespace qv {

int htmText::registeredCommandOf(const QKeyEvent *key) const {
  const int modifiers = int(key->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier |
                                                Qt::MetaModifier | Qt::KeypadModifier));
  return MacroStore::registeredCommandFor(key->key() | modifiers);
}

QPair<long, long> htmText::selectionPositions() const {
  return {long(m_sci->SendScintilla(QsciScintillaBase::SCI_GETANCHOR)),
          long(m_sci->SendScintilla(QsciScintillaBase::SCI_GETCURRENTPOS))};
}

bool htmText::eventFilter(QObject *watched, QEvent *event) {
  QAbstractScrollArea *const input = editorWidget();
  if (watched == input) {
    if (event->type() == QEvent::ShortcutOverride && registeredCommandOf(static_cast<QKeyEvent *>(event))) {
      // The program's keys in the editor's table win over the frame's shortcuts while the editor
      // has the keyboard, as the editor's own keys do.
      event->accept();
      return true;
    }
    if (event->type() == QEvent::KeyPress) {
      auto *key = static_cast<QKeyEvent *>(event);
      bool cancel = false;
      emit KeyDown(key->key(), key->modifiers(), &cancel);
      if (const int command = cancel ? 0 : registeredCommandOf(key)) {
        emit RegisteredCmd(command);
        checkSelection();
        return true;
      }
      const QString text = key->text();
      const bool typed = !text.isEmpty() && text.at(0).isPrint() &&
                         !(key->modifiers() & (Qt::ControlModifier | Qt::MetaModifier));
      if (!cancel && typed) emit KeyPress(text, &cancel);
      if (cancel) return true;
      // Delivered here so the change it makes is seen before the next event.
      deliverTyping(input, event);
      checkOvertype();
      checkSelection();
      return true;
    }
    if (event->type() == QEvent::InputMethod) {
      deliverTyping(input, event);
      checkSelection();
      return true;
    }
    if (event->type() == QEvent::KeyRelease) {
      auto *key = static_cast<QKeyEvent *>(event);
      emit KeyUp(key->key(), key->modifiers());
    }
  }
  if (watched == input || watched == input->viewport()) {
    if (event->type() == QEvent::ContextMenu) {
      emit RClick(static_cast<QContextMenuEvent *>(event)->globalPos());
      return true;
    }
  }
  if (watched == input->viewport()) {
    switch (event->type()) {
      case QEvent::MouseButtonPress:
      case QEvent::MouseMove:
      case QEvent::MouseButtonRelease: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        const QPoint at = input->viewport()->mapTo(this, mouse->position().toPoint());
        if (event->type() == QEvent::MouseMove) {
          emit MouseMove(mouse->buttons(), mouse->modifiers(), at);
          break;
        }
        if (event->type() == QEvent::MouseButtonPress) {
          emit MouseDown(mouse->button(), mouse->modifiers(), at);
          // A click moves the caret where the editor records nothing: the macro gets it as the
          // program's selection.
          d->clickFrom = d->macros.recording() ? selectionPositions() : QPair<long, long>(-1, -1);
        } else {
          emit MouseUp(mouse->button(), mouse->modifiers(), at);
        }
        // The click moves the caret only once Scintilla has seen it.
        QTimer::singleShot(0, this, [this] {
          if (d->clickFrom.first >= 0 && d->macros.recording()) {
            const QPair<long, long> now = selectionPositions();
            d->macros.recordSelect(d->clickFrom.first, d->clickFrom.second, now.first, now.second);
            d->clickFrom = now;
          }
          checkSelection();
        });
        break;
      }
      case QEvent::DragEnter:
      case QEvent::DragMove: {
        auto *drag = static_cast<QDropEvent *>(event);
        if (drag->mimeData()->hasUrls()) {
          // Files are never pasted in as their addresses.
          if (d->acceptFileDrops)
            drag->acceptProposedAction();
          else
            drag->ignore();
          return true;
        }
        if (!m_dragDrop) {
          drag->ignore();
          return true;
        }
        break;
      }
      case QEvent::Drop: {
        auto *drop = static_cast<QDropEvent *>(event);
        if (drop->mimeData()->hasUrls()) {
          if (!d->acceptFileDrops) {
            drop->ignore();
            return true;
          }
          QStringList paths;
          for (const QUrl &url : drop->mimeData()->urls())
            if (url.isLocalFile()) paths << url.toLocalFile();
          drop->acceptProposedAction();
          if (!paths.isEmpty()) emit FilesDropped(paths);
          return true;
        }
        if (!m_dragDrop) return true;
        break;
      }
      default:
        break;
    }
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace qv
