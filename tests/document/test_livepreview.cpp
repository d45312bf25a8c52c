// The page beside the source in real document windows, with the browser engine.
#include <gtest/gtest.h>

#include <QAction>
#include <QFile>
#include <QImage>
#include <QMenu>
#include <QSplitter>
#include <QTabBar>
#include <QTest>
#include <QWebEnginePage>
#include <QWebEngineView>

#include "core/apppaths.h"
#include "core/settingkeys.h"
#include "document/frmdocument.h"
#include "document/htmtext.h"
#include "document/livepreview.h"
#include "document/webdoc.h"
#include "mainwindow/commands/commandregistry.h"
#include "mainwindow/framefixture.h"

namespace {

using qv::frmDocument;

// The engine starts slowly on a busy machine; a render that takes this long has failed.
constexpr int kRenderTimeout = 60000;

// Every test gets a fresh temporary folder holding a 4x3 picture, a 1200x800 frame and live
// preview switched on before any document opens. TearDown switches it off again so the setting
// does not carry into later tests.
class LivePreviewTest : public qvtest::FrameTest {
 protected:
  void SetUp() override {
    FrameTest::SetUp();
    // Every file path in a test is built from this folder, so nothing can run without it.
    ASSERT_TRUE(m_site.isValid());
    load();
    frame->resize(1200, 800);
    // The tests read this picture's natural width of 4 from the page to prove it was found next to
    // the document.
    QImage picture(4, 3, QImage::Format_RGB32);
    picture.fill(Qt::red);
    ASSERT_TRUE(picture.save(site(QStringLiteral("pic.png"))));
    qv::keys::LivePreview.write(1L);
  }
  void TearDown() override {
    qv::keys::LivePreview.write(0L);
    closeDocumentsUnsaved();
    FrameTest::TearDown();
  }

  QString site(const QString &name) const { return m_site.path() + QLatin1Char('/') + name; }
  // Writes the text to disk and then opens it as a document. It returns null when opening fails
  // and otherwise makes the new document the active window.
  frmDocument *openDoc(const QString &name, const QByteArray &text) {
    QFile file(site(name));
    // EXPECT rather than ASSERT, because gtest's ASSERT macros can only be used in functions
    // returning void.
    EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(text);
    file.close();
    frmDocument *doc = frmDocument::openFile(*frame, site(name));
    if (doc) frame->activateDocument(doc->subWindow(), true);
    return doc;
  }
  // True once more than `shown` renders have reached the page and none runs.
  static bool rendered(frmDocument *doc, int shown = 0) {
    qv::LivePreview *live = doc->livePreview();
    return QTest::qWaitFor(
        [&] {
          // Requires both a newer render and an idle schedule, so a render queued behind the
          // counted one has also ended before the page is read. For example, with shown = 3 this
          // waits for a fourth render and no render running or waiting.
          return live->rendersShown() > shown && !live->schedule().rendering() && !live->schedule().waiting();
        },
        kRenderTimeout);
  }
  // What a script gives back from the page beside the source.
  static QVariant pageValue(frmDocument *doc, const QString &script) {
    // The cast yields null when the page view holds no web engine view; a marker string then shows
    // up in the failed expectation instead of a crash.
    auto *view = qobject_cast<QWebEngineView *>(doc->livePreview()->pageView()->view());
    if (!view) return QStringLiteral("<no view>");
    QVariant result;
    bool done = false;
    // runJavaScript answers asynchronously, so qWaitFor keeps the event loop running until the
    // callback has filled in the locals.
    view->page()->runJavaScript(script, [&](const QVariant &value) {
      result = value;
      done = true;
    });
    if (!QTest::qWaitFor([&] { return done; }, kRenderTimeout)) return QStringLiteral("<no answer>");
    return result;
  }
  static QString pageText(frmDocument *doc) {
    // innerText is the rendered text, so two paragraphs come back separated by a blank line, as in
    // "one\n\ntwo".
    return pageValue(doc, QStringLiteral("document.body.innerText")).toString();
  }

  QTemporaryDir m_site;
};

// The image path is relative, so it resolves only against the document's own folder. Editing must
// re-render without saving and without leaving a ~qv_ copy beside the file.
TEST_F(LivePreviewTest, FollowsTheTextWithItsPicturesAndWritesNothingBesideTheFile) {
  frmDocument *doc =
      openDoc(QStringLiteral("a.htm"), "<html><body><img src=\"pic.png\"><p>one</p></body></html>");
  ASSERT_NE(doc, nullptr);
  ASSERT_TRUE(rendered(doc));
  EXPECT_TRUE(doc->livePreview()->isShown());
  EXPECT_FALSE(doc->editor()->isHidden()) << "the source stays beside the page";
  EXPECT_EQ(pageText(doc), QStringLiteral("one"));
  EXPECT_EQ(pageValue(doc, QStringLiteral("document.images[0].naturalWidth")).toInt(), 4)
      << "the picture is found beside the document";

  // The count is taken before the edit so the wait below accepts only a render of the new text.
  const int shown = doc->livePreview()->rendersShown();
  doc->editor()->setText(QStringLiteral("<html><body><p>one two</p></body></html>"));
  ASSERT_TRUE(rendered(doc, shown));
  EXPECT_EQ(pageText(doc), QStringLiteral("one two"));
  EXPECT_FALSE(QFile::exists(site(QStringLiteral("~qv_a.htm"))));
  EXPECT_TRUE(doc->isModified()) << "rendering is not saving";
}

TEST_F(LivePreviewTest, InsideAnUnclosedTagTheLastRenderStays) {
  frmDocument *doc = openDoc(QStringLiteral("b.htm"), "<p>one</p>");
  ASSERT_NE(doc, nullptr);
  ASSERT_TRUE(rendered(doc));
  const int shown = doc->livePreview()->rendersShown();
  doc->editor()->setText(QStringLiteral("<p>one</p><p style=\"color: red"));
  // Four pauses is ample time for a render to have fallen due, so an unchanged count means the
  // unfinished attribute held it back.
  QTest::qWait(doc->livePreview()->schedule().pause() * 4);
  EXPECT_EQ(doc->livePreview()->rendersShown(), shown);
  EXPECT_EQ(pageText(doc), QStringLiteral("one"));
  doc->editor()->setText(QStringLiteral("<p>one</p><p style=\"color: red\">two</p>"));
  ASSERT_TRUE(rendered(doc, shown));
  EXPECT_EQ(pageText(doc), QStringLiteral("one\n\ntwo"));
}

// Two edits in a row check that the scroll position survives more than one render.
TEST_F(LivePreviewTest, TheRenderedPageKeepsItsScrollPosition) {
  const QByteArray tall = "<body><div style=\"height: 6000px\">top</div><p>bottom</p></body>";
  frmDocument *doc = openDoc(QStringLiteral("c.htm"), tall);
  ASSERT_NE(doc, nullptr);
  ASSERT_TRUE(rendered(doc));
  // The script's result is ignored; the scroll position reaches the webDoc asynchronously, so the
  // next line waits for it to pass 1000.
  pageValue(doc, QStringLiteral("window.scrollTo(0, 1500); window.scrollY"));
  qv::webDoc *page = doc->livePreview()->pageView();
  ASSERT_TRUE(QTest::qWaitFor([&] { return page->scrollPosition().y() > 1000; }, kRenderTimeout));
  const QPointF before = page->scrollPosition();
  for (int edit = 0; edit < 2; ++edit) {
    const int shown = doc->livePreview()->rendersShown();
    doc->editor()->setText(QString::fromUtf8(tall) + QStringLiteral("<p>%1</p>").arg(edit));
    ASSERT_TRUE(rendered(doc, shown));
    // The page may restore its scroll after the render is counted, so this waits for scrollY to
    // match exactly, for example 1500.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return pageValue(doc, QStringLiteral("window.scrollY")).toDouble() == before.y(); },
        kRenderTimeout))
        << "render " << edit << " is at " << pageValue(doc, QStringLiteral("window.scrollY")).toDouble();
  }
}

// The text grows past 1700 KB, more than FitsInlinePage allows, so the page is loaded from a copy
// in the profile's temp folder. It must still carry the document's folder as its base.
TEST_F(LivePreviewTest, ATextTooLongForAnInlinePageRendersFromTheProfilesTemporaryFolder) {
  QByteArray text = "<html><body><img src=\"pic.png\">";
  while (text.size() < 1700 * 1024) text += "<p>a line of the long page</p>\n";
  text += "<p id=\"end\">end</p></body></html>";
  frmDocument *doc = openDoc(QStringLiteral("long.htm"), text);
  ASSERT_NE(doc, nullptr);
  // The document must still open in the normal view, otherwise no preview would run at all.
  ASSERT_FALSE(doc->plainMode());
  ASSERT_TRUE(rendered(doc));
  // The element at the very end of the text proves the whole copy arrived.
  EXPECT_EQ(pageValue(doc, QStringLiteral("document.getElementById('end').textContent")).toString(), "end");
  EXPECT_EQ(pageValue(doc, QStringLiteral("document.images[0].naturalWidth")).toInt(), 4)
      << "the copy names the document's place as its base";
  EXPECT_TRUE(doc->livePreview()->pageView()->LocationURL().contains(qv::appPaths().profileDir + "temp/"))
      << doc->livePreview()->pageView()->LocationURL().toStdString();
  EXPECT_FALSE(QFile::exists(site(QStringLiteral("~qv_long.htm"))));
}

// A single 1100 KB line opens the document in the large-file view, where no preview or engine
// starts and the menu item is disabled with its reason.
TEST_F(LivePreviewTest, TheLargeFileViewHasNoPageBesideAndTheMenuItemSaysWhy) {
  QByteArray line(1100 * 1024, 'x');
  frmDocument *doc = openDoc(QStringLiteral("large.htm"), "<p>" + line + "</p>");
  ASSERT_NE(doc, nullptr);
  ASSERT_TRUE(doc->plainMode());
  // Pending events are processed first so that a preview started later could not slip past the
  // checks.
  QCoreApplication::processEvents();
  EXPECT_FALSE(doc->livePreview()->isShown());
  EXPECT_FALSE(doc->livePreview()->pageView()->hasView()) << "no engine is started for it";

  QMenu *view = frame->commands()->menu(QStringLiteral("View"));
  // The item's state and text are read only between prepareMenu and releaseMenu.
  frame->commands()->prepareMenu(view);
  QAction *item = frame->commands()->action(QStringLiteral("view.livePreview"));
  EXPECT_FALSE(item->isEnabled());
  EXPECT_TRUE(item->text().contains(QStringLiteral("not available in the large-file view")))
      << item->text().toStdString();
  frame->commands()->releaseMenu(view);

  // Opening a small document makes it active, and the same item returns enabled, checked and with
  // its plain text.
  frmDocument *small = openDoc(QStringLiteral("small.htm"), "<p>small</p>");
  ASSERT_NE(small, nullptr);
  frame->commands()->prepareMenu(view);
  EXPECT_TRUE(item->isEnabled());
  EXPECT_TRUE(item->isChecked());
  EXPECT_EQ(item->text(), QStringLiteral("Preview beside Source"));
  frame->commands()->releaseMenu(view);
}

TEST_F(LivePreviewTest, TheSwitchReachesOpenWindowsAndThePreviewTabTakesTheirPlace) {
  frmDocument *doc = openDoc(QStringLiteral("d.htm"), "<p>d</p>");
  ASSERT_NE(doc, nullptr);
  ASSERT_TRUE(rendered(doc));
  // The first trigger clears the setting and hides the page in the window already open; the second
  // brings it back.
  frame->commands()->action(QStringLiteral("view.livePreview"))->trigger();
  EXPECT_FALSE(qv::keys::LivePreview.flag());
  EXPECT_FALSE(doc->livePreview()->isShown());
  frame->commands()->action(QStringLiteral("view.livePreview"))->trigger();
  EXPECT_TRUE(doc->livePreview()->isShown());

  // Index 1 is the Preview tab; leaving it brings the page back beside the source.
  doc->tabDoc()->setCurrentIndex(1);
  EXPECT_FALSE(doc->livePreview()->isShown()) << "the Preview tab shows the page on its own";
  doc->tabDoc()->setCurrentIndex(0);
  EXPECT_TRUE(doc->livePreview()->isShown());
}

}  // namespace
