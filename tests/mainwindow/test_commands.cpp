// The command registry: menus made from the layout whatever order commands register in, the
// rules asked as a menu opens, keys claimed from the editor, and the program's own layout
// naming only commands that exist.
#include <gtest/gtest.h>

#include <QAction>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

#include "mainwindow/commands/commandregistry.h"
#include "mainwindow/commands/menulayout.h"
#include "mainwindow/lifecyclefixture.h"
#include "support/menus.h"

namespace {

// The visible texts of a menu, a line for a separator and "name>" for a submenu.
QStringList shown(QMenu *menu) {
  // Hidden actions are skipped, and texts keep their "&" mnemonic marks as they are.
  QStringList texts;
  for (QAction *a : menu->actions()) {
    if (!a->isVisible()) continue;
    texts << (a->isSeparator() ? QStringLiteral("-") : a->menu() ? a->text() + QLatin1Char('>') : a->text());
  }
  return texts;
}

// Each place pairs a menu path with a command id; a null id is a separator, "file.recent.*" takes
// every command whose id starts with "file.recent.", and a path starting with "@" is a pop-up menu
// kept off the bar.
const QVector<qv::MenuPlace> kLayout = {
    {"&File", "file.open"}, {"&File/New", "new.page"},  {"&File/New", "new.text"},
    {"&File", nullptr},     {"&File", "file.recent.*"}, {"&File", nullptr},
    {"&File", "file.exit"}, {"&Tools", "tools.one"},    {"@Popup", "file.exit"},
};

// Commands are registered out of layout order on purpose; the recent files still show in the order
// they were added, second.htm first.
TEST(CommandRegistryTest, MenusKeepTheLayoutsOrderWhateverOrderCommandsComeIn) {
  QMainWindow window;
  qv::CommandRegistry commands(window, kLayout);
  // A menu shows once something is in it.
  EXPECT_FALSE(commands.menu(QStringLiteral("Tools"))->menuAction()->isVisible());
  commands.add(QStringLiteral("file.exit"), QStringLiteral("E&xit"), [] {});
  commands.add(QStringLiteral("file.recent.2"), QStringLiteral("second.htm"), [] {});
  commands.add(QStringLiteral("new.text"), QStringLiteral("Textfile"), [] {});
  commands.add(QStringLiteral("file.open"), QStringLiteral("Open..."), [] {});
  commands.add(QStringLiteral("file.recent.1"), QStringLiteral("first.htm"), [] {});
  commands.add(QStringLiteral("new.page"), QStringLiteral("Page"), [] {});

  EXPECT_EQ(shown(commands.menu(QStringLiteral("File"))),
            (QStringList{"Open...", "New>", "-", "second.htm", "first.htm", "-", "E&xit"}));
  EXPECT_EQ(shown(commands.menu(QStringLiteral("File/New"))), (QStringList{"Page", "Textfile"}));
  // Tools stays hidden because tools.one is never registered.
  EXPECT_FALSE(commands.menu(QStringLiteral("Tools"))->menuAction()->isVisible());
  // The pop-up is no menu of the bar, and shares the command's action.
  EXPECT_EQ(commands.menu(QStringLiteral("@Popup"))->actions(),
            QList<QAction *>{commands.action(QStringLiteral("file.exit"))});
  // The bar holds File and the hidden Tools, with their mnemonics, but not the "@Popup" menu.
  QStringList bar;
  for (QAction *a : window.menuBar()->actions()) bar << a->text();
  EXPECT_EQ(bar, (QStringList{"&File", "&Tools"}));
  EXPECT_EQ(commands.find(QStringLiteral("file.exit"))->places(), (QStringList{"File", "@Popup"}));
  // Registering an id a second time throws.
  EXPECT_THROW(commands.add(QStringLiteral("file.exit"), QStringLiteral("Again"), [] {}), std::logic_error);
}

TEST(CommandRegistryTest, RulesAreAskedAsTheMenuOpensAndKeysWorkAfterItCloses) {
  QMainWindow window;
  qv::CommandRegistry commands(window, kLayout);
  bool open = false;
  bool marked = true;
  int runs = 0;
  commands.add(QStringLiteral("file.open"), QStringLiteral("Open..."), [&] { ++runs; })
      .enabledWhen([&] { return open; })
      .checkedWhen([&] { return marked; });
  commands.add(QStringLiteral("new.page"), QStringLiteral("Page"), [] {}).enabledWhen([&] { return open; });
  // Registered with no function to run, the command stays disabled until setRun gives it one.
  commands.add(QStringLiteral("file.exit"), QStringLiteral("E&xit"));  // not available yet

  QMenu *file = commands.menu(QStringLiteral("File"));
  // prepareMenu asks the enabled and checked rules now; releaseMenu enables the item again so that
  // its keys still work while open is false.
  commands.prepareMenu(file);
  QAction *item = commands.action(QStringLiteral("file.open"));
  EXPECT_FALSE(item->isEnabled());
  EXPECT_TRUE(item->isChecked());
  // A submenu whose items all are off is off itself.
  EXPECT_FALSE(commands.menu(QStringLiteral("File/New"))->menuAction()->isEnabled());
  commands.releaseMenu(file);
  EXPECT_TRUE(item->isEnabled());
  EXPECT_FALSE(commands.action(QStringLiteral("file.exit"))->isEnabled());

  open = true;
  marked = false;
  commands.prepareMenu(file);
  EXPECT_TRUE(item->isEnabled());
  EXPECT_FALSE(item->isChecked());
  EXPECT_TRUE(commands.menu(QStringLiteral("File/New"))->menuAction()->isEnabled());
  EXPECT_TRUE(commands.trigger(QStringLiteral("file.open")));
  EXPECT_EQ(runs, 1);
  // An unknown id is reported with false instead of running anything.
  EXPECT_FALSE(commands.trigger(QStringLiteral("no.such")));
  // setRun also enables the action; its run adds 10 to the earlier 1, giving 11.
  commands.setRun(QStringLiteral("file.exit"), [&] { runs += 10; });
  EXPECT_TRUE(commands.action(QStringLiteral("file.exit"))->isEnabled());
  commands.action(QStringLiteral("file.exit"))->trigger();
  EXPECT_EQ(runs, 11);
}

TEST(CommandRegistryTest, AClaimedKeyWinsOverTheWidgetWithTheKeyboardOnlyWhereItsRuleSaysSo) {
  QMainWindow window;
  auto *field = new QLineEdit(&window);
  window.setCentralWidget(field);
  qv::CommandRegistry commands(window, kLayout);
  int saves = 0;
  bool claim = true;
  commands.add(QStringLiteral("file.open"), QStringLiteral("Open..."), [&] { ++saves; })
      .keys({QKeySequence(Qt::CTRL | Qt::Key_A)})
      .claimKeys([&](QWidget *focus) { return claim && focus == field; });
  window.show();
  window.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  field->setFocus();
  field->setText(QStringLiteral("text"));
  field->deselect();

  QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
  EXPECT_EQ(saves, 1);
  // The command took Ctrl+A, so the field did not select its text.
  EXPECT_FALSE(field->hasSelectedText());
  // Not claimed: the line edit's own Ctrl+A selects its text, as it would without the command.
  claim = false;
  QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
  EXPECT_EQ(saves, 1);
  EXPECT_TRUE(field->hasSelectedText());
}

class ProgramCommandsTest : public qvtest::LifecycleTest {};

TEST_F(ProgramCommandsTest, EveryPlaceOfTheLayoutHasItsCommandAndEveryMenuItemIsACommand) {
  start();
  qv::CommandRegistry &commands = *frame->commands();
  QStringList missing;
  // A place whose id ends in "*" is satisfied by any registered id with that prefix:
  // "file.recent.*" needs some id starting with "file.recent.".
  for (const qv::MenuPlace &place : qv::programMenuLayout()) {
    if (!place.id) continue;
    const QString id = QString::fromUtf8(place.id);
    if (id.endsWith(QLatin1Char('*'))) {
      const QStringList ids = commands.ids();
      if (std::none_of(ids.cbegin(), ids.cend(),
                       [&](const QString &i) { return i.startsWith(id.chopped(1)); }))
        missing << id;
    } else if (!commands.find(id)) {
      missing << id;
    }
  }
  EXPECT_TRUE(missing.isEmpty()) << missing.join(QLatin1Char(' ')).toStdString();

  // Walked from the menu bar: every item the user can choose is a registered command, and
  // each key belongs to one command only.
  QSet<QAction *> registered;
  // Keys are compared by their text form, and the first command found keeps the key for the
  // failure message.
  QHash<QString, QString> keyOwner;
  for (const QString &id : commands.ids()) {
    registered.insert(commands.action(id));
    for (const QKeySequence &key : commands.find(id)->defaultKeys()) {
      EXPECT_FALSE(keyOwner.contains(key.toString()))
          << key.toString().toStdString() << " of " << id.toStdString() << " and "
          << keyOwner.value(key.toString()).toStdString();
      keyOwner.insert(key.toString(), id);
    }
  }
  // Recurses through submenus and skips separators; an action that opens a submenu is not itself
  // checked against the registry.
  std::function<void(QMenu *)> walk = [&](QMenu *menu) {
    for (QAction *a : menu->actions()) {
      if (a->isSeparator()) continue;
      if (a->menu())
        walk(a->menu());
      else
        EXPECT_TRUE(registered.contains(a)) << a->text().toStdString();
    }
  };
  for (QAction *top : frame->menuBar()->actions()) walk(top->menu());
}

}  // namespace
