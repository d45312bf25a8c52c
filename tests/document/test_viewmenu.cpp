#include <QAction>
#include <QMdiSubWindow>
#include <QMenu>
#include <QTest>

#include "document/editorpropsdialog.h"
#include "document/frmdocument.h"
#include "document/htmtext.h"
#include "mainwindow/framefixture.h"
#include "mainwindow/frame/mainmenus.h"

namespace {

class ViewMenuTest : public qvtest::FrameTest {
 protected:
  void TearDown() override {
    closeDocumentsUnsaved();
    FrameTest::TearDown();
  }
  void trigger(const char *name) {
    QAction *item = frame->menus()->action(QLatin1String(name));
    ASSERT_NE(item, nullptr) << name;
    item->trigger();
  }
};

TEST_F(ViewMenuTest, ColorSchemeSetsTheActiveDocumentsMode) {
  load();
  trigger("mnuViewColorSch7");  // no document: nothing happens
  EXPECT_TRUE(errors.empty());

  qv::frmDocument *doc = qv::frmDocument::newDocument(*frame, 1, QStringLiteral("htm"));
  ASSERT_NE(doc, nullptr);
  frame->activateDocument(doc->subWindow(), true);
  const struct {
    const char *item;
    int mode;
    const char *language;
  } cases[] = {
      {"mnuViewColorSch7", 7, ""}, {"mnuViewColorSch3", 3, "Basic"}, {"mnuViewColorSch0", 0, "HTML"}};
  for (const auto &c : cases) {
    trigger(c.item);
    EXPECT_EQ(doc->Mode(), c.mode) << c.item;
    EXPECT_EQ(doc->editor()->Language(), QLatin1String(c.language)) << c.item;
  }
}

TEST_F(ViewMenuTest, EditorOptionsOpenTheActiveEditorsDialogWithTheSharedSettings) {
  load();
  setting(QStringLiteral("Editor"), QStringLiteral("TabWidth"), QStringLiteral("5"));
  qv::frmDocument *doc = qv::frmDocument::newDocument(*frame, 1, QStringLiteral("htm"));
  ASSERT_NE(doc, nullptr);
  frame->activateDocument(doc->subWindow(), true);
  doc->editor()->setTabSize(3);
  trigger("mnuViewEditOptions");
  EXPECT_TRUE(
      QTest::qWaitFor([&] { return doc->editor()->findChild<qv::EditorPropsDialog *>() != nullptr; }));
  EXPECT_EQ(doc->editor()->TabSize(), 5);
}

TEST_F(ViewMenuTest, OpeningTheMenuShowsTheActiveDocumentsWhitespaceAndScheme) {
  load();
  QAction *whitespace = frame->menus()->action(QStringLiteral("mnuViewWhitespace"));
  QAction *options = frame->menus()->action(QStringLiteral("mnuViewEditOptions"));
  ASSERT_NE(whitespace, nullptr);
  ASSERT_NE(options, nullptr);
  auto checkedScheme = [&] {
    QString checked;
    for (int i = 0; i < 8; ++i)
      if (frame->menus()->action(QStringLiteral("mnuViewColorSch%1").arg(i))->isChecked())
        checked += QString::number(i);
    return checked;
  };
  const QMenu *schemes = frame->findChild<QMenu *>(QStringLiteral("mnuViewColorSch"));
  ASSERT_NE(schemes, nullptr);

  frame->menus()->prepareViewMenu();
  EXPECT_FALSE(whitespace->isEnabled());
  EXPECT_FALSE(whitespace->isChecked());
  EXPECT_FALSE(options->isEnabled());
  EXPECT_FALSE(schemes->isEnabled());
  EXPECT_EQ(checkedScheme(), QString());

  qv::frmDocument *doc = qv::frmDocument::newDocument(*frame, 1, QStringLiteral("htm"));
  frame->activateDocument(doc->subWindow(), true);
  frame->menus()->prepareViewMenu();
  EXPECT_TRUE(whitespace->isEnabled());
  EXPECT_TRUE(options->isEnabled());
  EXPECT_TRUE(schemes->isEnabled());
  EXPECT_FALSE(whitespace->isChecked());
  EXPECT_EQ(checkedScheme(), QStringLiteral("0"));

  trigger("mnuViewWhitespace");
  EXPECT_TRUE(doc->editor()->DisplayWhitespace());
  trigger("mnuViewColorSch4");
  frame->menus()->prepareViewMenu();
  EXPECT_TRUE(whitespace->isChecked());
  EXPECT_EQ(checkedScheme(), QStringLiteral("4"));
  trigger("mnuViewWhitespace");
  EXPECT_FALSE(doc->editor()->DisplayWhitespace());

  // A text file has no colouring of its own: it shows as "None".
  doc->setExtension(QStringLiteral("txt"));
  frame->menus()->prepareViewMenu();
  EXPECT_EQ(checkedScheme(), QStringLiteral("7"));
}

}  // namespace
