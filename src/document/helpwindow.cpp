/*
 * Shows the program's manual in a help window built on a help engine. The manual is registered in
 * a user collection whenever its stamp changes. The contents, index and search tabs all route
 * their picks through showPage into a browser that reads help-scheme pages from the engine and
 * hands other links to the desktop. present() and ReturnWhenHidden let the window be used while a
 * modal dialog is up, by lending it to the dialog and giving it back when the dialog hides or
 * closes. showTopic and showKeyword serve context help and report whether a page was found.
 */
#include "document/helpwindow.h"

#include <QAction>
#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QHelpContentWidget>
#include <QHelpEngine>
#include <QHelpIndexWidget>
#include <QHelpLink>
#include <QHelpSearchEngine>
#include <QHelpSearchQueryWidget>
#include <QHelpSearchResultWidget>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QShortcut>
#include <QSplitter>
#include <QTabWidget>
#include <QToolBar>
#include <QVBoxLayout>

#include "core/desktop.h"
#include "core/helptopics.h"

namespace qv {

namespace {

const QString kCaption = QStringLiteral("Quorvel Help");
const QString kStampKey = QStringLiteral("quorvel/manual");

// Path, size and modification time joined by "|"; moving or rebuilding the manual gives another
// stamp, which makes registerManual register it again.
QString stampOf(const QString &manual) {
  const QFileInfo info(manual);
  return info.absoluteFilePath() + QLatin1Char('|') + QString::number(info.size()) + QLatin1Char('|') +
         QString::number(info.lastModified().toMSecsSinceEpoch());
}

// While a dialog holds the keyboard every other window is blocked, so the help window becomes
// the dialog's for that time and is handed back to the desktop as the dialog goes.
class ReturnWhenHidden : public QObject {
 public:
  // Parented to the dialog so it goes with it; it also deletes itself once the help window is
  // handed back.
  ReturnWhenHidden(QWidget *dialog, frmHelp *help) : QObject(dialog), m_help(help) {
    dialog->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject *watched, QEvent *event) override {
    // Acts only while the help window still belongs to the watched dialog; the QPointer is null if
    // the help window went first.
    if ((event->type() == QEvent::Hide || event->type() == QEvent::Close) && m_help &&
        m_help->parentWidget() == watched) {
      // Geometry and visibility are read before setParent, since reparenting hides the widget.
      const QRect place = m_help->geometry();
      const bool shown = m_help->isVisible();
      m_help->setParent(nullptr, Qt::Window);
      m_help->setGeometry(place);
      if (shown) m_help->show();
      // One hand-back per lending: present() installs a new filter each time it reparents.
      deleteLater();
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  QPointer<frmHelp> m_help;
};

}  // namespace

HelpBrowser::HelpBrowser(QHelpEngine &engine, QWidget *parent) : QTextBrowser(parent), m_engine(engine) {
  setObjectName(QStringLiteral("helpPage"));
  setOpenLinks(false);
  connect(this, &QTextBrowser::anchorClicked, this, [this](const QUrl &link) {
    // Links resolve against the current page; with openLinks off, help-scheme links stay in the
    // browser and all others go to the desktop.
    const QUrl url = source().resolved(link);
    if (url.scheme() == QLatin1String("qthelp"))
      setSource(url);
    else
      desktop().openAddress(url);
  });
}

QVariant HelpBrowser::loadResource(int type, const QUrl &name) {
  // Relative resources such as images resolve against the current page; before any page is shown
  // the name is used as given.
  const QUrl url = source().isValid() ? source().resolved(name) : name;
  if (url.scheme() == QLatin1String("qthelp")) return m_engine.fileData(url);
  return QTextBrowser::loadResource(type, name);
}

frmHelp::frmHelp(const QString &collectionFile, const QString &manual, QWidget *parent)
    : QMainWindow(parent) {
  setObjectName(QStringLiteral("frmHelp"));
  setWindowTitle(kCaption);
  // The folder of the collection is made before the engine opens the collection in it.
  QDir().mkpath(QFileInfo(collectionFile).path());
  m_engine = new QHelpEngine(collectionFile, this);
  // The collection is the user's own, so the manual can be registered in it and searched.
  m_engine->setReadOnly(false);
  // The first setup lets registerManual read the registered namespaces and the stored stamp; it
  // runs setup again after a new registration.
  m_engine->setupData();
  registerManual(manual);

  m_browser = new HelpBrowser(*m_engine, this);
  connect(m_browser, &QTextBrowser::sourceChanged, this, &frmHelp::updateTitle);

  m_tabs = new QTabWidget(this);
  m_tabs->setObjectName(QStringLiteral("helpTabs"));
  QHelpContentWidget *contents = m_engine->contentWidget();
  m_tabs->addTab(contents, QStringLiteral("&Contents"));
  connect(contents, &QHelpContentWidget::linkActivated, this, &frmHelp::showPage);
  // The contents are read in the background; their first level opens as they arrive.
  connect(m_engine->contentModel(), &QHelpContentModel::contentsCreated, contents,
          [contents] { contents->expandToDepth(0); });

  auto *indexPage = new QWidget(this);
  auto *indexLayout = new QVBoxLayout(indexPage);
  auto *lookForLabel = new QLabel(QStringLiteral("&Look for:"), indexPage);
  m_lookFor = new QLineEdit(indexPage);
  m_lookFor->setObjectName(QStringLiteral("txtLookFor"));
  lookForLabel->setBuddy(m_lookFor);
  QHelpIndexWidget *index = m_engine->indexWidget();
  indexLayout->addWidget(lookForLabel);
  indexLayout->addWidget(m_lookFor);
  indexLayout->addWidget(index, 1);
  m_tabs->addTab(indexPage, QStringLiteral("&Index"));
  connect(m_lookFor, &QLineEdit::textChanged, index,
          [index](const QString &text) { index->filterIndices(text); });
  connect(m_lookFor, &QLineEdit::returnPressed, index, &QHelpIndexWidget::activateCurrentItem);
  connect(index, &QHelpIndexWidget::documentActivated, this,
          [this](const QHelpLink &document, const QString &) { showPage(document.url); });
  connect(index, &QHelpIndexWidget::documentsActivated, this,
          [this](const QList<QHelpLink> &documents, const QString &) {
            if (!documents.isEmpty()) showPage(documents.first().url);
          });

  QHelpSearchEngine *searchEngine = m_engine->searchEngine();
  auto *searchPage = new QWidget(this);
  auto *searchLayout = new QVBoxLayout(searchPage);
  searchLayout->addWidget(searchEngine->queryWidget());
  searchLayout->addWidget(searchEngine->resultWidget(), 1);
  m_tabs->addTab(searchPage, QStringLiteral("&Search"));
  connect(searchEngine->queryWidget(), &QHelpSearchQueryWidget::search, this, &frmHelp::search);
  connect(searchEngine->resultWidget(), &QHelpSearchResultWidget::requestShowLink, this, &frmHelp::showPage);

  auto *split = new QSplitter(this);
  split->addWidget(m_tabs);
  split->addWidget(m_browser);
  split->setStretchFactor(1, 1);
  // Starting widths for the tabs and the page; later growth goes to the page, which has stretch 1.
  split->setSizes({260, 640});
  setCentralWidget(split);

  QToolBar *bar = addToolBar(QStringLiteral("Navigation"));
  bar->setObjectName(QStringLiteral("helpNavigation"));
  bar->setMovable(false);
  bar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  QAction *back = bar->addAction(style()->standardIcon(QStyle::SP_ArrowBack), QStringLiteral("Back"),
                                 m_browser, &QTextBrowser::backward);
  back->setShortcut(QKeySequence::Back);
  // Both start disabled and then follow the browser's history signals.
  back->setEnabled(false);
  QAction *forward = bar->addAction(style()->standardIcon(QStyle::SP_ArrowForward), QStringLiteral("Forward"),
                                    m_browser, &QTextBrowser::forward);
  forward->setShortcut(QKeySequence::Forward);
  forward->setEnabled(false);
  connect(m_browser, &QTextBrowser::backwardAvailable, back, &QAction::setEnabled);
  connect(m_browser, &QTextBrowser::forwardAvailable, forward, &QAction::setEnabled);
  bar->addAction(style()->standardIcon(QStyle::SP_DirHomeIcon), QStringLiteral("Contents"), this,
                 &frmHelp::showContents);
  // Esc gives the keyboard back to the window that asked for help.
  auto *close = new QShortcut(QKeySequence(Qt::Key_Escape), this);
  connect(close, &QShortcut::activated, this, &QWidget::close);
  resize(920, 640);
}

void frmHelp::registerManual(const QString &manual) {
  // The namespace is read out of the .qch; when it is empty nothing is registered and showContents
  // does nothing.
  m_namespace = QHelpEngineCore::namespaceName(manual);
  if (m_namespace.isEmpty()) return;
  const QString stamp = stampOf(manual);
  // Nothing is redone when the namespace is registered and the stored stamp matches the file on
  // disk.
  const bool current = m_engine->registeredDocumentations().contains(m_namespace) &&
                       m_engine->customValue(kStampKey).toString() == stamp;
  if (!current) {
    // A manual moved with the program, or built anew, replaces the one registered before.
    m_engine->unregisterDocumentation(m_namespace);
    if (!m_engine->registerDocumentation(manual)) return;
    m_engine->setCustomValue(kStampKey, stamp);
    // Setup again loads the new contents and index, then the search index is rebuilt for them.
    m_engine->setupData();
    m_engine->searchEngine()->reindexDocumentation();
  }
  m_ready = true;
}

bool frmHelp::showTopic(int topic) {
  // The numeric topic is turned into the identifier the manual's pages are filed under; the first
  // match is shown.
  const QList<QHelpLink> pages = m_engine->documentsForIdentifier(helpTopicId(topic));
  if (pages.isEmpty()) return false;
  showPage(pages.first().url);
  return true;
}

bool frmHelp::showKeyword(const QString &word) {
  // Tried as typed, then upper-cased, so "table" also finds a keyword filed as "TABLE".
  for (const QString &keyword : {word, word.toUpper()}) {
    const QList<QHelpLink> pages = m_engine->documentsForKeyword(keyword);
    if (!pages.isEmpty()) {
      showPage(pages.first().url);
      return true;
    }
  }
  // With no page for either, the Index tab opens with the word typed in, and textChanged filters
  // the index to it.
  m_tabs->setCurrentIndex(1);
  m_lookFor->setText(word);
  return false;
}

void frmHelp::showContents() {
  if (m_namespace.isEmpty()) return;
  showPage(QUrl(QStringLiteral("qthelp://%1/manual/index.html").arg(m_namespace)));
}

void frmHelp::showPage(const QUrl &url) {
  // Picking the page already shown leaves the browser and its history as they are.
  if (m_browser->source() == url) return;
  m_browser->setSource(url);
}

void frmHelp::updateTitle() {
  const QString title = m_browser->documentTitle().trimmed();
  // A page titled "Tables" gives "Tables - " followed by the caption; an untitled page gives the
  // caption alone.
  setWindowTitle(title.isEmpty() ? kCaption : title + QStringLiteral(" - ") + kCaption);
}

void frmHelp::search() {
  QHelpSearchEngine *searchEngine = m_engine->searchEngine();
  searchEngine->search(searchEngine->queryWidget()->searchInput());
}

void frmHelp::present() {
  // A modal dialog blocks input to other top-level windows, so the help window becomes a window of
  // that dialog while it is up.
  QWidget *modal = QApplication::activeModalWidget();
  if (modal && modal != this && parentWidget() != modal && !isAncestorOf(modal)) {
    const QRect place = geometry();
    // The old place is restored only if the window had been created or shown; the first
    // presentation keeps its default placement.
    const bool placed = testAttribute(Qt::WA_WState_Created) || isVisible();
    setParent(modal, Qt::Window);
    if (placed) setGeometry(place);
    new ReturnWhenHidden(modal, this);
  }
  show();
  // Restored from minimized, then raised and activated so it takes the keyboard.
  if (isMinimized()) showNormal();
  raise();
  activateWindow();
}

}  // namespace qv
