#include "mainwindow/frame/frmclipboard.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QFont>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>

#include "controls/twips.h"
#include "core/errorreport.h"
#include "core/settingkeys.h"

namespace qv {

namespace {
const QString kModule = QStringLiteral("frmClipboard");
}  // namespace

frmClipboard::frmClipboard(QWidget *owner) : QDialog(owner, Qt::Tool) {
  setObjectName(QStringLiteral("frmClipboard"));
  setWindowTitle(QStringLiteral("Clipboard"));
  setAttribute(Qt::WA_DeleteOnClose);
  m_text = new QPlainTextEdit(this);
  m_text->setObjectName(QStringLiteral("txtClipBoard"));
  m_text->setReadOnly(true);
  m_text->setLineWrapMode(QPlainTextEdit::NoWrap);
  QFont font(QStringLiteral("Courier New"));
  font.setStyleHint(QFont::Monospace);
  font.setPointSizeF(8.25);
  m_text->setFont(font);
  m_text->installEventFilter(this);
  auto *layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(m_text);

  Procedure proc(kModule, QStringLiteral("Form_Load"));
  proc.step([&] {
    // The position is the window's with its title bar, as pos() gives it back at closing; the
    // size is the inside's, as size() gives it back.
    move(TwipsToPixels(keys::ClipboardLeft.number()), TwipsToPixels(keys::ClipboardTop.number()));
    resize(TwipsToPixels(keys::ClipboardWidth.number()), TwipsToPixels(keys::ClipboardHeight.number()));
  });
  showClipboard();
  connect(QApplication::clipboard(), &QClipboard::dataChanged, this, &frmClipboard::showClipboard);
}

void frmClipboard::showClipboard() {
  // A clipboard that cannot be read shows what it showed before.
  Procedure quiet(kModule, QStringLiteral("showClipboard"), Procedure::Mode::Quiet);
  quiet.step([&] { m_text->setPlainText(QApplication::clipboard()->text()); });
}

void frmClipboard::keyPressEvent(QKeyEvent *event) {
  // Closed, not only hidden, so that it says how it closed and where it stood.
  if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
    close();
    return;
  }
  QDialog::keyPressEvent(event);
}

void frmClipboard::showEvent(QShowEvent *event) {
  QDialog::showEvent(event);
  // Brought back at start, it shows before the frame: the frame would then cover it, and the
  // window manager would not know it belongs to the frame.
  if (parentWidget() && !parentWidget()->isVisible()) parentWidget()->installEventFilter(this);
}

bool frmClipboard::eventFilter(QObject *watched, QEvent *event) {
  if (watched == parentWidget() && event->type() == QEvent::Show) {
    parentWidget()->removeEventFilter(this);
    QTimer::singleShot(0, this, [this] {
      if (windowHandle() && parentWidget()->windowHandle())
        windowHandle()->setTransientParent(parentWidget()->windowHandle());
      raise();
    });
  }
  if (watched == m_text && event->type() == QEvent::KeyRelease) {
    const auto *key = static_cast<QKeyEvent *>(event);
    if (key->key() == Qt::Key_Delete && key->modifiers() == Qt::ShiftModifier) {
      QApplication::clipboard()->clear();
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

void frmClipboard::closeWithFrame() {
  m_withFrame = true;
  close();
}

void frmClipboard::closeEvent(QCloseEvent *event) {
  Procedure quiet(kModule, QStringLiteral("Form_Unload"), Procedure::Mode::Quiet);
  quiet.step([&] { keys::ClipboardShow.write(m_withFrame ? 1L : 0L); });
  quiet.step([&] {
    keys::ClipboardLeft.write(PixelsToTwips(x()));
    keys::ClipboardTop.write(PixelsToTwips(y()));
    keys::ClipboardWidth.write(PixelsToTwips(width()));
    keys::ClipboardHeight.write(PixelsToTwips(height()));
  });
  QDialog::closeEvent(event);
}

}  // namespace qv
