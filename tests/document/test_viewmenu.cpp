#include <QAction>
#include <QMdiSubWindow>
#include <QTest>

#include "document/editorpropsdialog.h"
#include "document/frmdocument.h"
#include "document/htmtext.h"
#include "mainwindow/framefixture.h"
#include "mainwindow/mainmenus.h"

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

}  // namespace
