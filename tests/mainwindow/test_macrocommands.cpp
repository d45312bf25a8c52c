// The Macros menu over the real frame: its state, the question where to keep a recording,
// and the slots saved as soon as one is kept.
#include <gtest/gtest.h>

#include <QAbstractScrollArea>
#include <QAction>
#include <QMenu>
#include <QTest>

#include "document/editorextras.h"
#include "document/macrofiles.h"
#include "document/macrostore.h"
#include "mainwindow/commands/commandregistry.h"
#include "mainwindow/editmenu/macrocommands.h"
#include "mainwindow/frame/frmmain.h"
#include "mainwindow/lifecyclefixture.h"
#include "support/menus.h"

namespace {

// Calls qv::ForgetEditorExtras on both sides of each test, so whatever it holds cannot pass from
// one test into the next.
class MacroCommandsTest : public qvtest::LifecycleTest {
 protected:
  void SetUp() override {
    LifecycleTest::SetUp();
    qv::ForgetEditorExtras();
  }
  void TearDown() override {
    LifecycleTest::TearDown();
    qv::ForgetEditorExtras();
  }
  // Reads the macros file from disk on every call, so a slot shows only what has been written out.
  QByteArray savedSlot(int slot) const { return qv::readMacrosFile(read(qv::macrosPath())).blocks[slot]; }
};

TEST_F(MacroCommandsTest, RecordingShowsItsStateAndAsksWhereToKeepItWhenStoppedOrItsWindowCloses) {
  start();
  qv::CommandRegistry &commands = *frame->commands();
  QMenu *menu = commands.menu(QStringLiteral("Macros"));
  ASSERT_TRUE(menu);
  qvtest::openMenu(menu);
  // With no document open, every item except the separators is disabled.
  for (QAction *a : menu->actions())
    if (!a->isSeparator()) EXPECT_FALSE(a->isEnabled()) << a->text().toStdString();
  qvtest::closeMenu(menu);

  open(write(QStringLiteral("a.htm"), "x"));
  auto *macros = frame->findChild<qv::MacroCommands *>();
  ASSERT_TRUE(macros);
  QList<int> proposed;
  // answer is the slot the question returns. proposed records the first empty slot the store
  // offers at the moment it asks.
  int answer = 4;
  macros->setSlotQuestion([&](QWidget *) {
    proposed << qv::MacroStore::firstEmptySlot();
    return answer;
  });
  QAction *record = commands.action(QStringLiteral("macros.record"));
  commands.trigger(QStringLiteral("macros.record"));
  EXPECT_TRUE(record->isChecked());
  QTest::keyClicks(active()->editor()->editorWidget(), QStringLiteral("hi"));
  commands.trigger(QStringLiteral("macros.record"));
  EXPECT_FALSE(record->isChecked());
  // The question may come after the trigger returns, hence the wait.
  ASSERT_TRUE(QTest::qWaitFor([&] { return proposed.size() == 1; }));
  EXPECT_EQ(proposed.at(0), 0);
  // Answer 4 kept the recording in slot 4, and the file holds it already.
  EXPECT_EQ(savedSlot(4), QByteArray("E 2170 0 2 hi"));  // saved as soon as it was kept

  // The caret was left after the typed 'hi', so playing the recording puts a second 'hi' in front
  // of 'x'.
  commands.trigger(QStringLiteral("macros.play.5"));
  EXPECT_EQ(active()->editor()->Text(), QStringLiteral("hihix"));

  // A recording whose window closes ends there, and is asked about all the same.
  answer = 0;
  commands.trigger(QStringLiteral("macros.record"));
  QTest::keyClicks(active()->editor()->editorWidget(), QStringLiteral("!"));
  // Cleared so that closing does not stop to ask about saving.
  active()->setModified(false);
  frame->closeDocuments();
  ASSERT_TRUE(QTest::qWaitFor([&] { return proposed.size() == 2; }));
  EXPECT_FALSE(record->isChecked());
  // Answer 0 keeps the new recording in slot 0 and leaves slot 4 as it was.
  EXPECT_EQ(savedSlot(0), QByteArray("E 2170 0 1 !"));
  EXPECT_EQ(savedSlot(4), QByteArray("E 2170 0 2 hi"));
}

}  // namespace
