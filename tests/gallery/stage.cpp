#include "stage.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QFile>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QScreen>
#include <QTabBar>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include "core/settingkeys.h"
#include "document/frmdocument.h"
#include "document/htmtext.h"
#include "mainwindow/console/consolecommands.h"
#include "mainwindow/frame/frmmain.h"
#include "mainwindow/frame/outputpane.h"
#include "mainwindow/frame/toolbarstrip.h"

namespace qvgallery {

namespace {

// Every pop-up menu on screen: a submenu opened from a menu is a window of its own.
QList<QWidget *> openMenus() {
  QList<QWidget *> menus;
  for (QWidget *w : QApplication::topLevelWidgets())
    if (qobject_cast<QMenu *>(w) && w->isVisible()) menus << w;
  return menus;
}

bool hasWindowFrame(const QWidget *window) {
  const Qt::WindowType type = window->windowType();
  return type != Qt::Popup && type != Qt::ToolTip && type != Qt::SplashScreen &&
         !(window->windowFlags() & Qt::FramelessWindowHint) &&
         !(window->windowFlags() & Qt::BypassWindowManagerHint);
}

// Closes a dialog the way Escape does; a message box without an escape button takes its last
// rejecting answer.
void dismissDefault(QWidget *shown) {
  if (auto *box = qobject_cast<QMessageBox *>(shown)) {
    QAbstractButton *escape = box->escapeButton();
    if (!escape)
      for (QAbstractButton *b : box->buttons())
        if (box->buttonRole(b) == QMessageBox::RejectRole || box->buttonRole(b) == QMessageBox::NoRole)
          escape = b;
    if (escape) {
      escape->click();
      return;
    }
  }
  if (auto *dialog = qobject_cast<QDialog *>(shown)) {
    dialog->reject();
    return;
  }
  shown->close();
}

// Where a window and its frame are on screen. The window system is asked each time: the widget's
// own idea of its frame may be one it saw while the window manager was still framing it.
QRect frameRect(const QWidget *window) {
  const QWindow *handle = window->windowHandle();
  return handle ? handle->frameGeometry() : window->frameGeometry();
}

QImage grabScreen(const QRect &rect) {
  return QGuiApplication::primaryScreen()
      ->grabWindow(0, rect.x(), rect.y(), rect.width(), rect.height())
      .toImage();
}

}  // namespace

Subject Subject::window(QWidget *window) { return area({window}); }

Subject Subject::area(const QList<QWidget *> &parts, int margin) {
  Subject s;
  for (QWidget *w : parts) s.parts << w;
  s.margin = margin;
  return s;
}

Subject Subject::menu(QMenu *menu, const QList<QWidget *> &from) {
  QList<QWidget *> parts = openMenus();
  if (!parts.contains(menu)) parts << menu;
  return area(parts + from, 24);
}

Subject Subject::modal(std::function<void()> open, std::function<Subject(QWidget *)> shown,
                       std::function<void(QWidget *)> dismiss) {
  Subject s;
  s.open = std::move(open);
  s.shown = std::move(shown);
  s.dismiss = std::move(dismiss);
  return s;
}

Stage::Stage(qv::frmMain &frame, const QDir &site) : m_frame(frame), m_site(site) {}

QString Stage::bookmarkFile() const {
  const QString bookmarks = m_site.filePath(QStringLiteral("bookmarks.html"));
  QFile file(bookmarks);
  if (file.open(QIODevice::WriteOnly))
    file.write(
        "<DL><DT><A HREF=\"https://flour.example/\">Mill and flour</A>\n"
        "<DT><A HREF=\"https://ovens.example/stone\">Stone ovens</A>\n"
        "<DT><A HREF=\"https://market.example/\">Saturday market</A>\n</DL>\n");
  return bookmarks;
}

qv::frmDocument *Stage::document(const QString &fileName) const {
  for (QMdiSubWindow *w : m_frame.documentWindows())
    if (auto *doc = qobject_cast<qv::frmDocument *>(w->widget()))
      if (QFileInfo(doc->Filename()).fileName() == fileName) return doc;
  return nullptr;
}

qv::frmDocument *Stage::showDocument(const QString &fileName) {
  qv::frmDocument *doc = document(fileName);
  if (!doc) return nullptr;
  if (m_frame.activeDocument() != doc->subWindow()) m_frame.activateDocument(doc->subWindow(), true);
  if (doc->tabDoc()->currentIndex() != 0) doc->tabDoc()->setCurrentIndex(0);
  QCoreApplication::processEvents();
  return doc;
}

void Stage::reset() {
  while (QWidget *popup = QApplication::activePopupWidget()) popup->close();
  QList<QPointer<QWidget>> closed;
  for (QWidget *w : QApplication::topLevelWidgets())
    if (w != &m_frame && w->isVisible() && w->windowType() != Qt::Desktop) {
      w->close();
      closed << w;
    }
  // A window shown again before the window manager saw it go would be pictured half made.
  const bool gone = QTest::qWaitFor([&] {
    for (const QPointer<QWidget> &w : closed)
      if (w && w->windowHandle() && w->windowHandle()->isExposed()) return false;
    return true;
  });
  if (!gone) qWarning("gallery: a window did not go away");
  // A picture that shows Stop enabled leaves no run behind for the next.
  if (qv::ConsoleCommands *console = qv::ConsoleCommands::of(m_frame)) console->setToolRunning(false);
  if (!m_frame.outputPane()->isHidden()) m_frame.switchOutputPane();
  m_frame.toolbarStrip()->selectTab(QStringLiteral("Default"));
  // The page beside the source is a program-wide switch: only its own pictures show it.
  if (qv::keys::LivePreview.flag()) qv::keys::LivePreview.write(0L);
  if (qv::frmDocument *doc = showDocument(QStringLiteral("index.htm")))
    doc->editor()->SetSel(qv::htmRange{}, true);
  m_frame.raise();
  m_frame.activateWindow();
  if (!QTest::qWaitForWindowActive(&m_frame, 3000))
    qWarning("gallery: the main window did not become active");
}

QMenu *Stage::openMenuBarMenu(QMenu *menu, const QStringList &path) {
  QMenuBar *bar = m_frame.menuBar();
  QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(menu->menuAction()).center());
  waitShown(menu);
  return openSubmenus(menu, path);
}

QMenu *Stage::openSubmenus(QMenu *menu, const QStringList &path) {
  QMenu *current = menu;
  for (const QString &caption : path) {
    QMenu *sub = nullptr;
    for (QAction *a : current->actions())
      if (a->menu() && a->text().remove(QLatin1Char('&')) == caption) {
        current->setActiveAction(a);
        sub = a->menu();
      }
    if (!sub) return current;
    QTest::keyClick(current, Qt::Key_Right);
    waitShown(sub);
    current = sub;
  }
  return current;
}

void Stage::rightClick(QWidget *widget, const QPoint &pos) {
  // Through the window, as the window system delivers it: only then does a context menu event
  // follow the press.
  QWidget *window = widget->window();
  QTest::mouseClick(window->windowHandle(), Qt::RightButton, {}, widget->mapTo(window, pos));
}

bool Stage::waitShown(QWidget *window) {
  if (!QTest::qWaitForWindowExposed(window, 5000)) {
    qWarning("gallery: %s never showed", qPrintable(window->windowTitle()));
    return false;
  }
  if (hasWindowFrame(window)) {
    // The window manager frames a window a moment after it is mapped, and then activates it. On
    // the way Qt may report a frame that does not even hold the window.
    const auto framed = [window] {
      const QRect frame = frameRect(window);
      return frame != window->geometry() && frame.contains(window->geometry());
    };
    if (!QTest::qWaitFor(framed, 5000)) {
      qWarning("gallery: %s got no frame", qPrintable(window->windowTitle()));
      return false;
    }
    if ((window->windowType() == Qt::Dialog || window->windowType() == Qt::Window) &&
        !QTest::qWaitForWindowActive(window, 2000))
      qWarning("gallery: %s did not become active", qPrintable(window->windowTitle()));
  }
  return true;
}

bool Stage::waitSettled(const QRect &rect, int timeoutMs) {
  QElapsedTimer clock;
  clock.start();
  QImage last = grabScreen(rect);
  int same = 0;
  while (clock.elapsed() < timeoutMs) {
    QTest::qWait(60);
    const QImage now = grabScreen(rect);
    same = now == last ? same + 1 : 0;
    if (same >= 2) return true;
    last = now;
  }
  return false;
}

QRect Stage::screenRect(const Subject &subject) const {
  QRect rect;
  QRect windows;
  for (const QPointer<QWidget> &part : subject.parts) {
    if (!part || !part->isVisible()) continue;
    rect |= part->isWindow() ? frameRect(part) : QRect(part->mapToGlobal(QPoint(0, 0)), part->size());
    windows |= frameRect(part->window());
  }
  const QRect screen = QGuiApplication::primaryScreen()->geometry();
  return rect.adjusted(-subject.margin, -subject.margin, subject.margin, subject.margin) & windows & screen;
}

QImage Stage::picture(const Subject &subject, QString *failure) {
  for (const QPointer<QWidget> &part : subject.parts)
    if (part && part->isWindow() && !waitShown(part)) {
      *failure = QStringLiteral("the window never showed, or showed without its frame");
      return {};
    }
  const QRect rect = screenRect(subject);
  if (qEnvironmentVariableIsSet("QV_GALLERY_DEBUG"))
    for (const QPointer<QWidget> &part : subject.parts)
      if (part)
        qInfo() << part << part->isVisible() << part->geometry() << frameRect(part) << part->isWindow()
                << (part->windowHandle() ? part->windowHandle()->isExposed() : false) << rect;
  if (rect.isEmpty()) {
    *failure = QStringLiteral("nothing to picture is on screen");
    return {};
  }
  if (!waitSettled(rect)) qWarning("gallery: the screen did not settle; picturing it as it is");
  return grabScreen(rect);
}

QImage Stage::pictureModal(const Subject &subject, QString *failure) {
  QImage image;
  bool finished = false;
  QTimer poll;
  poll.setInterval(25);
  // The dialog runs its own event loop inside open(): it is pictured and closed from there.
  QObject::connect(&poll, &QTimer::timeout, [&] {
    QWidget *shown = QApplication::activePopupWidget();
    if (!shown) shown = QApplication::activeModalWidget();
    if (!shown || !shown->isVisible()) return;
    poll.stop();
    Subject what = subject.shown                  ? subject.shown(shown)
                   : qobject_cast<QMenu *>(shown) ? Subject::menu(static_cast<QMenu *>(shown))
                                                  : Subject::window(shown);
    image = picture(what, failure);
    (subject.dismiss ? subject.dismiss : dismissDefault)(shown);
    finished = true;
  });
  poll.start();
  subject.open();
  if (!QTest::qWaitFor([&] { return finished; }, 10000)) {
    poll.stop();
    *failure = QStringLiteral("the dialog never showed");
  }
  return image;
}

QImage Stage::take(const Shot &shot, QString *failure) {
  QImage image;
  // A window manager under load now and then frames a window late; a second try is enough.
  for (int attempt = 0; attempt < 2; ++attempt) {
    failure->clear();
    reset();
    const Subject subject = shot.subject(*this);
    image = subject.open ? pictureModal(subject, failure) : picture(subject, failure);
    if (failure->isEmpty() && (image.width() < 40 || image.height() < 40))
      *failure = QStringLiteral("the picture is only %1 by %2 pixels").arg(image.width()).arg(image.height());
    if (failure->isEmpty()) break;
    qWarning("gallery: %s: %s%s", shot.name, qPrintable(*failure), attempt == 0 ? "; trying again" : "");
  }
  return image;
}

}  // namespace qvgallery
