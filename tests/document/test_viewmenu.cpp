/*
 * View menu commands are driven through the frame. Each one is looked up by command name in the
 * registry and triggered. The checks then look at the active document's mode, its editor's
 * language, tab size and whitespace display. prepareMenu is called before reading enabled and
 * checked states, which is what refreshes them. Documents are closed unsaved on teardown.
 */
#include <QAction>
#include <QMdiSubWindow>
#include <QMenu>
#include <QTest>

#include "document/editorpropsdialog.h"
#include "document/frmdocument.h"
#include "document/htmtext.h"
#include "mainwindow/commands/commandregistry.h"
#include "mainwindow/frame/mainmenus.h"
#include "mainwindow/framefixture.h"

namespace {

class ViewMenuTest : public qvtest::FrameTest {
 protected:
  void TearDown() override {
    closeDocumentsUnsaved();
    FrameTest::TearDown();
  }
  // If the name is missing, the ASSERT returns only from trigger and the test carries on with the
  // failure recorded.
  void trigger(const char *name) {
    QAction *item = frame->commands()->action(QLatin1String(name));
    ASSERT_NE(item, nullptr) << name;
    item->trigger();
  }
};

TEST_F(ViewMenuTest, ColorSchemeSetsTheActiveDocumentsMode) {
  load();
  // With no document open, the scheme command must do nothing and must not report an error.
  trigger("view.scheme.7");  // no document: nothing happens
  EXPECT_TRUE(errors.empty());

  qv::frmDocument *doc = qv::frmDocument::newDocument(*frame, 1, QStringLiteral("htm"));
  ASSERT_NE(doc, nullptr);
  frame->activateDocument(doc->subWindow(), true);
  const struct {
    const char *item;
    int mode;
    const char *language;
  } cases[] = {{"view.scheme.7", 7, ""}, {"view.scheme.3", 3, "Basic"}, {"view.scheme.0", 0, "HTML"}};
  for (const auto &c : cases) {
    trigger(c.item);
    EXPECT_EQ(doc->Mode(), c.mode) << c.item;
    EXPECT_EQ(doc->editor()->Language(), QLatin1String(c.language)) << c.item;
  }
}

TEST_F(ViewMenuTest, EditorOptionsOpenTheActiveEditorsDialogWithTheSharedSettings) {
  load();
  // The shared TabWidth of 5 wins over the editor's own 3 once the options dialog opens.
  setting(QStringLiteral("Editor"), QStringLiteral("TabWidth"), QStringLiteral("5"));
  qv::frmDocument *doc = qv::frmDocument::newDocument(*frame, 1, QStringLiteral("htm"));
  ASSERT_NE(doc, nullptr);
  frame->activateDocument(doc->subWindow(), true);
  doc->editor()->setTabSize(3);
  trigger("view.editorOptions");
  EXPECT_TRUE(
      QTest::qWaitFor([&] { return doc->editor()->findChild<qv::EditorPropsDialog *>() != nullptr; }));
  EXPECT_EQ(doc->editor()->TabSize(), 5);
}

TEST_F(ViewMenuTest, OpeningTheMenuShowsTheActiveDocumentsWhitespaceAndScheme) {
  load();
  QAction *whitespace = frame->commands()->action(QStringLiteral("view.whitespace"));
  QAction *options = frame->commands()->action(QStringLiteral("view.editorOptions"));
  ASSERT_NE(whitespace, nullptr);
  ASSERT_NE(options, nullptr);
  auto checkedScheme = [&] {
    QString checked;
    // The indexes of all checked scheme actions 0 to 7 are joined. "" means none is checked and
    // "4" means only scheme 4 is.
    for (int i = 0; i < 8; ++i)
      if (frame->commands()->action(QStringLiteral("view.scheme.%1").arg(i))->isChecked())
        checked += QString::number(i);
    return checked;
  };
  // The lookup uses the menu path exactly as registered, spelling included.
  const QMenu *schemes = frame->commands()->menu(QStringLiteral("View/Colorsheme"));
  ASSERT_NE(schemes, nullptr);

  // Without a document, whitespace, options and the scheme submenu are all disabled, and nothing
  // is checked.
  frame->commands()->prepareMenu(frame->menus()->viewMenu());
  EXPECT_FALSE(whitespace->isEnabled());
  EXPECT_FALSE(whitespace->isChecked());
  EXPECT_FALSE(options->isEnabled());
  EXPECT_FALSE(schemes->menuAction()->isEnabled());
  EXPECT_EQ(checkedScheme(), QString());

  qv::frmDocument *doc = qv::frmDocument::newDocument(*frame, 1, QStringLiteral("htm"));
  frame->activateDocument(doc->subWindow(), true);
  frame->commands()->prepareMenu(frame->menus()->viewMenu());
  EXPECT_TRUE(whitespace->isEnabled());
  EXPECT_TRUE(options->isEnabled());
  EXPECT_TRUE(schemes->menuAction()->isEnabled());
  EXPECT_FALSE(whitespace->isChecked());
  EXPECT_EQ(checkedScheme(), QStringLiteral("0"));

  trigger("view.whitespace");
  EXPECT_TRUE(doc->editor()->DisplayWhitespace());
  trigger("view.scheme.4");
  frame->commands()->prepareMenu(frame->menus()->viewMenu());
  EXPECT_TRUE(whitespace->isChecked());
  EXPECT_EQ(checkedScheme(), QStringLiteral("4"));
  trigger("view.whitespace");
  EXPECT_FALSE(doc->editor()->DisplayWhitespace());

  // A text file has no colouring of its own: it shows as "None".
  doc->setExtension(QStringLiteral("txt"));
  frame->commands()->prepareMenu(frame->menus()->viewMenu());
  EXPECT_EQ(checkedScheme(), QStringLiteral("7"));
}

}  // namespace
