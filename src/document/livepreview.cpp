#include "document/livepreview.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSplitter>
#include <QTabBar>

#include "core/apppaths.h"
#include "core/errorreport.h"
#include "core/settingkeys.h"
#include "core/settingsnotice.h"
#include "document/documenthost.h"
#include "document/frmdocument.h"
#include "document/htmtext.h"
#include "document/webdoc.h"

namespace qv {

namespace {
const QString kModule = QStringLiteral("LivePreview");
constexpr int kSourceTab = 0;
}  // namespace

LivePreview::LivePreview(frmDocument &document, DocumentHost *host)
    : QObject(&document), m_doc(document), m_host(host), m_schedule([this] { return textWaits(); }) {
  m_area = new QSplitter(Qt::Horizontal, &document);
  m_area->setObjectName(QStringLiteral("livePreviewSplit"));
  m_area->setChildrenCollapsible(false);
  m_area->addWidget(document.editor());
  m_page = new webDoc(m_area);
  m_page->setObjectName(QStringLiteral("livePage"));
  // The source keeps the keyboard: a click into the page still gives it the page.
  m_page->setFocusPolicy(Qt::ClickFocus);
  m_area->addWidget(m_page);
  m_page->hide();

  connect(&m_schedule, &LivePreviewSchedule::renderDue, this, &LivePreview::render);
  connect(document.editor(), &htmText::TextChanged, &m_schedule, &LivePreviewSchedule::textChanged);
  // Handled once the engine has finished reporting: the next render may start from here.
  connect(m_page, &webDoc::LoadEnded, this, &LivePreview::onLoadEnded, Qt::QueuedConnection);
  connect(document.tabDoc(), &QTabBar::currentChanged, this, &LivePreview::apply);
  SettingsNotice::follow(this, {keys::LivePreview}, [this] { apply(); });
  // A loaded file decides on the large-file view after the window is made.
  QMetaObject::invokeMethod(this, &LivePreview::apply, Qt::QueuedConnection);
}

LivePreview::~LivePreview() {
  if (!m_longPage.isEmpty()) QFile::remove(m_longPage);
}

bool LivePreview::isShown() const { return !m_page->isHidden(); }

bool LivePreview::wanted() const {
  return keys::LivePreview.flag() && !m_doc.plainMode() && m_doc.tabDoc()->currentIndex() == kSourceTab;
}

void LivePreview::apply() {
  Procedure quiet(kModule, QStringLiteral("apply"), Procedure::Mode::Quiet);
  quiet.step([&] {
    const bool on = wanted();
    if (on == isShown()) return;
    m_schedule.setEnabled(on);
    m_rendering = 0;
    if (!on) {
      m_page->hide();
      return;
    }
    if (m_host && !m_page->hasView()) m_host->prepareForPageView();
    const bool sourceHadKeys =
        m_doc.editor()->hasFocus() || m_doc.editor()->isAncestorOf(QApplication::focusWidget());
    // The text is handed over before the view is made, so the view's first page is the text's.
    m_schedule.renderSoon();
    m_page->show();
    if (!m_sized) {
      m_sized = true;
      const int half = qMax(1, m_area->width() / 2);
      m_area->setSizes({half, half});
    }
    if (sourceHadKeys) m_doc.editor()->setFocus();
  });
}

bool LivePreview::textWaits() const {
  const htmText *editor = m_doc.editor();
  const QByteArrayView text = editor->textBytes();
  return InsideOpenTag(text, text.size()) || InsideOpenTag(text, editor->bytesBeforeCaret().size());
}

QUrl LivePreview::baseUrl() const {
  // An unsaved text resolves its addresses where its preview file goes: the system's
  // temporary folder.
  const QString file = m_doc.Filename();
  if (file.isEmpty()) return QUrl::fromLocalFile(QDir::tempPath() + QLatin1Char('/'));
  return QUrl::fromLocalFile(QFileInfo(file).absoluteFilePath());
}

void LivePreview::render(int number) {
  Procedure quiet(kModule, QStringLiteral("render"), Procedure::Mode::Quiet);
  bool started = false;
  quiet.step([&] {
    if (!wanted()) return;
    const QByteArrayView bytes = m_doc.editor()->textBytes();
    const QString html = QString::fromUtf8(bytes.data(), bytes.size());
    const QPointF now = m_page->scrollPosition();
    if (!m_restoring || !now.isNull()) {
      m_scroll = now;
      m_restoring = false;
    }
    // What the window's own page view may fetch, this one may: the Offline switch as the
    // Preview tab last had it, and no local files for a page that came from the web.
    m_page->setOffline(m_doc.pageView()->Offline());
    m_page->setLocalFileAccess(m_doc.pageView()->localFileAccess());
    m_rendering = number;
    if (FitsInlinePage(bytes.size())) {
      m_page->setHtml(html, baseUrl());
      started = true;
      return;
    }
    const QString file = writeLongPage(html, baseUrl());
    if (file.isEmpty()) return;
    m_page->Navigate(file);
    started = true;
  });
  if (!started) {
    m_rendering = 0;
    m_schedule.renderFinished(number);
  }
}

void LivePreview::onLoadEnded(bool ok) {
  if (!m_rendering) return;
  const int number = m_rendering;
  m_rendering = 0;
  if (ok) {
    ++m_shown;
    if (!m_scroll.isNull()) {
      m_page->scrollTo(m_scroll);
      m_restoring = true;
    }
  }
  m_schedule.renderFinished(number);
}

QString LivePreview::writeLongPage(const QString &html, const QUrl &base) {
  if (m_longPage.isEmpty()) {
    const QString folder = appPaths().profileDir + QStringLiteral("temp");
    if (!QDir().mkpath(folder)) return QString();
    m_longPage = QDir(folder).filePath(QStringLiteral("live_%1_%2.htm")
                                           .arg(QCoreApplication::applicationPid())
                                           .arg(reinterpret_cast<quintptr>(this), 0, 16));
  }
  // The page lives apart from its document, so its relative addresses need the document's
  // place, unless it names a base of its own.
  static const QRegularExpression ownBase(QStringLiteral("<base[\\s>]"),
                                          QRegularExpression::CaseInsensitiveOption);
  QByteArray bytes;
  if (!ownBase.match(html).hasMatch()) bytes = "<base href=\"" + base.toEncoded().replace('"', "%22") + "\">";
  bytes += html.toUtf8();
  QFile out(m_longPage);
  if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) || out.write(bytes) != bytes.size())
    return QString();
  return m_longPage;
}

}  // namespace qv
