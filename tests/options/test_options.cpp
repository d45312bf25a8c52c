// The program options dialog: what it shows and refuses, and what each of its settings then
// changes in the running program.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileSystemModel>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <QTreeView>
#include <functional>

#include "controls/ctlruler.h"
#include "document/tagcompletion.h"
#include "core/clock.h"
#include "core/docfilefilter.h"
#include "core/helpers.h"
#include "core/settingkeys.h"
#include "core/settingnumber.h"
#include "document/editlog.h"
#include "document/htmtext.h"
#include "document/previewrules.h"
#include "document/webdoc.h"
#include "external/tinyweb.h"
#include "mainwindow/commands/commandregistry.h"
#include "mainwindow/explorer/frmdock.h"
#include "mainwindow/frame/statuspanels.h"
#include "mainwindow/lifecyclefixture.h"
#include "markupdialogs/fileinsertion.h"
#include "options/frmoptions.h"
#include "project/explorerrules.h"
#include "support/recordeddesktop.h"
#include "support/recordedprocesses.h"

namespace {

using qv::frmOptions;

// Finds a child control by object name. A miss records a test failure naming the control and
// returns null, so the caller must not go on through the pointer.
template <class T>
T *control(const frmOptions &dialog, const char *name) {
  T *found = dialog.findChild<T *>(QLatin1String(name));
  EXPECT_NE(found, nullptr) << name;
  return found;
}
QCheckBox *check(const frmOptions &d, const char *name) { return control<QCheckBox>(d, name); }
QLineEdit *text(const frmOptions &d, const char *name) { return control<QLineEdit>(d, name); }

// On show and with the keyboard, as a dialog a user works in.
void showActive(QWidget &dialog) {
  // Key clicks and focus checks below need the dialog to be the active window. The wait fails the
  // test if it never becomes active.
  dialog.show();
  dialog.activateWindow();
  EXPECT_TRUE(QTest::qWaitForWindowActive(&dialog));
}

// A missing or unreadable file gives an empty array, so comparing before and after still works
// when the ini does not exist.
QByteArray fileBytes(const QString &path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class OptionsTest : public qvtest::LifecycleTest {
 protected:
  // What a user does in the dialog, then Apply.
  void apply(const std::function<void(frmOptions &)> &change) {
    frmOptions dialog;
    change(dialog);
    // ASSERT in a void helper only returns from apply, so the calling test goes on after a failed
    // Apply.
    ASSERT_TRUE(dialog.Apply());
  }
  qv::frmDocument *newDocument(const QString &name, const QByteArray &bytes) {
    // Writes the bytes to the named file in the test folder, opens it, and returns the active
    // document window, which is taken to be the one just opened.
    open(write(name, bytes));
    return active();
  }
  // Looks the action up by its registry id. An unknown id gives null.
  QAction *command(const char *id) const { return frame->commands()->action(QLatin1String(id)); }
};

TEST_F(OptionsTest, AFreshProfileShowsTheDefaultsAndApplyKeepsWhatTheProgramDoes) {
  frmOptions dialog;
  EXPECT_EQ(control<QSpinBox>(dialog, "spnRecent")->value(), 20);
  EXPECT_EQ(control<QSpinBox>(dialog, "spnTagLines")->value(), 20);
  EXPECT_TRUE(control<QRadioButton>(dialog, "optStart0")->isChecked());
  EXPECT_EQ(text(dialog, "txtDateFormat")->text(), QStringLiteral("dd.mm.yy"));
  EXPECT_EQ(text(dialog, "txtTimeFormat")->text(), QStringLiteral("hh:nn:ss"));
  EXPECT_EQ(text(dialog, "txtSC")->text(), QStringLiteral("<>\""));
  EXPECT_TRUE(check(dialog, "chkWebOffline")->isChecked());
  EXPECT_FALSE(check(dialog, "chkDocFolder")->isChecked());
  EXPECT_FALSE(check(dialog, "chkLogStat")->isEnabled()) << "the log is off";
  // The logs and the server's log lie in the user's own folder, not the program's.
  EXPECT_EQ(text(dialog, "txtLogfile")->text(), qv::appPaths().profileDir + QStringLiteral("qvlog.txt"));
  EXPECT_EQ(text(dialog, "txtRootDir1")->text(), qv::appPaths().profileDir + QStringLiteral("tinyweb/log"));
  EXPECT_EQ(text(dialog, "txtExDefPath")->text(), QDir::homePath());

  ASSERT_TRUE(dialog.Apply());
  // The spinner shows 20 but 19 is stored, so the stored count is one less than the shown one.
  EXPECT_EQ(stored("Allg", "MaxRecent"), QStringLiteral("19"));
  EXPECT_EQ(stored("Settings", "CboLines"), QStringLiteral("20"));
  // The ruler's system colour is written as a number that still names that system colour.
  EXPECT_EQ(qv::SettingLong(stored("Editor", "RulerBackColor")),
            qv::SettingLong(QStringLiteral("&H8000000F")));
}

TEST_F(OptionsTest, OkAloneMovesNoLog) {
  setting("Log", "Option", "1");
  const auto logOf = [&] {
    // The log settings are read from the ini on every call, so a change written by Apply would
    // show in the second result.
    return qv::EditLogFile(qv::EditLogSettings::read(ini()), path("site/a.htm"), QStringLiteral("Unknown 1"));
  };
  const QString before = logOf();
  // With Option 1 the log name follows the page's name: a.htm gives qvlog_a.txt in the profile
  // folder.
  EXPECT_EQ(before, qv::appPaths().profileDir + QStringLiteral("qvlog_a.txt"));
  frmOptions dialog;
  ASSERT_TRUE(dialog.Apply());
  // The box was not touched, so Apply writes 0 and the log stays where it was.
  EXPECT_EQ(stored("Log", "DocFolder"), QStringLiteral("0"));
  EXPECT_EQ(logOf(), before);
}

TEST_F(OptionsTest, CtrlTabTurnsThePagesRound) {
  frmOptions dialog;
  showActive(dialog);
  QTabWidget *pages = dialog.pages();
  ASSERT_EQ(pages->count(), 7);
  const QStringList titles = {"General",  "Log Edittime", "Miscellaneous", "Personal",
                              "Programs", "Explorer",     "HTTP Server"};
  for (int i = 0; i < 7; ++i) EXPECT_EQ(pages->tabText(i), titles[i]);
  // The key goes to a line edit on page 0, so Ctrl+Tab must work while focus is inside a page.
  QTest::keyClick(text(dialog, "txtDateFormat"), Qt::Key_Tab, Qt::ControlModifier);
  EXPECT_EQ(pages->currentIndex(), 1);
  EXPECT_TRUE(pages->currentWidget()->isAncestorOf(QApplication::focusWidget()))
      << "the keys go on in the new page";
  // From the last page, Ctrl+Tab wraps to page 0, and Ctrl+Shift+Backtab wraps back to 6.
  pages->setCurrentIndex(6);
  QTest::keyClick(&dialog, Qt::Key_Tab, Qt::ControlModifier);
  EXPECT_EQ(pages->currentIndex(), 0);
  QTest::keyClick(&dialog, Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(pages->currentIndex(), 6);
}

TEST_F(OptionsTest, AMnemonicTicksAtOnceSoReturnRightAfterItAppliesTheTick) {
  frmOptions dialog;
  showActive(dialog);
  dialog.pages()->setCurrentIndex(frmOptions::Miscellaneous);
  // Alt+T ticks its box at once. Return, sent to whatever then has focus, triggers OK, which
  // applies and closes.
  QTest::keyClick(&dialog, Qt::Key_T, Qt::AltModifier);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  EXPECT_EQ(stored("Editor", "TagLCase"), QStringLiteral("1"));
  EXPECT_FALSE(dialog.isVisible()) << "OK closed it";
}

TEST_F(OptionsTest, UntickingTheLogUnticksAndDisablesItsStatusBarTime) {
  setting("Log", "Enable", "1");
  setting("Log", "StatBar", "1");
  frmOptions dialog;
  QCheckBox *status = check(dialog, "chkLogStat");
  EXPECT_TRUE(status->isEnabled());
  EXPECT_TRUE(status->isChecked());
  check(dialog, "chkEnLog")->setChecked(false);
  EXPECT_FALSE(status->isEnabled());
  EXPECT_FALSE(status->isChecked());
}

TEST_F(OptionsTest, ApplyChecksEveryPageFirstAndWritesNothingWhenOneFails) {
  setting("Allg", "MaxRecent", "9");
  // The ini's bytes are taken once. Every case must leave them the same, with MaxRecent still 9.
  const QByteArray before = fileBytes(ini());
  const struct {
    const char *what;
    std::function<void(frmOptions &)> change;
    int page;
    const char *focused;
    const char *message;
  } cases[] = {
      {"missing start folder",
       [](frmOptions &d) { text(d, "txtExDefPath")->setText(QStringLiteral("/no/such/folder")); },
       frmOptions::Explorer, "txtExDefPath", "This Path doen't exist."},
      {"empty start folder", [](frmOptions &d) { text(d, "txtExDefPath")->clear(); }, frmOptions::Explorer,
       "txtExDefPath", "This Path doen't exist."},
      {"port 0", [](frmOptions &d) { text(d, "txtPort")->setText(QStringLiteral("0")); },
       frmOptions::HttpServer, "txtPort", "The Port must be a number from 1 to 65535."},
      {"port 70000", [](frmOptions &d) { text(d, "txtPort")->setText(QStringLiteral("70000")); },
       frmOptions::HttpServer, "txtPort", "The Port must be a number from 1 to 65535."},
      {"address", [](frmOptions &d) { text(d, "txtIP")->setText(QStringLiteral("300.1.1.1")); },
       frmOptions::HttpServer, "txtIP", "This isn't an IP Address."},
  };
  for (const auto &c : cases) {
    frmOptions dialog;
    showActive(dialog);
    // A valid change on the General page. If Apply wrote anything before checking the other pages,
    // this 3 would reach the ini.
    control<QSpinBox>(dialog, "spnRecent")->setValue(3);
    c.change(dialog);
    // The planned Ok answers the critical message box Apply shows.
    prompts.plan(qv::PromptAnswer::Ok);
    EXPECT_FALSE(dialog.Apply()) << c.what;
    // QList::value gives an empty string when no prompt was made, so this comparison fails instead
    // of reading past the end.
    EXPECT_EQ(prompts.texts().value(prompts.texts().size() - 1), QLatin1String(c.message)) << c.what;
    EXPECT_EQ(prompts.requests().back().icon, qv::PromptIcon::Critical) << c.what;
    // Apply turns to the page of the failing box and focuses it, which is why each case needs a
    // shown, active dialog.
    EXPECT_EQ(dialog.pages()->currentIndex(), c.page) << c.what;
    EXPECT_EQ(QApplication::focusWidget(), dialog.findChild<QWidget *>(QLatin1String(c.focused))) << c.what;
    EXPECT_EQ(fileBytes(ini()), before) << c.what;
  }
}

TEST_F(OptionsTest, AStartFolderThatIsNotUsedIsNotChecked) {
  frmOptions dialog;
  text(dialog, "txtExDefPath")->setText(QStringLiteral("/no/such/folder"));
  check(dialog, "chkExPrevPath")->setChecked(true);
  // Ticking "previous path" disables the start folder box, and Apply then skips its check and
  // succeeds with the missing folder.
  EXPECT_FALSE(text(dialog, "txtExDefPath")->isEnabled());
  EXPECT_TRUE(dialog.Apply());
  EXPECT_EQ(stored("Explorer", "PrevPath"), QStringLiteral("1"));
}

TEST_F(OptionsTest, PortAndAddressBoxesTakeEditingKeysButNoLetters) {
  frmOptions dialog;
  showActive(dialog);
  QLineEdit *port = text(dialog, "txtPort");
  port->setFocus();
  QTest::keyClicks(port, QStringLiteral("8a0x8"));
  // The letters are dropped: "8a0x8" keeps 8, 0, 8.
  EXPECT_EQ(port->text(), QStringLiteral("808"));
  QTest::keyClick(port, Qt::Key_Left);
  // Left puts the cursor before the last 8, and Backspace removes the 0. Typing 8 there gives
  // "888", so editing keys still work.
  QTest::keyClick(port, Qt::Key_Backspace);
  QTest::keyClicks(port, QStringLiteral("8"));
  EXPECT_EQ(port->text(), QStringLiteral("888"));
  QLineEdit *ip = text(dialog, "txtIP");
  QTest::keyClicks(ip, QStringLiteral("127.0.0 .1"));
  // The space is dropped like a letter.
  EXPECT_EQ(ip->text(), QStringLiteral("127.0.0.1"));
  EXPECT_TRUE(dialog.Apply());
  EXPECT_EQ(stored("Server", "Port"), QStringLiteral("888"));
  EXPECT_EQ(stored("Server", "IP"), QStringLiteral("127.0.0.1"));
}

TEST_F(OptionsTest, FindFillsTheFirstTwoBrowserRowsFromTheSearchPath) {
  const QString bin = path("bin");
  QDir().mkpath(bin);
  for (const char *name : {"chromium", "firefox", "my browser"}) {
    QFile program(bin + QLatin1Char('/') + QLatin1String(name));
    ASSERT_TRUE(program.open(QIODevice::WriteOnly));
    program.write("#!/bin/sh\n");
    // Each file is made executable for the owner, as a program on a search path would be.
    program.setPermissions(program.permissions() | QFileDevice::ExeOwner);
  }
  frmOptions dialog;
  EXPECT_TRUE(control<QLabel>(dialog, "lblFind")->text().contains(QStringLiteral("Firefox")));
  text(dialog, "txtBrowserName1")->setText(QStringLiteral("old"));
  // Row 0 gets Firefox and row 1 Chromium, replacing the "old" name. The "my browser" file matches
  // no known browser.
  dialog.findBrowsers(bin);
  EXPECT_EQ(text(dialog, "txtBrowserName0")->text(), QStringLiteral("Firefox"));
  EXPECT_EQ(text(dialog, "txtBrowser0")->text(), bin + QStringLiteral("/firefox"));
  EXPECT_EQ(text(dialog, "txtBrowserName1")->text(), QStringLiteral("Chromium"));
  // The site folder holds none of these programs, so the first two rows are cleared.
  dialog.findBrowsers(path("site"));
  EXPECT_TRUE(text(dialog, "txtBrowserName0")->text().isEmpty());
  EXPECT_TRUE(text(dialog, "txtBrowser1")->text().isEmpty());
  EXPECT_EQ(stored("Browser", "Name_0"), QStringLiteral("<none>")) << "nothing is written before Apply";
}

TEST_F(OptionsTest, ProgramsAreChosenFromAllFilesAndKeptAsOneArgument) {
  dialogs.planFile(QStringLiteral("/opt/my browser/run"));
  frmOptions dialog;
  text(dialog, "txtBrowser2")->setText(QStringLiteral("/usr/bin/old --new-window"));
  control<QToolButton>(dialog, "cmdBrowse2")->click();
  ASSERT_EQ(dialogs.fileRequests().size(), 1u);
  EXPECT_EQ(dialogs.fileRequests()[0].title, QStringLiteral("Browse"));
  // The file dialog starts at the program part of the command line, without its arguments.
  EXPECT_EQ(dialogs.fileRequests()[0].fileName, QStringLiteral("/usr/bin/old"));
  // The chosen path replaces the whole command, old arguments included. It is quoted because it
  // contains a space.
  EXPECT_EQ(text(dialog, "txtBrowser2")->text(), QStringLiteral("\"/opt/my browser/run\""));
}

TEST_F(OptionsTest, EachFiletypeNamesTheExplorersFilterOfItsIndex) {
  frmOptions dialog;
  QComboBox *types = control<QComboBox>(dialog, "cboDefExt");
  const QStringList filters = qv::explorerFilters();
  ASSERT_EQ(types->count(), filters.size());
  for (int i = 0; i < types->count(); ++i)
    EXPECT_TRUE(types->itemText(i).endsWith(QLatin1Char('(') + filters[i] + QLatin1Char(')'))) << i;
}

TEST_F(OptionsTest, RulerColoursShowSystemColoursAndStoreTheChosenNumber) {
  setting("Editor", "RulerForeColor", "-2147483630");  // &H80000012, the button text
  frmOptions dialog;
  auto swatch = [&](const char *name) {
    return control<QLabel>(dialog, name)->palette().color(QPalette::Window);
  };
  // The back colour is left at its system default, so its swatch shows the palette's button
  // colour.
  EXPECT_EQ(swatch("lblRulerColor0"), dialog.palette().color(QPalette::Button));
  EXPECT_EQ(swatch("lblRulerColor1"), dialog.palette().color(QPalette::ButtonText));
  dialogs.planColor(QColor(0x11, 0x22, 0x33));
  control<QToolButton>(dialog, "cmdRulercolor0")->click();
  EXPECT_EQ(swatch("lblRulerColor0"), QColor(0x11, 0x22, 0x33));
  ASSERT_TRUE(dialog.Apply());
  // The colour is stored with red in the low byte: R 0x11, G 0x22, B 0x33 gives 0x332211, which is
  // 3351057.
  EXPECT_EQ(stored("Editor", "RulerBackColor"), QString::number(0x332211));
  // The fore colour was not changed, so its system colour number is written back unchanged.
  EXPECT_EQ(stored("Editor", "RulerForeColor"), QStringLiteral("-2147483630"));
}

// Each option, set in the dialog, and what the program does afterwards: the settings the frame
// keeps at once, a document window's when the next window opens, the rest where they are used.
TEST_F(OptionsTest, EverySettingChangesWhatTheProgramDoes) {
  // The frame is started once, and the ini is never reset between cases, so each setting stays in
  // force for the cases after it.
  start();
  qv::ClockOverride clock(1000, QDateTime(QDate(2024, 1, 2), QTime(15, 42, 7)));
  qvtest::RecordedProcesses processes;
  qvtest::RecordedDesktop desktop;
  // A real 12 by 7 picture for the picture tag case. The name has capitals so the file name case
  // can be seen.
  QImage(12, 7, QImage::Format_RGB32).save(path("site/Dot.PNG"), "PNG");
  // The entity table of the program folder, for the conversion the exceptions change.
  QDir().mkpath(path("config"));
  QFile::copy(QStringLiteral(QV_PROGRAM_DIR "config/SpecChar.txt"), path("config/SpecChar.txt"));

  const struct {
    const char *option;
    std::function<void(frmOptions &)> change;
    std::function<void()> then;
  } cases[] = {
      {"Jump into next line after inserting <BR>",
       [](frmOptions &d) { check(d, "chkNewLine")->setChecked(true); },
       [&] {
         qv::frmDocument *doc = newDocument("br.htm", "");
         command("format.linebreak")->trigger();
         // With the option on, the break tag is followed by CRLF.
         EXPECT_EQ(doc->editor()->Text(), QStringLiteral("<BR>\r\n"));
       }},
      {"Count of visible lines", [](frmOptions &d) { control<QSpinBox>(d, "spnTagLines")->setValue(33); },
       [&] { EXPECT_EQ(frame->findChild<QComboBox *>(QStringLiteral("cboTags0"))->maxVisibleItems(), 33); }},
      {"Date and time formats",
       [](frmOptions &d) {
         text(d, "txtDateFormat")->setText(QStringLiteral("yyyy-mm-dd"));
         text(d, "txtTimeFormat")->setText(QStringLiteral("hh:nn:ss"));
       },
       [&] {
         qv::frmDocument *doc = newDocument("stamp.htm", "");
         life->insertStamp(qv::DocLifecycle::Stamp::DateAndTime);
         // Going by this output, "nn" is the minutes in these formats: the fixed clock's 15:42:07
         // comes out with 42 as the minutes.
         EXPECT_EQ(doc->editor()->Text(), QStringLiteral("2024-01-02 15:42:07"));
       }},
      {"Count Recent Files", [](frmOptions &d) { control<QSpinBox>(d, "spnRecent")->setValue(2); },
       [&] {
         for (const char *name : {"r1.htm", "r2.htm", "r3.htm"}) frame->UpdateRecentFiles(path(name));
         // With 2 files kept, the newest goes to key 0 and the one before to key 1. The third name
         // is pushed out.
         EXPECT_EQ(stored("Recent", "0"), path("r3.htm"));
         EXPECT_EQ(stored("Recent", "1"), path("r2.htm"));
         EXPECT_NE(stored("Recent", "2"), path("r1.htm"));
       }},
      {"Excepted Characters",
       [&](frmOptions &d) {
         // Converted once before, so the table of entities is made with the old choice.
         qv::frmDocument *before = newDocument("sc0.htm", "\xc3\xa4");
         // The conversion runs before Apply while the character is not yet an exception, so the
         // first character becomes an entity.
         frame->commands()->trigger(QStringLiteral("edit.specialToHtml"));
         EXPECT_EQ(before->editor()->Text(), QStringLiteral("&auml;"));
         text(d, "txtSC")->setText(QStringLiteral("<>\"\u00e4"));
       },
       [&] {
         qv::frmDocument *doc = newDocument("sc.htm", "\xc3\xa4\xc3\xb6");
         frame->commands()->trigger(QStringLiteral("edit.specialToHtml"));
         // After Apply the character added to the exceptions stays as it is. The other one is
         // still converted to &ouml;.
         EXPECT_EQ(doc->editor()->Text(), QStringLiteral("\u00e4&ouml;"));
       }},
      {"Webbrowser as default Offline (off)",
       [](frmOptions &d) { check(d, "chkWebOffline")->setChecked(false); },
       [&] { EXPECT_FALSE(newDocument("online.htm", "")->pageView()->Offline()); }},
      {"Webbrowser as default Offline (on)",
       [](frmOptions &d) { check(d, "chkWebOffline")->setChecked(true); },
       [&] { EXPECT_TRUE(newDocument("offline.htm", "")->pageView()->Offline()); }},
      {"Convert Special Characters automatically (windows already open follow)",
       [&](frmOptions &d) {
         newDocument("before.htm", "");
         check(d, "chkCpecChar")->setChecked(false);
       },
       [&] {
         // The document opened before Apply follows the new setting too.
         EXPECT_FALSE(life->documents().front()->ConvSpecChar());
         EXPECT_FALSE(newDocument("after.htm", "")->ConvSpecChar());
       }},
      {"IntelliSense (windows already open follow)",
       [&](frmOptions &d) {
         newDocument("before.htm", "");
         check(d, "chkIntelliSense")->setChecked(false);
       },
       [&] {
         EXPECT_FALSE(life->documents().front()->completion()->enabled());
         EXPECT_FALSE(newDocument("after.htm", "")->completion()->enabled());
       }},
      {"Tooltips for Files", [](frmOptions &d) { check(d, "chkTooltip")->setChecked(false); },
       [&] { EXPECT_FALSE(newDocument("tips.htm", "")->LinkToolTips()); }},
      {"Show Ruler", [](frmOptions &d) { check(d, "chkRuler")->setChecked(false); },
       [&] {
         qv::frmDocument *doc = newDocument("ruler.htm", "");
         EXPECT_TRUE(doc->horizontalRuler()->isHidden());
         EXPECT_TRUE(doc->verticalRuler()->isHidden());
       }},
      {"Ruler colours",
       [&](frmOptions &d) {
         dialogs.planColor(QColor(0, 0, 255));
         control<QToolButton>(d, "cmdRulercolor1")->click();
       },
       [&] { EXPECT_EQ(newDocument("colours.htm", "")->horizontalRuler()->ForeColor(), 0xFF0000L); }},
      {"Inser Filenames in lower case", [](frmOptions &d) { check(d, "chkLowerCFile")->setChecked(true); },
       [&] { EXPECT_EQ(qv::FileNameCase(QStringLiteral("Pics/Dot.PNG")), QStringLiteral("pics/dot.png")); }},
      {"Picture height, width and alternative text",
       [](frmOptions &d) {
         check(d, "chkPicDim")->setChecked(false);
         check(d, "chkAlt")->setChecked(false);
         check(d, "chkLowerCFile")->setChecked(false);
       },
       [&] {
         newDocument("site/pic.htm", "");
         // With the size, alt text and lower case all off, the tag holds only the path relative to
         // the page's folder, with its capitals, and border="0".
         EXPECT_EQ(qv::insertPictureTag(frame->insertion(), path("site/Dot.PNG"), std::nullopt, false),
                   QStringLiteral("<IMG src=\"./Dot.PNG\" border=\"0\">"));
       }},
      {"Personal data",
       [](frmOptions &d) {
         text(d, "txtPersName")->setText(QStringLiteral("Ann Lee"));
         text(d, "txtEmail")->setText(QStringLiteral("ann@example.org"));
         text(d, "txtHomepage")->setText(QStringLiteral("https://example.org/ann/"));
       },
       [&] {
         qv::frmDocument *doc = newDocument("me.htm", "");
         command("insert.ownEmail")->trigger();
         EXPECT_TRUE(doc->editor()->Text().contains(QStringLiteral("mailto:ann@example.org\">Ann Lee<")))
             << doc->editor()->Text().toStdString();
         doc->editor()->setText(QString());
         command("insert.ownHomepage")->trigger();
         EXPECT_TRUE(doc->editor()->Text().contains(QStringLiteral("https://example.org/ann/\">Ann Lee<")))
             << doc->editor()->Text().toStdString();
       }},
      {"Programs",
       [](frmOptions &d) {
         // The "&" in the name is kept in the menu text below.
         text(d, "txtBrowserName1")->setText(QStringLiteral("&Lynx"));
         text(d, "txtBrowser1")->setText(QStringLiteral("xterm -e lynx"));
         text(d, "txtBrowserName3")->setText(QStringLiteral("FileZilla"));
         text(d, "txtBrowserName4")->setText(QStringLiteral("GIMP"));
         text(d, "txtBrowserName5")->setText(QStringLiteral("Styles"));
       },
       [&] {
         newDocument("ext.htm", "");
         // The menus are announced as about to show, so their entries take the new names before
         // they are read.
         emit frame->commands()->menu(QStringLiteral("View"))->aboutToShow();
         emit frame->commands()->menu(QStringLiteral("Format"))->aboutToShow();
         // Row 1 of the dialog appears as command view.externalBrowser.2. Rows 3, 4 and 5 name the
         // FTP, graphics and style programs.
         EXPECT_EQ(command("view.externalBrowser.2")->text(), QStringLiteral("&Lynx"));
         EXPECT_EQ(command("view.ftpProgram")->text(), QStringLiteral("FileZilla"));
         EXPECT_EQ(command("view.graphicsProgram")->text(), QStringLiteral("GIMP"));
         EXPECT_EQ(command("format.styleProgram")->text(), QStringLiteral("Styles"));
         command("view.externalBrowser.2")->trigger();
         ASSERT_FALSE(processes.starts().empty());
         // The command line is split, so the started program is "xterm" and the rest are its
         // arguments.
         EXPECT_EQ(processes.starts().back().program, QStringLiteral("xterm"));
       }},
      {"HTTP server for previews",
       [&](frmOptions &d) {
         check(d, "chkReplaceRoot")->setChecked(true);
         text(d, "txtRootDir0")->setText(path("site"));
         text(d, "txtDomain")->setText(QStringLiteral("http://127.0.0.1:8080/"));
       },
       [&] {
         const qv::PreviewServer server = frame->previewServer();
         EXPECT_TRUE(server.on);
         EXPECT_EQ(server.root, path("site"));
         EXPECT_EQ(server.address, QStringLiteral("http://127.0.0.1:8080/"));
       }},
      {"TinyWeb",
       [&](frmOptions &d) {
         text(d, "txtRootDir1")->setText(path("weblog"));
         text(d, "txtPort")->setText(QStringLiteral("8123"));
         text(d, "txtIP")->setText(QStringLiteral("::1"));
       },
       [&] {
         const qv::TinyWebSettings settings = qv::TinyWebSettingsFromKeys();
         EXPECT_EQ(settings.logDir, path("weblog"));
         const qv::ProgramCall call = qv::TinyWebCall(settings);
         // The port and the address are the last two arguments of the server call.
         EXPECT_EQ(call.arguments.mid(call.arguments.size() - 2), (QStringList{"8123", "::1"}));
       }},
      {"Log Edittime in the document's folder",
       [](frmOptions &d) {
         check(d, "chkEnLog")->setChecked(true);
         control<QRadioButton>(d, "optLog1")->setChecked(true);
         check(d, "chkDocFolder")->setChecked(true);
         text(d, "txtlogPrefix")->setText(QStringLiteral("t_"));
       },
       [&] {
         qv::frmDocument *doc = newDocument("site/logged.htm", "");
         // The page is marked unmodified, so closing saves nothing and asks nothing, and the
         // closing writes the log.
         doc->setModified(false);
         frame->closeDocuments();
         // Prefix "t_" and the page name "logged" give t_logged.txt, in the page's own folder.
         EXPECT_TRUE(fileBytes(path("site/t_logged.txt")).startsWith("File:")) << "no log beside the page";
       }},
      {"Display Time in Statusbar (off)",
       [&](frmOptions &d) {
         check(d, "chkEnLog")->setChecked(true);
         // The status panel is given a time first, so clearing it on Apply can be seen.
         frame->setStatusText(qv::StatusPanel::ModTime, QStringLiteral("0:01:00"));
         check(d, "chkLogStat")->setChecked(false);
       },
       [&] {
         EXPECT_TRUE(
             frame->statusPanels()->panelText(qv::StatusPanels::keyOf(qv::StatusPanel::ModTime)).isEmpty());
       }},
      {"Backup file (*.bak)", [](frmOptions &d) { check(d, "chkBackup")->setChecked(true); },
       [&] {
         const QString page = write("site/keep.htm", "old");
         frame->BackupFile(page);
         // The backup is named after the whole file name with ".bak" added, and holds the old
         // bytes.
         EXPECT_EQ(fileBytes(path("site/keep.htm.bak")), QByteArray("old"));
       }},
      {"Graphicsprogram associated Filetypes",
       [](frmOptions &d) { text(d, "txtGraphExt")->setText(QStringLiteral(".xyz")); },
       [&] {
         EXPECT_TRUE(qv::IsGraphicsFile(path("a.xyz"), qv::keys::GraphicsExtensions.read()));
         // The typed list replaces the extensions before it, so .png no longer counts.
         EXPECT_FALSE(qv::IsGraphicsFile(path("a.png"), qv::keys::GraphicsExtensions.read()));
       }},
      // Last, as it changes the case of the tags the cases above insert.
      {"Insert HTML Tags in lower case", [](frmOptions &d) { check(d, "chkTagLCase")->setChecked(true); },
       [&] {
         qv::frmDocument *doc = newDocument("bold.htm", "");
         command("format.bold")->trigger();
         EXPECT_EQ(doc->editor()->Text(), QStringLiteral("<b></b>"));
       }},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.option);
    apply(c.change);
    c.then();
    // Each case's documents are closed without saving, so no question is left open for the next
    // case.
    closeDocumentsUnsaved();
  }
}

// The explorer's and the start-up's settings are read when the program starts.
TEST_F(OptionsTest, StartUpAndExplorerSettingsTakeEffectAtTheNextStart) {
  apply([&](frmOptions &d) {
    // optStart3 opens one new default document at the next start, as the count below shows.
    control<QRadioButton>(d, "optStart3")->setChecked(true);
    text(d, "txtExDefPath")->setText(path("site"));
    control<QComboBox>(d, "cboDefExt")->setCurrentIndex(3);
    check(d, "chkExAction")->setChecked(true);
    control<QRadioButton>(d, "optExAction1")->setChecked(true);
  });
  // The explorer is shown, so the next start builds its dock and the filter and folder can be
  // checked.
  setting("Explorer", "Show", "1");
  // Starting again makes the program read the settings just applied.
  start();
  EXPECT_EQ(life->documents().size(), 1) << "a new default document";
  auto *dock = frame->findChild<qv::frmDock *>();
  ASSERT_NE(dock, nullptr);
  EXPECT_EQ(dock->filterBox()->currentIndex(), 3);
  auto *folders = dock->findChild<QTreeView *>(QStringLiteral("Dir1"));
  EXPECT_EQ(qobject_cast<QFileSystemModel *>(folders->model())->filePath(folders->currentIndex()),
            path("site"));
  // optExAction1 is stored as the number 1.
  EXPECT_EQ(qv::keys::ExplorerInserts.number(), 1);
}

}  // namespace
