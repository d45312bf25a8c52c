/*
 * Builds the Browser tool bar and View's Editor and Preview items, and keeps them in step with the
 * document window in front. The constructor makes four history buttons, an address box and an
 * offline switch through the command registry and the bar. Each of these acts on the active
 * document's page view only when it is used. follow() listens to every new window's preview, and
 * showStateOf() redraws the whole bar when another window comes to the front.
 */
#include "mainwindow/frame/browserbar.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QStyle>
#include <QTabBar>
#include <QToolBar>

#include "core/errorreport.h"
#include "core/helpers.h"
#include "document/docpreview.h"
#include "document/frmdocument.h"
#include "document/webdoc.h"
#include "mainwindow/commands/commandregistry.h"
#include "mainwindow/frame/frmmain.h"
#include "mainwindow/frame/toolbarstrip.h"

namespace qv {

namespace {
const QString kModule = QStringLiteral("frmMain");
}

BrowserBar::BrowserBar(frmMain &frame) : QObject(&frame), m_frame(frame) {
  m_bar = frame.toolbarStrip()->bar(QStringLiteral("Browser"));
  // Each entry pairs a key with the webDoc member it calls, so one loop makes all four buttons.
  // The key is both the caption and the end of the id "toolbar.Browser.<key>", which button()
  // builds again to find the action.
  const struct {
    const char *key;
    QStyle::StandardPixmap icon;
    void (webDoc::*command)();
  } buttons[] = {{"Back", QStyle::SP_ArrowBack, &webDoc::GoBack},
                 {"Forward", QStyle::SP_ArrowForward, &webDoc::GoForward},
                 {"Stop", QStyle::SP_BrowserStop, &webDoc::Stop},
                 {"Refresh", QStyle::SP_BrowserReload, &webDoc::Refresh}};
  for (const auto &b : buttons) {
    const QString key = QLatin1String(b.key);
    const auto command = b.command;
    QAction *action =
        m_frame.commands()
            ->addToToolbar(m_bar, QStringLiteral("Browser"), QStringLiteral("toolbar.Browser.") + key, key,
                           [this, command] {
                             // The document is looked up at click time, so a click with no
                             // document open does nothing.
                             if (frmDocument *doc = activeDocument()) (doc->pageView()->*command)();
                           })
            .procedure(QStringLiteral("BrowserBar"))
            .action();
    action->setIcon(m_bar->style()->standardIcon(b.icon));
  }
  // Nothing to go back or forward to until a page view says so.
  button(QStringLiteral("Back"))->setEnabled(false);
  button(QStringLiteral("Forward"))->setEnabled(false);

  m_address = new QComboBox(m_bar);
  m_address->setObjectName(QStringLiteral("cboAddress"));
  m_address->setEditable(true);
  // The box adds nothing itself on Enter; navigateTo() keeps the list and its order.
  m_address->setInsertPolicy(QComboBox::NoInsert);
  m_address->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  m_address->setMinimumContentsLength(20);
  m_bar->addWidget(m_address);
  connect(m_address->lineEdit(), &QLineEdit::returnPressed, this,
          [this] { navigateTo(m_address->currentText()); });
  connect(m_address, &QComboBox::activated, this,
          [this](int index) { navigateTo(m_address->itemText(index)); });

  m_offline = new QCheckBox(QStringLiteral("Off&line"), m_bar);
  m_offline->setObjectName(QStringLiteral("chkOffline"));
  m_bar->addWidget(m_offline);
  // clicked fires only for the user's click, so setOfflineChecked() can set the box from a page
  // view without sending the state back.
  connect(m_offline, &QCheckBox::clicked, this, [this](bool checked) {
    Procedure proc(kModule, QStringLiteral("setOffline"));
    proc.step([&] {
      if (frmDocument *doc = activeDocument()) doc->pageView()->setOffline(checked);
    });
  });
  addViewItems();
  // The frame emits documentWindowAdded after a window is shown and activated, so follow() runs
  // once for each window added that way.
  connect(&m_frame, &frmMain::documentWindowAdded, this, &BrowserBar::follow);
  connect(m_frame.mdiArea(), &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow *window) {
    // A null window, such as when the last one closes, leaves the bar as it was.
    if (auto *doc = window ? qobject_cast<frmDocument *>(window->widget()) : nullptr) showStateOf(*doc);
  });
}

void BrowserBar::follow(QMdiSubWindow *window) {
  auto *doc = qobject_cast<frmDocument *>(window->widget());
  if (!doc) return;
  DocPreview *preview = doc->preview();
  connect(preview, &DocPreview::previewShown, this, [this](const QString &path, bool offline) {
    pushAddress(path);
    setOfflineChecked(offline);
  });
  // Only the page view of the window in front speaks for the bar.
  connect(preview, &DocPreview::historyChanged, this, [this, doc](int command, bool enabled) {
    if (activeDocument() == doc) setCommandEnabled(command, enabled);
  });
  connect(preview, &DocPreview::pageLoaded, this, [this, doc](const QString &address) {
    if (activeDocument() == doc) setAddressText(address);
  });
}

void BrowserBar::showStateOf(frmDocument &doc) {
  Procedure quiet(kModule, QStringLiteral("showStateOf"), Procedure::Mode::Quiet);
  // The address starts as the preview's path; a later pageLoaded from this front window replaces
  // it.
  quiet.step([&] { setAddressText(doc.preview()->previewPath()); });
  quiet.step([&] { setOfflineChecked(doc.pageView()->Offline()); });
  quiet.step([&] {
    setCommandEnabled(webDoc::CommandBack, doc.pageView()->canGoBack());
    setCommandEnabled(webDoc::CommandForward, doc.pageView()->canGoForward());
  });
}

QAction *BrowserBar::button(const QString &key) const {
  return m_frame.commands()->action(QStringLiteral("toolbar.Browser.") + key);
}

frmDocument *BrowserBar::activeDocument() const {
  QMdiSubWindow *window = m_frame.activeDocument();
  return window ? qobject_cast<frmDocument *>(window->widget()) : nullptr;
}

void BrowserBar::setAddressText(const QString &text) { m_address->setEditText(text); }

void BrowserBar::pushAddress(const QString &path) {
  QStringList entries;
  for (int i = 0; i < m_address->count(); ++i) entries << m_address->itemText(i);
  // At most one matching entry is removed before the path goes to index 0, so previewing a file
  // again moves it up instead of adding a duplicate.
  const int old = FindComboItem(entries, path);
  if (old >= 0) m_address->removeItem(old);
  m_address->insertItem(0, path);
  m_address->setEditText(path);
}

void BrowserBar::setOfflineChecked(bool offline) { m_offline->setChecked(offline); }

void BrowserBar::setCommandEnabled(int command, bool enabled) {
  // Any command other than Back or Forward changes nothing.
  if (command == webDoc::CommandForward) button(QStringLiteral("Forward"))->setEnabled(enabled);
  if (command == webDoc::CommandBack) button(QStringLiteral("Back"))->setEnabled(enabled);
}

void BrowserBar::navigateTo(const QString &text) {
  Procedure proc(kModule, QStringLiteral("navigateTo"));
  proc.step([&] {
    if (text.isEmpty()) return;
    // Walks from the end so that a removal does not shift entries still to be checked. Every
    // case-insensitive match goes: typing "Index.html" after "index.html" leaves one entry, the
    // new spelling, at the top.
    for (int i = m_address->count() - 1; i >= 0; --i)
      if (m_address->itemText(i).compare(text, Qt::CaseInsensitive) == 0) m_address->removeItem(i);
    m_address->insertItem(0, text);
    m_address->setCurrentIndex(0);
    // The address joins the list even when no document is open to navigate to it.
    if (frmDocument *doc = activeDocument()) doc->pageView()->Navigate(text);
  });
}

void BrowserBar::addViewItems() {
  CommandRegistry &commands = *m_frame.commands();
  const auto open = [this] { return activeDocument() != nullptr; };
  // The keys work while the menu is closed, so the commands look for a document themselves.
  m_editorItem =
      commands.add(QStringLiteral("view.editor"), QStringLiteral("Editor"), [this] { showView(0); })
          .keys({QKeySequence(Qt::Key_F11)})
          .enabledWhen(open)
          .action();
  m_previewItem =
      commands.add(QStringLiteral("view.preview"), QStringLiteral("Preview"), [this] { showView(1); })
          .keys({QKeySequence(Qt::Key_F12)})
          .enabledWhen(open)
          .action();
}

void BrowserBar::showView(int tab) {
  Procedure proc(kModule, QStringLiteral("showView"));
  proc.step([&] {
    if (frmDocument *doc = activeDocument()) doc->tabDoc()->setCurrentIndex(tab);
  });
}

}  // namespace qv
