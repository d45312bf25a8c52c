/*
 * Drives the HTML preview of a document window end to end inside a test frame. F12 (`previewItem`)
 * writes the editor text to a preview file and shows it in the page view, and F11 (`editorItem`)
 * brings the editor back. `PreviewTest` gives each test its own site folder. Its helpers wait for
 * visible results: the Preview tab caption showing the page title, or the editor and page view
 * trading visibility. The tests cover where preview files are written and when they go away,
 * reload against new navigation, server addresses, the toolbar tab, the browser bar, the status
 * panels, and link lookup under the caret and under the pointer.
 */
#include <gtest/gtest.h>

#include <QAbstractScrollArea>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMouseEvent>
#include <QProcess>
#include <QRegularExpression>
#include <QTabBar>
#include <QTest>
#include <QWebEngineNavigationRequest>
#include <QWebEnginePage>
#include <QWebEngineView>

#include "core/paths.h"
#include "document/docpreview.h"
#include "document/frmdocument.h"
#include "document/htmtext.h"
#include "document/webdoc.h"
#include "mainwindow/frame/browserbar.h"
#include "mainwindow/framefixture.h"
#include "mainwindow/frame/statuspanels.h"
#include "mainwindow/frame/toolbarstrip.h"

namespace {

using qv::frmDocument;

// The engine starts slowly on a busy machine; a load that takes this long has failed.
constexpr int kLoadTimeout = 60000;

// Builds a minimal page whose title the Preview tab caption shows. Tests compare file contents
// against this exact byte string.
QByteArray page(const QByteArray &title, const QByteArray &body = "") {
  return "<html><head><title>" + title + "</title></head><body>" + body + "</body></html>";
}

// The "<unreadable>" marker can never equal a `page()` result, so a missing file fails the
// comparison and shows up in the message.
QByteArray readFile(const QString &path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

class PreviewTest : public qvtest::FrameTest {
 protected:
  // The site folder must exist before anything is written. The fixed frame size keeps the page
  // view large enough for the pointer positions used later.
  void SetUp() override {
    FrameTest::SetUp();
    ASSERT_TRUE(m_site.isValid());
    load();
    frame->resize(1000, 750);
  }
  void TearDown() override {
    // Documents are closed while the frame is still alive, because the base `TearDown` takes the
    // frame down.
    closeDocumentsUnsaved();
    FrameTest::TearDown();
  }

  // With no name this gives the folder itself plus a trailing slash, which the server test hands
  // to `http.server` as its directory.
  QString site(const QString &name = QString()) const { return m_site.path() + QLatin1Char('/') + name; }
  // `Truncate` makes sure a rewrite shorter than the old content leaves no old tail. The full path
  // is returned so it can be passed straight to `openFile`.
  QString write(const QString &name, const QByteArray &bytes) const {
    QFile file(site(name));
    EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
    return file.fileName();
  }
  frmDocument *newDoc(const QByteArray &text) {
    // The pre-increment gives every new document in a test its own number, starting at 1. The
    // "htm" extension makes it an HTML document.
    frmDocument *doc = frmDocument::newDocument(*frame, ++m_number, QStringLiteral("htm"));
    doc->editor()->setText(QString::fromUtf8(text));
    return doc;
  }
  frmDocument *openDoc(const QString &name, const QByteArray &text) {
    return frmDocument::openFile(*frame, write(name, text));
  }
  // F12 on the active document; true once the page's title has reached the Preview tab.
  bool preview(frmDocument *doc, const QString &title) {
    // F12 acts on the active document, so the window is activated first.
    frame->activateDocument(doc->subWindow(), true);
    frame->browserBar()->previewItem()->trigger();
    return captionShows(doc, title);
  }
  bool captionShows(frmDocument *doc, const QString &title) {
    // Tab 1 is the Preview tab. Its caption gains " - [title]" only once the page has loaded, and
    // without that suffix it reads "Preview (F12)".
    const QString caption = QStringLiteral("Preview (F12) - [") + title + QLatin1Char(']');
    return QTest::qWaitFor([&] { return doc->tabDoc()->tabText(1) == caption; }, kLoadTimeout);
  }
  // F11 on the active document; true once the editor is back in front.
  bool source(frmDocument *doc) {
    frame->activateDocument(doc->subWindow(), true);
    frame->browserBar()->editorItem()->trigger();
    // Both conditions are checked because right after F11 only one half of the swap may have
    // happened yet.
    return QTest::qWaitFor([&] { return !doc->editor()->isHidden() && doc->pageView()->isHidden(); },
                           kLoadTimeout);
  }
  QString panel(const char *key) const { return frame->statusPanels()->panelText(QLatin1String(key)); }

  QTemporaryDir m_site;
  int m_number = 0;
};

// An unsaved document has no folder, so its preview is written to the temporary folder. Once it is
// saved, previews go beside the file.
TEST_F(PreviewTest, UnsavedDocumentPreviewsFromTheTemporaryFolderThenBesideItsFile) {
  frmDocument *doc = newDoc(page("First"));
  ASSERT_TRUE(doc->isModified());
  ASSERT_TRUE(preview(doc, "First"));
  const QString temp = doc->preview()->previewPath();
  // The companion is the temporary file the preview name was taken from. For example,
  // "/tmp/quo1A2B.htm" becomes "/tmp/quo1A2B.TMP".
  const QString companion = temp.left(temp.size() - 3) + QStringLiteral("TMP");
  EXPECT_TRUE(temp.startsWith(qv::GetTempPath())) << temp.toStdString();
  EXPECT_TRUE(temp.endsWith(QLatin1String(".htm")));
  EXPECT_EQ(readFile(temp), page("First"));
  EXPECT_TRUE(QFile::exists(companion));
  EXPECT_TRUE(doc->isModified()) << "a preview does not count as saving";
  EXPECT_TRUE(doc->editor()->isHidden());
  EXPECT_FALSE(doc->pageView()->isHidden());

  // Save as: the temporary files go, the next preview is written beside the document.
  ASSERT_TRUE(source(doc));
  const QString saved = site(QStringLiteral("a.htm"));
  ASSERT_TRUE(doc->SaveFile(saved, 0));
  // After saving, the file name is set. Only then are the temporary pair removed and the preview
  // path cleared to empty.
  doc->setFilename(saved);
  EXPECT_FALSE(QFile::exists(temp));
  EXPECT_FALSE(QFile::exists(companion));
  EXPECT_EQ(doc->preview()->previewPath(), QString());

  doc->editor()->setText(QStringLiteral("<html><head><title>Second</title></head></html>"));
  // The document is marked clean so the next preview can show that it does not mark the document
  // modified.
  doc->setModified(false);
  ASSERT_TRUE(preview(doc, "Second"));
  // Preview files beside a document are named "~qv_" followed by the document's file name, in the
  // same folder.
  const QString beside = site(QStringLiteral("~qv_a.htm"));
  EXPECT_EQ(doc->preview()->previewPath(), beside);
  EXPECT_TRUE(QFile::exists(beside));
  EXPECT_EQ(doc->pageView()->LocationURL(), QStringLiteral("file://") + beside);
  EXPECT_FALSE(doc->isModified()) << "an unmodified document stays unmodified";
  EXPECT_EQ(frame->browserBar()->addressBox()->itemText(0), beside);

  // The window takes its preview file along when it closes; the document stays.
  doc->subWindow()->close();
  EXPECT_FALSE(QFile::exists(beside));
  EXPECT_TRUE(QFile::exists(saved));
  EXPECT_TRUE(prompts.texts().isEmpty()) << prompts.texts().join('|').toStdString();
}

TEST_F(PreviewTest, SecondPreviewReloadsTheRewrittenCopyEvenOfAReadOnlyDocument) {
  frmDocument *doc = openDoc(QStringLiteral("r.htm"), page("One"));
  ASSERT_NE(doc, nullptr);
  doc->setReadOnlyFlag(true);
  ASSERT_TRUE(preview(doc, "One"));

  QList<int> navigations;
  // The connection is made after the first preview, so only the second preview's navigations are
  // recorded. Subframe requests are ignored.
  QObject::connect(qobject_cast<QWebEngineView *>(doc->pageView()->view())->page(), &QWebEnginePage::navigationRequested, doc,
                   [&](QWebEngineNavigationRequest &request) {
                     if (request.isMainFrame()) navigations << request.navigationType();
                   });
  ASSERT_TRUE(source(doc));
  EXPECT_EQ(doc->tabDoc()->tabText(1), QStringLiteral("Preview (F12)"));
  EXPECT_FALSE(doc->editor()->isHidden());
  doc->editor()->setText(QString::fromUtf8(page("Two")));
  ASSERT_TRUE(doc->isModified());
  ASSERT_TRUE(preview(doc, "Two"));
  // Exactly one main-frame request is recorded, and it is a reload. The rewritten copy keeps its
  // URL, so it is refreshed rather than navigated to.
  EXPECT_EQ(navigations, QList<int>{QWebEngineNavigationRequest::ReloadNavigation});
  EXPECT_TRUE(doc->isModified());
  // The read-only original is untouched. Only the "~qv_" copy receives the new text.
  EXPECT_EQ(readFile(site(QStringLiteral("r.htm"))), page("One")) << "only the copy is written";
  EXPECT_EQ(readFile(site(QStringLiteral("~qv_r.htm"))), page("Two"));
  EXPECT_TRUE(prompts.texts().isEmpty()) << "a read-only document is not asked for a name";
}

TEST_F(PreviewTest, ServerAddressLoadsThePageFromTheServer) {
  // Port 0 lets the system pick a free port. `-u` unbuffers Python's output, so the "port N" line
  // arrives without delay.
  QProcess server;
  server.start(
      QStringLiteral("python3"),
      {QStringLiteral("-u"), QStringLiteral("-m"), QStringLiteral("http.server"), QStringLiteral("0"),
       QStringLiteral("--bind"), QStringLiteral("127.0.0.1"), QStringLiteral("--directory"), site()});
  ASSERT_TRUE(server.waitForStarted());
  QString out;
  const QRegularExpression portLine(QStringLiteral("port (\\d+)"));
  // Standard output is collected until the announced port number appears.
  ASSERT_TRUE(QTest::qWaitFor(
      [&] {
        out += QString::fromUtf8(server.readAllStandardOutput());
        return portLine.match(out).hasMatch();
      },
      kLoadTimeout));
  const QString address = QStringLiteral("http://127.0.0.1:%1/").arg(portLine.match(out).captured(1));
  // These settings map files under the site folder onto the server address, so "~qv_s.htm" should
  // load as address + "~qv_s.htm".
  setting(QStringLiteral("Server"), QStringLiteral("Replace"), QStringLiteral("1"));
  setting(QStringLiteral("Server"), QStringLiteral("Root"), site());
  setting(QStringLiteral("Server"), QStringLiteral("Address"), address);

  frmDocument *doc = openDoc(QStringLiteral("s.htm"), page("Served"));
  ASSERT_NE(doc, nullptr);
  QCheckBox *offline = frame->browserBar()->offlineBox();
  // Offline is set beforehand so the test can show that a server preview switches it off again.
  offline->setChecked(true);
  ASSERT_TRUE(preview(doc, "Served"));
  EXPECT_EQ(doc->pageView()->LocationURL(), address + QStringLiteral("~qv_s.htm"));
  EXPECT_FALSE(doc->pageView()->Offline());
  EXPECT_FALSE(offline->isChecked());
  QString log;
  // `http.server` logs requests on standard error. The test waits until the server has actually
  // served the preview file.
  EXPECT_TRUE(QTest::qWaitFor(
      [&] {
        log += QString::fromUtf8(server.readAllStandardError());
        return log.contains(QLatin1String("GET /~qv_s.htm"));
      },
      kLoadTimeout))
      << log.toStdString();
  // The server is killed and reaped so it does not outlive the test.
  server.kill();
  server.waitForFinished();
}

// In both cases the preview switches the strip to Browser, and F11 restores whichever tab was
// selected before.
TEST_F(PreviewTest, SourceGivesBackTheToolbarTabThePreviewTookOver) {
  qv::ToolbarStrip *strip = frame->toolbarStrip();
  const struct {
    const char *before;
    const char *after;
  } cases[] = {{"Text", "Text"}, {"Browser", "Browser"}};
  for (const auto &c : cases) {
    SCOPED_TRACE(c.before);
    frmDocument *doc = newDoc(page("Tabs"));
    strip->selectTab(QLatin1String(c.before));
    ASSERT_TRUE(preview(doc, "Tabs"));
    EXPECT_EQ(strip->selectedKey(), QStringLiteral("Browser"));
    ASSERT_TRUE(source(doc));
    EXPECT_EQ(strip->selectedKey(), QLatin1String(c.after));
    // The window is marked clean and closed so the next case starts without it and no prompt
    // appears.
    doc->setModified(false);
    doc->subWindow()->close();
  }
}

TEST_F(PreviewTest, BrowserToolbarAndPointerFollowThePage) {
  write(QStringLiteral("c.htm"), page("Other"));
  // The link is a 300 px tall block, so a pointer at y 50 in the page lies over it.
  frmDocument *doc = openDoc(QStringLiteral("b.htm"),
                             page("Bee", "<a href=\"c.htm\" style=\"display:block;height:300px\">go</a>"));
  ASSERT_NE(doc, nullptr);
  qv::BrowserBar *bar = frame->browserBar();
  ASSERT_TRUE(preview(doc, "Bee"));
  // Previewing twice shows that a repeated preview of the same file does not add a second address
  // box entry.
  ASSERT_TRUE(source(doc));
  ASSERT_TRUE(preview(doc, "Bee"));
  const QString previewPath = site(QStringLiteral("~qv_b.htm"));
  QStringList entries;
  for (int i = 0; i < bar->addressBox()->count(); ++i) entries << bar->addressBox()->itemText(i);
  EXPECT_EQ(entries, QStringList{previewPath}) << "one entry per previewed file";
  EXPECT_EQ(bar->addressBox()->currentText(), QStringLiteral("file://") + previewPath);

  // An address typed into the box is loaded; Back returns to the preview.
  bar->addressBox()->setEditText(site(QStringLiteral("c.htm")));
  // Return in the box loads the typed address, and that address becomes item 0.
  QTest::keyClick(bar->addressBox()->lineEdit(), Qt::Key_Return);
  ASSERT_TRUE(captionShows(doc, "Other"));
  EXPECT_EQ(bar->addressBox()->itemText(0), site(QStringLiteral("c.htm")));
  // Back becomes enabled only after the navigation has been added to history, so the test waits
  // for it.
  ASSERT_TRUE(
      QTest::qWaitFor([&] { return bar->button(QStringLiteral("Back"))->isEnabled(); }, kLoadTimeout));
  bar->button(QStringLiteral("Back"))->trigger();
  ASSERT_TRUE(captionShows(doc, "Bee"));

  bar->offlineBox()->click();
  EXPECT_EQ(doc->pageView()->Offline(), bar->offlineBox()->isChecked());
  bar->offlineBox()->click();
  EXPECT_EQ(doc->pageView()->Offline(), bar->offlineBox()->isChecked());

  // The pointer over the rendered page shows on the rulers and in "Pos", inside the page only.
  QWidget *render = doc->pageView()->view()->focusProxy();
  ASSERT_NE(render, nullptr);
  const auto move = [render](QPoint pos) {
    QMouseEvent event(QEvent::MouseMove, pos, render->mapToGlobal(pos), Qt::NoButton, Qt::NoButton,
                      Qt::NoModifier);
    QApplication::sendEvent(render, &event);
  };
  move(QPoint(40, 30));
  EXPECT_EQ(panel("Pos"), QStringLiteral("Pos: x 40, y 30 Pixel"));
  // A move to x 0 leaves the "Pos" panel at its previous value, x 40, y 30.
  move(QPoint(0, 30));
  EXPECT_EQ(panel("Pos"), QStringLiteral("Pos: x 40, y 30 Pixel"));

  // The page's status text (a link under the pointer) shows while the preview does.
  int step = 0;
  ASSERT_TRUE(QTest::qWaitFor(
      [&] {
        // `++step % 7` cycles x through 51 to 56 and then 50. Every call therefore moves the
        // pointer to a new position until the page reports the hovered link.
        QTest::mouseMove(render, QPoint(50 + ++step % 7, 50));
        return !panel("Browser").isEmpty();
      },
      kLoadTimeout));
  // Both sides are compared as `QUrl`, so the spelling of the file URL does not matter.
  EXPECT_EQ(QUrl(panel("Browser")), QUrl::fromLocalFile(site(QStringLiteral("c.htm"))));
  ASSERT_TRUE(source(doc));
  // Going back to the editor clears the page's status text.
  EXPECT_EQ(panel("Browser"), QString());
}

TEST_F(PreviewTest, LinkUnderTheCaretAndUnderThePointer) {
  write(QStringLiteral("index.htm"), page("Index"));
  frmDocument *doc = openDoc(QStringLiteral("g.htm"), "<p>see <a href=\"index.htm#part2\">it</a></p>");
  ASSERT_NE(doc, nullptr);
  // In `<p>see <a href="index.htm#part2">`, "index.htm" covers columns 16 to 24, so column 20
  // falls inside it.
  const int column = 20;  // inside "index.htm"
  doc->editor()->SetSel(qv::htmRange{0, column, 0, column});
  QString anchor, kind;
  // With a point of (0, 0), `GetLink` uses the caret. The relative link resolves against the
  // document's folder, "#part2" is returned separately as the anchor, and the kind is "file".
  EXPECT_EQ(doc->GetLink(&anchor, 0, 0, &kind), site(QStringLiteral("index.htm")));
  EXPECT_EQ(anchor, QStringLiteral("#part2"));
  EXPECT_EQ(kind, QStringLiteral("file"));

  // Moving the caret away does not matter when a point is given; the tool tip follows the pointer.
  doc->editor()->SetSel(qv::htmRange{0, 0, 0, 0});
  QWidget *viewport = doc->editor()->editorWidget()->viewport();
  // `PointFromPosition` is in editor coordinates. The (2, 4) offset moves the point into the
  // character cell. The mouse event is sent to the viewport, so the point is also mapped to
  // viewport coordinates.
  const QPoint inEditor = doc->editor()->PointFromPosition(0, column) + QPoint(2, 4);
  const QPoint inViewport = viewport->mapFrom(doc->editor(), inEditor);
  EXPECT_EQ(doc->GetLink(&anchor, inEditor.x(), inEditor.y()), site(QStringLiteral("index.htm")));
  QMouseEvent event(QEvent::MouseMove, inViewport, viewport->mapToGlobal(inViewport), Qt::NoButton,
                    Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(viewport, &event);
  EXPECT_EQ(doc->editor()->ToolTipText(), site(QStringLiteral("index.htm")));
}

}  // namespace
