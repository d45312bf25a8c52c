/*
 * Switches one document window between its source and preview tabs and relays what the page view
 * reports to the frame. A tab change goes to showSource at once or to showPreview through the
 * event loop. showPreview picks the preview path once, writes the text there and loads it.
 * deleteFiles gives that path up again. The tool bar tab in front before the preview is kept in
 * m_toolbarTab and brought back by showSource. Steps that run the event loop are followed by a
 * QPointer check, since a queued command may have closed the document.
 */
#include "document/docpreview.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QTabBar>

#include "controls/ctlruler.h"
#include "controls/twips.h"
#include "core/apppaths.h"
#include "core/errorreport.h"
#include "core/ini.h"
#include "core/paths.h"
#include "core/settingkeys.h"
#include "core/settingnumber.h"
#include "document/busypointer.h"
#include "document/documenthost.h"
#include "document/frmdocument.h"
#include "document/htmtext.h"
#include "document/previewrules.h"
#include "document/webdoc.h"

namespace qv {

namespace {
const QString kModule = QStringLiteral("frmDocument");
const QString kBrowser = QStringLiteral("Browser");
// Tab indices of the document's tab bar: the source is the first tab, the preview the second.
constexpr int kSourceTab = 0;
constexpr int kPreviewTab = 1;

// With a title "Home" the caption is "Preview (F12) - [Home]"; with no title it is just "Preview
// (F12)".
QString previewCaption(const QString &title) {
  const QString caption = QStringLiteral("Preview (F12)");
  return title.isEmpty() ? caption : caption + QStringLiteral(" - [") + title + QLatin1Char(']');
}

}  // namespace

DocPreview::DocPreview(frmDocument &document, DocumentHost *host)
    : QObject(&document), m_doc(document), m_host(host) {
  connect(m_doc.tabDoc(), &QTabBar::currentChanged, this, &DocPreview::tabChanged);
  webDoc *page = m_doc.pageView();
  connect(page, &webDoc::TitleChange, this, &DocPreview::onTitle);
  connect(page, &webDoc::StatusTextChange, this, &DocPreview::onStatusText);
  connect(page, &webDoc::CommandStateChange, this, &DocPreview::historyChanged);
  connect(page, &webDoc::DocumentComplete, this, &DocPreview::onDocumentComplete);
  connect(page, &webDoc::PageMouseMove, this, &DocPreview::onPageMouseMove);
}

bool DocPreview::isPreviewShown() const { return m_doc.tabDoc()->currentIndex() == kPreviewTab; }

bool DocPreview::isActive() const { return m_host && m_host->activeDocument() == m_doc.subWindow(); }

// Every file is tried even after one fails, and only the first failure's reason is written to
// error.
bool DocPreview::deleteFiles(FileError *error) {
  bool ok = true;
  for (const QString &file : PreviewFiles(m_path)) {
    QFile f(file);
    if (!f.exists() || f.remove()) continue;
    if (ok && error) {
      error->number = static_cast<int>(f.error());
      error->description = f.errorString();
    }
    ok = false;
  }
  m_path.clear();
  return ok;
}

void DocPreview::tabChanged(int index) {
  Procedure quiet(kModule, QStringLiteral("tabChanged"), Procedure::Mode::Quiet);
  quiet.step([&] { m_doc.hideCompletion(); });
  BusyPointer busy;
  quiet.step([&] {
    if (!m_host) return;
    const QString front = m_host->frontToolbar();
    // The position is stored from 1. For tabs A, B, C with B in front it becomes 2, and a name not
    // in the list gives 0, meaning none. The browser tab is never remembered, so leaving the
    // preview does not bring it back.
    if (!front.isEmpty() && front != kBrowser) m_toolbarTab = m_host->toolbarTabs().indexOf(front) + 1;
  });
  // The source comes at once, so keys typed right after F11 reach it. The preview waits for the
  // event loop: a click changes the tab on the button's press, and making the browser view inside
  // that press loses the release, after which the tab strip keeps every pointer move to itself.
  if (index == kSourceTab) showSource();
  if (index == kPreviewTab)
    QMetaObject::invokeMethod(
        this,
        [this] {
          // The user may have switched back to the source before this queued call runs, so the
          // preview is only built if its tab is still current.
          if (isPreviewShown()) showPreview();
        },
        Qt::QueuedConnection);
}

void DocPreview::showSource() {
  Procedure quiet(kModule, QStringLiteral("showSource"), Procedure::Mode::Quiet);
  quiet.step([&] { m_doc.RefreshDisp(); });
  quiet.step([&] {
    // The source view takes the page title off the preview tab and clears the browser status
    // panel.
    m_doc.tabDoc()->setTabText(kPreviewTab, previewCaption(QString()));
    if (m_host) m_host->setStatusText(StatusPanel::Browser, QString());
  });
  quiet.step([&] {
    m_doc.editor()->raise();
    m_doc.editor()->show();
    m_doc.viewShown(isActive());
    m_doc.pageView()->hide();
  });
  // The wait runs queued commands, and one of them may close this document.
  const QPointer<DocPreview> alive(this);
  quiet.step([&] { QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents); });
  if (!alive) return;
  quiet.step([&] {
    // The strip may have lost tabs since the position was stored, so an index past its end is
    // ignored.
    if (!m_host || m_toolbarTab == 0) return;
    const QStringList keys = m_host->toolbarTabs();
    if (m_toolbarTab <= keys.size()) m_host->showToolbar(keys.at(m_toolbarTab - 1));
  });
}

void DocPreview::showPreview() {
  Procedure quiet(kModule, QStringLiteral("showPreview"), Procedure::Mode::Quiet);
  // Making the page view and waiting for it run queued commands, and one of them may close
  // this document.
  const QPointer<DocPreview> alive(this);
  quiet.step([&] {
    if (m_host) m_host->prepareForPageView();
  });
  if (!alive) return;
  quiet.step([&] {
    // The path is chosen once and reused by each later preview until deleteFiles clears it.
    if (m_path.isEmpty()) m_path = PreviewPathFor(m_doc.Filename());
  });
  // A failed write has told the user; the page view still shows what the file holds.
  quiet.step([&] {
    if (!m_path.isEmpty()) m_doc.SaveCopy(m_path);
  });
  quiet.step([&] {
    m_doc.editor()->hide();
    m_doc.pageView()->show();
    m_doc.pageView()->raise();
    m_doc.viewShown(isActive());
  });
  quiet.step([&] { loadPreview(); });
  if (!alive) return;
  quiet.step([&] { QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents); });
  if (!alive) return;
  quiet.step([&] {
    if (!m_path.isEmpty()) emit previewShown(m_path, m_doc.pageView()->Offline());
  });
  quiet.step([&] {
    if (m_host) m_host->showToolbar(kBrowser);
  });
}

void DocPreview::loadPreview() {
  if (m_path.isEmpty()) return;
  webDoc *page = m_doc.pageView();
  const PreviewAddress address = PreviewAddressFor(
      m_path, m_host ? m_host->previewServer() : PreviewServerFromSettings(appPaths().iniFile));
  bool offline = false;
  // Only a preview read straight from disk follows the Offline setting; one served through the
  // preview server always loads online.
  if (!address.server) offline = keys::Offline.flag();
  page->setOffline(offline);
  // PreviewReloads compares the address with what the page view already shows, choosing a refresh
  // of the same page over a new navigation.
  if (PreviewReloads(address, page->LocationURL()))
    page->Refresh();
  else
    page->Navigate(address.address);
}

void DocPreview::onTitle(const QString &title) {
  if (isPreviewShown()) m_doc.tabDoc()->setTabText(kPreviewTab, previewCaption(title));
}

void DocPreview::onStatusText(const QString &text) {
  if (isPreviewShown() && m_host) m_host->setStatusText(StatusPanel::Browser, text);
}

void DocPreview::onDocumentComplete(const QString &address) {
  emit pageLoaded(address);
  // A reload that keeps the title reports no change, yet the source view took it off the tab.
  onTitle(m_doc.pageView()->title());
}

void DocPreview::onPageMouseMove(const QPoint &pos) {
  const QSize area = m_doc.pageView()->size();
  // Positions on or past the edges are ignored, for example x equal to 0 or equal to the view's
  // width.
  if (pos.x() <= 0 || pos.y() <= 0 || pos.x() >= area.width() || pos.y() >= area.height()) return;
  Procedure quiet(kModule, QStringLiteral("PageMouseMove"), Procedure::Mode::Quiet);
  quiet.step([&] {
    // Both rulers are skipped when the horizontal one is hidden, and they are given the position
    // in twips.
    if (m_doc.horizontalRuler()->isHidden()) return;
    m_doc.horizontalRuler()->MouseMoved(static_cast<float>(PixelsToTwips(pos.x())));
    m_doc.verticalRuler()->MouseMoved(static_cast<float>(PixelsToTwips(pos.y())));
  });
  quiet.step([&] {
    if (m_host)
      m_host->setStatusText(StatusPanel::Pos,
                            QStringLiteral("Pos: x %1, y %2 Pixel").arg(pos.x()).arg(pos.y()));
  });
}

}  // namespace qv
