#include "document/webdoc.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWebEngineHistory>
#include <QWebEnginePage>
#include <QWebEngineView>

#include "document/offlineinterceptor.h"
#include "document/webaddress.h"

namespace qv {

namespace {

// What the preview shows for an address it did not load because it is offline.
QString OfflinePageHtml(const QString &address) {
  return QStringLiteral(
             "<html><head><title>Offline</title></head>"
             "<body style=\"font-family: sans-serif; margin: 2em\">"
             "<h2>The preview is offline</h2>"
             "<p>The address <b>%1</b> is not on this computer, so the preview did not load it.</p>"
             "<p>To load pages from the network, clear the check box <b>Offline</b> on the Browser tool "
             "bar and load the page again.</p></body></html>")
      .arg(address.toHtmlEscaped());
}

bool choosePrinter(QPrinter &printer, bool ask, QWidget *parent) {
  printer.setResolution(300);
  if (!ask) return true;
  QPrintDialog dialog(&printer, parent);
  return dialog.exec() == QDialog::Accepted;
}

webDoc::PrinterChooser &chooserSlot() {
  static webDoc::PrinterChooser chooser = choosePrinter;
  return chooser;
}

}  // namespace

webDoc::webDoc(QWidget *parent)
    : QWidget(parent),
      m_interceptor(std::make_unique<OfflineInterceptor>()),
      m_pending(QStringLiteral("about:blank")) {
  m_layout = new QVBoxLayout(this);
  m_layout->setContentsMargins(0, 0, 0, 0);
}

webDoc::~webDoc() {
  // The page asks the interceptor until it is gone, so it must go first.
  delete m_view;
  m_view = nullptr;
}

void webDoc::Navigate(const QString &address) {
  m_pending = address;
  m_htmlPending = false;
  leaveStoppedNotice();
  if (m_view)
    m_view->load(AddressToUrl(address));
  else if (isVisible())
    createView();
}

void webDoc::setHtml(const QString &html, const QUrl &base) {
  m_htmlPending = true;
  m_html = html;
  m_htmlBase = base;
  leaveStoppedNotice();
  if (m_view)
    m_view->setHtml(html, base);
  else if (isVisible())
    createView();
}

void webDoc::GoBack() {
  if (m_view) m_view->back();
}

void webDoc::GoForward() {
  if (m_view) m_view->forward();
}

void webDoc::Stop() {
  if (m_view) m_view->stop();
}

void webDoc::Refresh() {
  if (showsStoppedNotice())
    tryAgain();
  else if (m_view)
    m_view->reload();
}

bool webDoc::Offline() const { return m_interceptor->offline(); }

void webDoc::setOffline(bool on) { m_interceptor->setOffline(on); }

QString webDoc::LocationURL() const {
  return UrlToLocation(m_view ? m_view->url() : AddressToUrl(m_pending));
}

QString webDoc::title() const { return m_view ? m_view->title() : QString(); }

bool webDoc::canGoBack() const { return m_canBack; }

bool webDoc::canGoForward() const { return m_canForward; }

bool webDoc::ExecWB(int command, int option) {
  if (command != ExecPrint || !m_view || m_printer) return false;
  m_printer = std::make_unique<QPrinter>();
  if (!chooserSlot()(*m_printer, option != PrintDirect, this)) {
    m_printer.reset();
    return false;
  }
  m_view->print(m_printer.get());
  return true;
}

bool webDoc::showsStoppedNotice() const { return m_stopped && !m_stopped->isHidden(); }

void webDoc::leaveStoppedNotice() {
  // A page asked for anew starts a new page process: the view comes back for it.
  if (!m_view || !showsStoppedNotice()) return;
  m_stopped->hide();
  m_view->show();
  setFocusProxy(m_view);
}

void webDoc::tryAgain() {
  if (!m_view || !showsStoppedNotice()) return;
  leaveStoppedNotice();
  // A page that never got a process has no address of its own to reload yet.
  if (m_view->url().isEmpty() || m_view->url() == QUrl(QStringLiteral("about:blank"))) {
    if (m_htmlPending)
      m_view->setHtml(m_html, m_htmlBase);
    else
      m_view->load(AddressToUrl(m_pending));
  } else {
    m_view->reload();
  }
}

void webDoc::showStoppedNotice() {
  // A widget of ours rather than a page: the engine that would show a page is what failed.
  if (!m_stopped) {
    m_stopped = new QWidget(this);
    m_stopped->setObjectName(QStringLiteral("pageViewStopped"));
    m_stopped->setAutoFillBackground(true);
    auto *layout = new QVBoxLayout(m_stopped);
    layout->setContentsMargins(24, 24, 24, 24);
    auto *heading = new QLabel(QStringLiteral("<h3>The page view stopped</h3>"), m_stopped);
    auto *text = new QLabel(QStringLiteral("The browser engine's process that draws this page ended "
                                           "before its time. The document and its text are not "
                                           "affected."),
                            m_stopped);
    text->setWordWrap(true);
    auto *again = new QPushButton(QStringLiteral("&Try Again"), m_stopped);
    again->setObjectName(QStringLiteral("tryAgain"));
    connect(again, &QPushButton::clicked, this, &webDoc::tryAgain);
    layout->addWidget(heading);
    layout->addWidget(text);
    layout->addWidget(again, 0, Qt::AlignLeft);
    layout->addStretch();
    m_layout->addWidget(m_stopped);
  }
  const bool hadFocus = m_view->hasFocus() || (m_view->focusProxy() && m_view->focusProxy()->hasFocus());
  m_view->hide();
  m_stopped->show();
  setFocusProxy(m_stopped->findChild<QPushButton *>());
  if (hadFocus) setFocus();
}

bool webDoc::hasView() const { return m_view != nullptr; }

QWebEngineView *webDoc::view() const { return m_view; }

void webDoc::setPrinterChooser(PrinterChooser chooser) {
  chooserSlot() = chooser ? std::move(chooser) : PrinterChooser(choosePrinter);
}

webDoc::PrinterChooser webDoc::printerChooser() { return chooserSlot(); }

void webDoc::showEvent(QShowEvent *event) {
  QWidget::showEvent(event);
  if (!m_view) createView();
}

bool webDoc::eventFilter(QObject *watched, QEvent *event) {
  if (watched == m_renderWidget && event->type() == QEvent::MouseMove)
    emit PageMouseMove(static_cast<QMouseEvent *>(event)->position().toPoint());
  return QWidget::eventFilter(watched, event);
}

void webDoc::createView() {
  m_view = new QWebEngineView(this);
  QWebEnginePage *page = m_view->page();
  page->setUrlRequestInterceptor(m_interceptor.get());
  connect(page, &QWebEnginePage::titleChanged, this, &webDoc::TitleChange);
  connect(page, &QWebEnginePage::linkHovered, this, &webDoc::StatusTextChange);
  connect(page, &QWebEnginePage::urlChanged, this, &webDoc::reportHistory);
  connect(page, &QWebEnginePage::loadStarted, this, &webDoc::reportHistory);
  connect(page, &QWebEnginePage::loadFinished, this, [this](bool ok) {
    reportHistory();
    watchRenderWidget();
    // A page refused because the view is offline gets a word of ours instead of the engine's
    // error page; its address stays the one the user asked for.
    const QUrl requested = m_view->page()->requestedUrl();
    if (!ok && Offline() && !IsLocalRequest(requested)) {
      m_view->setHtml(OfflinePageHtml(requested.toString()), requested);
      return;
    }
    emit DocumentComplete(LocationURL());
  });
  connect(page, &QWebEnginePage::renderProcessTerminated, this,
          [this](QWebEnginePage::RenderProcessTerminationStatus status, int) {
            if (status != QWebEnginePage::NormalTerminationStatus) showStoppedNotice();
          });
  connect(m_view, &QWebEngineView::printFinished, this, [this](bool success) {
    // The view may still hold the printer while it reports; let it go once it is done.
    QMetaObject::invokeMethod(
        this,
        [this, success] {
          m_printer.reset();
          emit PrintFinished(success);
        },
        Qt::QueuedConnection);
  });
  m_layout->addWidget(m_view);
  // The page view is made on first show, often just after the document asked for the
  // keyboard: the page takes it over.
  setFocusProxy(m_view);
  if (m_htmlPending)
    m_view->setHtml(m_html, m_htmlBase);
  else
    m_view->load(AddressToUrl(m_pending));
}

void webDoc::watchRenderWidget() {
  // The widget that draws the page changes when a page moves to another renderer.
  QWidget *render = m_view->focusProxy();
  if (render == m_renderWidget) return;
  if (m_renderWidget) m_renderWidget->removeEventFilter(this);
  m_renderWidget = render;
  if (render) {
    render->setMouseTracking(true);
    render->installEventFilter(this);
  }
}

void webDoc::reportHistory() {
  const bool forward = m_view->history()->canGoForward();
  const bool back = m_view->history()->canGoBack();
  if (forward != m_canForward) {
    m_canForward = forward;
    emit CommandStateChange(CommandForward, forward);
  }
  if (back != m_canBack) {
    m_canBack = back;
    emit CommandStateChange(CommandBack, back);
  }
}

}  // namespace qv
