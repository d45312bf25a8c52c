// The gallery's table: one entry per picture. To add a window, add an entry that puts the program
// into the state a user would see it in and returns what to picture (see stage.h).
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QClipboard>
#include <QColorDialog>
#include <QComboBox>
#include <QCursor>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QHelpContentWidget>
#include <QHelpEngine>
#include <QHelpSearchEngine>
#include <QHelpSearchQueryWidget>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QSlider>
#include <QSpinBox>
#include <QStatusBar>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTextBlock>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QWebEnginePage>
#include <QWebEngineView>

#include <csignal>

#include "controls/cdlgex.h"
#include "controls/ctlruler.h"
#include "controls/xcdlg.h"
#include "core/apppaths.h"
#include "core/errorreport.h"
#include "core/outputpages.h"
#include "core/settingkeys.h"
#include "document/editorpropsdialog.h"
#include "document/finddialog.h"
#include "document/frmdocument.h"
#include "document/frmintelli.h"
#include "document/gotolinedialog.h"
#include "document/helpwindow.h"
#include "document/htmtext.h"
#include "document/keybindingsdialog.h"
#include "document/livepreview.h"
#include "document/macroslotdialog.h"
#include "document/recoveryfile.h"
#include "document/webdoc.h"
#include "external/ffpaths.h"
#include "external/frmfindinfiles.h"
#include "mainwindow/colorpicker/colorpicker.h"
#include "mainwindow/colorpicker/frmtooltip.h"
#include "mainwindow/commands/commandregistry.h"
#include "mainwindow/console/consolecommands.h"
#include "mainwindow/explorer/frmdock.h"
#include "mainwindow/frame/browserbar.h"
#include "mainwindow/frame/frmclipboard.h"
#include "mainwindow/frame/frmmain.h"
#include "mainwindow/frame/mainmenus.h"
#include "mainwindow/frame/outputpane.h"
#include "mainwindow/frame/statuspanels.h"
#include "mainwindow/frame/toolbarstrip.h"
#include "mainwindow/frame/windowbar.h"
#include "mainwindow/insertion/markupcommands.h"
#include "mainwindow/insertion/markuptoolbars.h"
#include "mainwindow/insertion/tagbox.h"
#include "mainwindow/insertion/tagboxes.h"
#include "mainwindow/lifecycle/doclifecycle.h"
#include "mainwindow/project/frmcheckprojectlinks.h"
#include "mainwindow/project/projectcommands.h"
#include "markupdialogs/dialogparts.h"
#include "markupdialogs/frmdocbody.h"
#include "markupdialogs/frmexternlink.h"
#include "markupdialogs/frmfootnotes.h"
#include "markupdialogs/frmframes.h"
#include "markupdialogs/frmjapplet.h"
#include "markupdialogs/frmscripts.h"
#include "markupdialogs/frmspecchar.h"
#include "markupdialogs/frmtabadv.h"
#include "markupdialogs/frmtargets.h"
#include "project/projectfile.h"
#include "project/webproject.h"
#include "stage.h"

namespace qvgallery {

namespace {

// A menu of the menu bar by its path ("Format/Font").
QMenu *menuNamed(Stage &s, const char *path) { return s.frame().commands()->menu(QLatin1String(path)); }

// Looks the command up by its id in the frame's command registry and fires it as if clicked. If no
// action has that id, nothing happens at all, so the picture then shows the program in whatever
// state the earlier steps left it.
void trigger(Stage &s, const char *id) {
  if (QAction *item = s.frame().commands()->action(QLatin1String(id))) item->trigger();
}

// A window the program shows without waiting for it to close, once it is on screen.
template <class T>
T *shownWindow() {
  // Stays null until a visible top-level widget of type T turns up. The loop keeps the last match
  // in the order topLevelWidgets() gives, so with two such windows open the later one is used.
  T *found = nullptr;
  // qWaitFor keeps processing events while it polls, so the command that opened the window gets
  // the chance to show it. Without a timeout argument it gives up after Qt's default of five
  // seconds.
  const bool shown = QTest::qWaitFor([&] {
    for (QWidget *w : QApplication::topLevelWidgets())
      if (auto *t = qobject_cast<T *>(w); t && t->isVisible()) found = t;
    return found != nullptr;
  });
  // On a timeout the caller gets null. Callers check this and return an empty Subject, or else
  // pass the null on as it is.
  return shown ? found : nullptr;
}

// Looks up a widget by its object name, searching children recursively. Most callers use the
// result at once, so the name must match the dialog's widget exactly.
template <class T>
T *child(QWidget *parent, const char *objectName) {
  // findChild returns null when nothing by that name, of that type, is found under parent.
  return parent->findChild<T *>(QLatin1String(objectName));
}

// A document with some words chosen, as before a command that acts on the selection.
qv::frmDocument *withSelection(Stage &s) {
  // Brings the home page to the front first, so the selection is made in that page and in no
  // other.
  qv::frmDocument *doc = s.showDocument(QStringLiteral("index.htm"));
  // Find selects the phrase in the editor. Commands that depend on a selection, such as those in
  // the Edit menu and the context menu, are then shown enabled.
  doc->Find(QStringLiteral("Bread baked before sunrise"));
  return doc;
}

// An empty path opens only the menu itself. Each name in path opens the submenu of that title, in
// turn, inside the menu before it.
Subject menuBarMenu(Stage &s, const char *menuPath, const QStringList &path = {}) {
  // The path is a slash-separated menu path such as "Format/Font", resolved by the command
  // registry.
  QMenu *menu = menuNamed(s, menuPath);
  // The stage opens the menu the way a click on the menu bar would, and then walks down path.
  s.openMenuBarMenu(menu, path);
  // The menu bar is passed as context, so the picture shows where the menu hangs from.
  return Subject::menu(menu, {s.frame().menuBar()});
}

// A drop-down of a tool button, opened by its arrow; it runs its own event loop.
Subject dropDown(QToolBar *bar, QAction *button, const QList<QWidget *> &from) {
  // The action's button on the bar. The drop-down belongs to this QToolButton, not to the action.
  auto *tool = qobject_cast<QToolButton *>(bar->widgetForAction(button));
  // showMenu() blocks in the menu's own event loop until the menu closes, so it is wrapped as a
  // modal subject: the first function opens it, and the second gets the popup once it is shown and
  // frames it with the from widgets.
  return Subject::modal([tool] { tool->showMenu(); },
                        [from](QWidget *menu) { return Subject::menu(static_cast<QMenu *>(menu), from); });
}

// key names a button of the frame's document tool bar, such as "New" or "Open".
Subject docDropDown(Stage &s, const char *key) {
  // The menu bar and the document tool bar are both kept in the picture, so the drop-down is seen
  // under its button.
  return dropDown(s.frame().tbDoc(), s.frame().docButton(QLatin1String(key)),
                  {s.frame().menuBar(), s.frame().tbDoc()});
}

// Chooses a tool bar of the strip the way a user does, by clicking its tab. The returned area
// covers the menu bar, the document tool bar and the strip.
Subject toolbarTab(Stage &s, const QString &name) {
  qv::ToolbarStrip *strip = s.frame().toolbarStrip();
  // Tabs are matched on their data rather than on their visible text, so a translated or shortened
  // label still matches.
  QTabBar *tabs = strip->tabBar();
  // The loop does not stop at the first match. With unique names this means one click, and if no
  // tab matches there is no click, so the tab that was current stays current.
  for (int i = 0; i < tabs->count(); ++i)
    if (tabs->tabData(i).toString() == name)
      QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(i).center());
  // The subject is the same area whichever tab was chosen, so all toolbar pictures have the same
  // frame.
  return Subject::area({s.frame().menuBar(), s.frame().tbDoc(), strip});
}

// Builds a table entry's function from a tool bar name. The pointer is captured, so it has to
// point at storage that outlives the table; the string literals passed here do.
std::function<Subject(Stage &)> toolbar(const char *name) {
  return [name](Stage &s) { return toolbarTab(s, QLatin1String(name)); };
}

// The pointer over the Color tool bar's palette, which takes the colour under it.
void pointAtPalette(Stage &s) {
  // The palette label of the Color tool bar, whose colour under the pointer is taken up.
  QLabel *palette = s.frame().colorPicker()->picColor();
  // A point three quarters across and a third down. For example, a palette 200 by 90 pixels gives
  // (150, 30).
  const QPoint at(palette->width() * 3 / 4, palette->height() / 3);
  // The move is sent to the top-level window's handle, with the point mapped into that window's
  // coordinates, so the event arrives as a real pointer move over the label.
  QTest::mouseMove(palette->window()->windowHandle(), palette->mapTo(palette->window(), at));
  // Lets the picker handle the move and repaint with the picked colour before the picture is
  // taken.
  QCoreApplication::processEvents();
}

// The source of the page in front switched to its rendered view, once the page has loaded.
qv::frmDocument *showPreview(Stage &s) {
  // The preview always shows the home page, whichever page was in front before.
  qv::frmDocument *doc = s.showDocument(QStringLiteral("index.htm"));
  // The spy is made before the click, so a DocumentComplete that comes quickly is still counted.
  QSignalSpy loaded(doc->pageView(), &qv::webDoc::DocumentComplete);
  QTabBar *tabs = doc->tabDoc();
  // Clicks the second tab of the document, the Preview tab, at its centre, as a user would.
  QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(1).center());
  // Waits up to twenty seconds for the rendered page. On a timeout there is only a warning, and
  // the picture is still taken of whatever the view shows.
  if (!QTest::qWaitFor([&] { return loaded.count() > 0; }, 20000))
    qWarning("gallery: the preview never loaded");
  return doc;
}

// The page in front with its rendered page beside the source, once the page has rendered.
qv::frmDocument *showLivePreview(Stage &s) {
  // The live preview is shown beside the home page.
  qv::frmDocument *doc = s.showDocument(QStringLiteral("index.htm"));
  // The action toggles the setting, so it is fired only while the flag is off; firing it with the
  // preview already on would turn the preview off.
  if (!qv::keys::LivePreview.flag()) trigger(s, "view.livePreview");
  // rendersShown() counting above zero means at least one render has reached the screen, not only
  // that one has been asked for.
  if (!QTest::qWaitFor([&] { return doc->livePreview()->rendersShown() > 0; }, 20000))
    qWarning("gallery: the live preview never rendered");
  return doc;
}

// Clicks a file in the dialog's list, as a user chooses it.
void clickFile(QFileDialog *dialog, const QString &name) {
  // The folder's list fills in the background: wait until the file is in it.
  (void)QTest::qWaitFor(
      [&] {
        // The dialog may have several item views, such as list and detail views, and only the
        // visible one can be clicked.
        for (QAbstractItemView *view : dialog->findChildren<QAbstractItemView *>()) {
          // A hidden view, or one with no model yet, is skipped; the folder may not have been read
          // so far.
          if (!view->isVisible() || !view->model()) continue;
          // The root index is the folder on show, so only its entries are compared.
          const QModelIndex root = view->rootIndex();
          // rowCount grows as the background reading adds files, which is why the whole scan is
          // repeated on each poll.
          for (int row = 0; row < view->model()->rowCount(root); ++row) {
            const QModelIndex index = view->model()->index(row, 0, root);
            // The first column holds the file name; the entry must match the name exactly, case
            // included.
            if (index.data().toString() != name) continue;
            // A real click on the entry's visual rectangle, so the dialog's selection and preview
            // update the way a user's choice would make them.
            QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(index).center());
            // Returning true ends the wait after one click.
            return true;
          }
        }
        // Nothing matched yet. qWaitFor polls again until its three seconds run out, and its
        // result is thrown away, so a missing file only leaves the dialog unchanged.
        return false;
      },
      3000);
}

// open runs the command that shows the dialog. fill, when given, puts the dialog into the state to
// be pictured before the whole window is taken.
Subject fileDialog(std::function<void()> open, std::function<void(QFileDialog *)> fill = {}) {
  // The shown widget is cast to QFileDialog without a check, so open must always bring up a
  // QFileDialog.
  return Subject::modal(std::move(open), [fill](QWidget *shown) {
    // An empty fill leaves the dialog just as the command showed it.
    if (fill) fill(static_cast<QFileDialog *>(shown));
    return Subject::window(shown);
  });
}

// A page of the site as a minifier leaves it: the markup in one line of more than a megabyte.
QString writeLargePage(const QDir &folder) {
  // catalogue.htm is written into the site copy, so the original site folder is not touched.
  const QString path = folder.filePath(QStringLiteral("catalogue.htm"));
  QFile file(path);
  // If the file cannot be opened, the path is still returned. The caller then loads a file that
  // may not exist, and the picture shows whatever that brings up.
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return path;
  // An HTML 4.01 header, in upper-case tags like the rest of the site, ending with a newline; only
  // the table after it is on one line.
  file.write(
      "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\">\n<HTML>\n<HEAD>\n"
      "\t<TITLE>Harbour Lane Bakery: every loaf we ever baked</TITLE>\n</HEAD>\n<BODY>\n");
  // All rows go into one buffer with no line breaks, which is what makes the single line longer
  // than a megabyte.
  QByteArray line;
  // Rows are added until the buffer reaches 1200 KiB, that is 1,228,800 bytes. A row is 67 bytes
  // for day 1 and 70 bytes for days 1000 to 9999, so it takes roughly seventeen and a half
  // thousand rows.
  for (int day = 1; line.size() < 1200 * 1024; ++day)
    line +=
        "<TR><TD>Day " + QByteArray::number(day) + "</TD><TD>Sourdough</TD><TD>Rye</TD><TD>Spelt</TD></TR>";
  // The table, its rows and the closing tags are written as one line. Truncate, on the open, means
  // that a second run replaces the file instead of adding to it.
  file.write("<TABLE>" + line + "</TABLE>\n</BODY>\n</HTML>\n");
  return path;
}

}  // namespace

// The outside programs' pictures (shots_external.cpp).
std::vector<Shot> externalShots();
// The pages of the program options (shots_options.cpp).
std::vector<Shot> optionsShots();
// Fetching pages and looking for updates (shots_internet.cpp).
std::vector<Shot> internetShots();
// The program's icon (shots_desktop.cpp).
std::vector<Shot> desktopShots();

// Every picture the gallery can take, in the order main takes them: a name for the file, a caption
// for the index and a function that sets the scene. All shots run against one frame, so state that
// a shot leaves behind is seen by the shots after it. The table's own notes mark the entries
// placed late for this reason, and running only some names skips the state that skipped entries
// would have left.
const std::vector<Shot> &shots() {
  // Built once, on the first call, and kept for the rest of the run.
  static const std::vector<Shot> table = {
      {"main-window",
       "The main window with the sample site open: index.htm in front, its source coloured, with the "
       "rulers; the window bar lists the three open pages, the status bar shows the caret's place.",
       [](Stage &s) { return Subject::window(&s.frame()); }},
      {"document-preview", "The same page on its Preview tab, rendered by the browser engine.",
       [](Stage &s) {
         // The frame is pictured as a whole, with the home page switched to its rendered view.
         showPreview(s);
         return Subject::window(&s.frame());
       }},
      {"live-preview",
       "View > Preview beside Source: the source on the left, the page rendered from it on the right, "
       "following the text as typing pauses.",
       [](Stage &s) {
         // The page and its live render are both inside the frame, so the whole frame is the
         // subject.
         showLivePreview(s);
         return Subject::window(&s.frame());
       }},
      {"menu-view-livepreview", "The View menu while the page shows beside its source: the item is ticked.",
       [](Stage &s) {
         // Turns the live preview on first, so the View menu shows its item ticked.
         showLivePreview(s);
         return menuBarMenu(s, "View");
       }},
      {"preview-offline",
       "The preview asked for a web address while Offline is ticked: a page of ours says why it did not "
       "load.",
       [](Stage &s) {
         // Starts from a loaded preview, so the offline page replaces a finished page rather than
         // one still loading.
         qv::frmDocument *doc = showPreview(s);
         // This spy is made after showPreview has returned, so it counts only the load of the web
         // address below, not the earlier load of the home page.
         QSignalSpy loaded(doc->pageView(), &qv::webDoc::DocumentComplete);
         // A web address, which the program answers with its own offline page while Offline is
         // ticked.
         doc->pageView()->Navigate(QStringLiteral("https://www.example.org/"));
         // The title "Offline" shows that the program's own page is in the view. Waiting for it
         // first means a late load of the earlier page cannot be mistaken for it.
         if (!QTest::qWaitFor([&] { return doc->pageView()->title() == QLatin1String("Offline"); }, 20000))
           qWarning("gallery: the offline page never showed");
         // A second, shorter wait lets that page finish loading, so the picture is not taken half
         // drawn.
         if (!QTest::qWaitFor([&] { return loaded.count() > 0; }, 5000))
           qWarning("gallery: the offline page never finished");
         // Warnings aside, the frame is pictured whatever happened.
         return Subject::window(&s.frame());
       }},
      {"preview-stopped",
       "The browser engine's page process ended (here: killed): the page view says so and offers to "
       "try again; the document is untouched.",
       [](Stage &s) {
         // The engine's page process is only known once a page has been rendered, hence the
         // preview first.
         qv::frmDocument *doc = showPreview(s);
         // The page view's widget is taken to be a QWebEngineView, because that is where the page
         // process id comes from.
         QWebEnginePage *engine = qobject_cast<QWebEngineView *>(doc->pageView()->view())->page();
         // Each step runs only if the one before it succeeded: wait for a process id, kill that
         // process outright, then wait for the view's notice that the page stopped. A failure at
         // any step gives one warning, and the frame is pictured anyway.
         if (!QTest::qWaitFor([&] { return engine->renderProcessPid() > 0; }, 20000) ||
             ::kill(static_cast<pid_t>(engine->renderProcessPid()), SIGKILL) != 0 ||
             !QTest::qWaitFor([&] { return doc->pageView()->showsStoppedNotice(); }, 20000))
           qWarning("gallery: the page view never said it stopped");
         // Only the page view changes; the source of the document stays as it was.
         return Subject::window(&s.frame());
       }},
      {"output-pane", "View > Outputwindow: the output pane above the window bar, with its Console page.",
       [](Stage &s) {
         // The action opens the output pane with its Console page.
         trigger(s, "view.output");
         return Subject::window(&s.frame());
       }},
      {"output-pane-search-results",
       "Find in files' hits on the Serachresults page, Stop enabled as while the search runs; a "
       "double click or Return on a hit opens its page at the line.",
       [](Stage &s) {
         // The hits are written into the page as the search's output would be: a real search
         // waits in the find dialog's modal loop, and its tool's run time is not the picture's.
         QString hits = QStringLiteral(
             "\r\nFindtext is \"bread\".\r\nFilefilter is \"*.htm\".\r\nSearch is not Casesensitive.\r\n"
             "Idletime is on.\r\nDisplay Line is on.\r\n\r\n");
         // Only these two pages are searched, so the hits come from files that are really in the
         // sample site.
         for (const QString &name : {QStringLiteral("index.htm"), QStringLiteral("menu.htm")}) {
           // The full path is used, so fileName() below gives the path as the search's own output
           // would show it.
           QFile page(s.site().filePath(name));
           // A page that cannot be read adds no hits, and the header still stands.
           if (!page.open(QIODevice::ReadOnly)) continue;
           // Carriage returns are removed before splitting, so the matched lines carry no stray \r
           // and line numbers count both CRLF and LF files alike.
           const QStringList lines =
               QString::fromUtf8(page.readAll()).remove(QLatin1Char('\r')).split(QLatin1Char('\n'));
           // Each line adds at most one hit, at the first place "bread" occurs in it, ignoring
           // case.
           for (int i = 0; i < lines.size(); ++i) {
             // indexOf counts from zero; the hit shows one-based numbers.
             const qsizetype at = lines[i].indexOf(QLatin1String("bread"), 0, Qt::CaseInsensitive);
             // No "bread" in this line, so no hit.
             if (at < 0) continue;
             // Line and column are both one-based. For example, "Bread" starting at index 4 of the
             // twelfth line gives "path: (12, 5): line text".
             hits += QStringLiteral("%1: (%2, %3): %4\r\n")
                         .arg(page.fileName())
                         .arg(i + 1)
                         .arg(at + 1)
                         .arg(lines[i]);
           }
         }
         // The output pages are shared by the whole frame.
         qv::OutputPages &output = s.frame().output();
         // Cleared first, so a second run, or any earlier output, does not stack up above these
         // hits.
         output.clear(qv::OutputPage::SearchResults);
         output.append(qv::OutputPage::SearchResults, hits);
         // Brings the Search results page to the front of the output pane.
         output.showPage(qv::OutputPage::SearchResults);
         // Marks a tool as running, which enables Stop, as the caption describes.
         qv::ConsoleCommands::of(s.frame())->setToolRunning(true);
         // Reading the page shows at once what would otherwise come in batches.
         const QString shown = output.text(qv::OutputPage::SearchResults);
         // Counts the newlines before the first hit's ": (", which is the number of the first
         // hit's line. With the seven line breaks of the header above, that is block 7, counting
         // from zero. With no hits, indexOf gives -1, left(-1) keeps the whole text, and the caret
         // goes to the end.
         const qsizetype header = shown.left(shown.indexOf(QLatin1String(": ("))).count(QLatin1Char('\n'));
         // The hits in sight, not only the last of them, with the caret on the first.
         QPlainTextEdit *page = s.frame().outputPane()->searchResults();
         // Puts the caret at the start of the first hit, as a user about to press Return on it
         // would have it.
         page->setTextCursor(QTextCursor(page->document()->findBlockByNumber(int(header))));
         // A QPlainTextEdit's vertical scroll bar counts lines, so this value scrolls the first
         // hit to the top and more hits come into sight under it.
         page->verticalScrollBar()->setValue(int(header));
         return Subject::window(&s.frame());
       }},
      {"output-check",
       "Extras > Check HTML on the sample site's home page with the accessibility checks on: the "
       "library's messages in the output pane's Check page, the counts in the status bar.",
       [](Stage &s) {
         // The setting is written before the command runs; as the caption says, this value turns
         // the accessibility checks on for this check.
         qv::keys::CheckHtmlAccessibility.write(QStringLiteral("-1"));
         // The check runs on the document in front, and its messages fill the Check page of the
         // output pane.
         trigger(s, "extras.checkHtml");
         return Subject::window(&s.frame());
       }},
      {"dialog-find-in-files",
       "Extras > Find in files...: the search text, the folders kept from the last run (one unticked), "
       "the tool's options.",
       [](Stage &s) {
         // Any error writing the folders file is left in error and not looked at; the dialog then
         // shows whatever folders the file holds.
         qv::FileError error;
         // Written into the profile before the dialog opens, so the dialog reads these two folders
         // as kept from a last run. The site is ticked and its css folder is not.
         qv::WriteSearchFolders(qv::appPaths().profileDir + QStringLiteral("ffpaths.dat"),
                                {{s.site().path(), true}, {s.site().filePath(QStringLiteral("css")), false}},
                                &error);
         // The dialog is modal, so it is opened inside the modal subject and filled in once it is
         // on screen.
         return Subject::modal([&s] { trigger(s, "extras.findInFiles"); },
                               [](QWidget *shown) {
                                 // The search text, typed into the box by its object name.
                                 child<QLineEdit>(shown, "txtFindWhat")->setText(QStringLiteral("bread"));
                                 return Subject::window(shown);
                               });
       }},

      {"toolbar-default", "The Default tool bar: tag and brace boxes, Insert immediately, common tags.",
       toolbar("Default")},
      {"toolbar-text", "The Text tool bar.", toolbar("Text")},
      {"toolbar-table", "The Table tool bar.", toolbar("Table")},
      {"toolbar-list", "The List tool bar.", toolbar("List")},
      {"toolbar-form", "The Form tool bar.", toolbar("Form")},
      {"toolbar-color", "The Color tool bar, the pointer over its palette: sliders, swatch, colour text.",
       [](Stage &s) {
         // The area is fixed before the pointer moves, and it does not depend on the pointer.
         const Subject subject = toolbarTab(s, QStringLiteral("Color"));
         // Done after the tab click, since the palette is on screen only once the Color tab is
         // current.
         pointAtPalette(s);
         return subject;
       }},
      {"toolbar-browser", "The Browser tool bar while a page is previewed: history, address, Offline.",
       [](Stage &s) {
         // A previewed page gives the Browser bar a history and an address to show.
         showPreview(s);
         // Chosen after the preview, so the bar shows the state of that page.
         return toolbarTab(s, QStringLiteral("Browser"));
       }},

      // The menu bar's menus, each with a submenu open where it has some.
      {"menu-file", "The File menu with New open; the recent files above Exit.",
       [](Stage &s) { return menuBarMenu(s, "File", {QStringLiteral("New")}); }},
      {"menu-macros", "The Macros menu: ten slots to play and the recording.",
       [](Stage &s) { return menuBarMenu(s, "Macros"); }},
      {"menu-file-open", "File > Open.",
       [](Stage &s) { return menuBarMenu(s, "File", {QStringLiteral("Open")}); }},
      {"menu-edit", "The Edit menu while some words are selected, with Bookmarks open.",
       [](Stage &s) {
         // With words selected, the Edit menu shows the commands that act on a selection enabled.
         withSelection(s);
         // Opens Edit and then its Bookmarks submenu.
         return menuBarMenu(s, "Edit", {QStringLiteral("Bookmarks")});
       }},
      {"menu-view", "The View menu with Toolbars open.",
       [](Stage &s) { return menuBarMenu(s, "View", {QStringLiteral("Toolbars")}); }},
      {"menu-view-resize", "View > Resize Documentwindow.",
       [](Stage &s) { return menuBarMenu(s, "View", {QStringLiteral("Resize Documentwindow")}); }},
      {"menu-view-colorscheme", "View > Colorsheme.",
       [](Stage &s) { return menuBarMenu(s, "View", {QStringLiteral("Colorsheme")}); }},
      {"menu-insert", "The Insert menu with List open.",
       [](Stage &s) { return menuBarMenu(s, "Insert", {QStringLiteral("List")}); }},
      {"menu-insert-events", "Insert > Events.",
       [](Stage &s) { return menuBarMenu(s, "Insert", {QStringLiteral("Events")}); }},
      {"menu-format", "The Format menu with Header open.",
       [](Stage &s) { return menuBarMenu(s, "Format", {QStringLiteral("Header")}); }},
      {"menu-format-textstyle", "Format > Textstyle.",
       [](Stage &s) { return menuBarMenu(s, "Format", {QStringLiteral("Textstyle")}); }},
      {"menu-project", "The Project menu of the sample site with its home page open.",
       [](Stage &s) {
         // With a page of the site in front, the Project menu offers the commands for it.
         s.showDocument(QStringLiteral("index.htm"));
         // Only the top level of the menu, no submenu.
         return menuBarMenu(s, "Project");
       }},
      {"menu-format-fontsize", "Format > Fontsize.",
       [](Stage &s) { return menuBarMenu(s, "Format", {QStringLiteral("Fontsize")}); }},
      {"menu-format-font", "Format > Font.",
       [](Stage &s) { return menuBarMenu(s, "Format", {QStringLiteral("Font")}); }},
      {"menu-window", "The Window menu, listing the open pages.",
       [](Stage &s) { return menuBarMenu(s, "Window"); }},
      {"menu-help", "The Help menu.", [](Stage &s) { return menuBarMenu(s, "Help"); }},

      // Pop-up menus.
      {"popup-document",
       "The source's context menu (right click) while some words are selected, Bookmarks open.",
       [](Stage &s) {
         // The menu is asked for over a selection, so the commands that act on it are enabled.
         qv::frmDocument *doc = withSelection(s);
         // The viewport is the widget that takes the mouse in the editor, so the right click has
         // to land there.
         QWidget *view = doc->editor()->editorWidget()->viewport();
         // A third of the way in, on the source text.
         s.rightClick(view, QPoint(view->width() / 3, view->height() / 3));
         // The context menu is taken as whichever popup is active after the click. If none is, the
         // shot yields an empty subject.
         auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
         if (!menu) return Subject{};
         // The menu has to be on screen before its submenu can be opened beside it.
         s.waitShown(menu);
         // Opens Bookmarks inside the context menu.
         s.openSubmenus(menu, {QStringLiteral("Bookmarks")});
         // The document's own window is the only context beside the menu.
         Subject subject = Subject::menu(menu, {doc->subWindow()});
         subject.margin = 0;  // the document window is context enough
         return subject;
       }},
      {"popup-ruler", "The ruler's context menu: the unit of the scale.",
       [](Stage &s) {
         // The ruler along the top of the home page's editor.
         qv::ctlRuler *ruler = s.showDocument(QStringLiteral("index.htm"))->horizontalRuler();
         // A third of the way along, halfway down, so the click lands on the scale.
         s.rightClick(ruler, QPoint(ruler->width() / 3, ruler->height() / 2));
         // Only a popup that is a QMenu counts; otherwise the subject is empty.
         auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
         return menu ? Subject::menu(menu, {ruler}) : Subject{};
       }},
      {"popup-document-window", "A document window's own menu (its icon at the left of the title).",
       [](Stage &s) {
         // The home page is put in front, so its subwindow is the one whose menu opens.
         qv::frmDocument *doc = s.showDocument(QStringLiteral("index.htm"));
         // Opens the same menu as a click on the window's icon.
         doc->subWindow()->showSystemMenu();
         // The system menu is found as the active popup, as with the other pop-ups.
         auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
         return menu ? Subject::menu(menu, {doc->subWindow()}) : Subject{};
       }},
      {"popup-preview", "The preview's context menu (right click on the rendered page).",
       [](Stage &s) {
         // The right click must land on a rendered page, hence the preview first.
         qv::frmDocument *doc = showPreview(s);
         // Mouse input for a web view goes to its focus proxy, the widget the engine draws into.
         // The view itself is used only when it has no proxy.
         QWidget *page = doc->pageView()->view()->focusProxy();
         if (!page) page = doc->pageView()->view();
         // The middle of the page.
         s.rightClick(page, QPoint(page->width() / 2, page->height() / 2));
         // Filled in by the wait below. The engine opens its menu later, so this popup is waited
         // for rather than read at once.
         QMenu *menu = nullptr;
         // The assignment inside the condition keeps the menu found on the poll that succeeds. If
         // none shows within qWaitFor's default timeout, the subject is empty.
         if (!QTest::qWaitFor(
                 [&] { return (menu = qobject_cast<QMenu *>(QApplication::activePopupWidget())); }))
           return Subject{};
         // The subwindow gives the menu its context.
         return Subject::menu(menu, {doc->subWindow()});
       }},
      {"popup-window-tab", "The window bar's menu for a page (right click on its tab).",
       [](Stage &s) {
         // The tabs of the window bar, one for each open page.
         QTabBar *tabs = s.frame().windowBar()->tabBar();
         // The second tab, so the menu is for a page other than the first.
         s.rightClick(tabs, tabs->tabRect(1).center());
         // The frame's own menu object is pictured, not the active popup, with the window bar and
         // the status bar kept in sight around it.
         return Subject::menu(s.frame().menus()->tabWindowsMenu(),
                              {s.frame().windowBar(), s.frame().statusBar()});
       }},
      {"popup-window-nav", "The window bar's navigation buttons' menu (right click): the Window menu.",
       [](Stage &s) {
         // The navigation buttons at the window bar.
         QToolBar *nav = s.frame().windowBar()->navBar();
         // Its first button, the widget under the first action.
         QWidget *first = nav->widgetForAction(nav->actions().constFirst());
         // Right-clicking on the button's centre brings up the Window menu.
         s.rightClick(first, first->rect().center());
         // The same Window menu as the menu bar's, pictured where it opens at the window bar.
         return Subject::menu(s.frame().menus()->windowMenu(),
                              {s.frame().windowBar(), s.frame().statusBar()});
       }},
      {"popup-toolbars", "The tool bar strip's menu (right click on its tabs): which tool bars are on.",
       [](Stage &s) {
         // The tool bar strip's tab bar.
         QTabBar *tabs = s.frame().toolbarStrip()->tabBar();
         // The first tab; any tab of the strip brings up the same menu.
         s.rightClick(tabs, tabs->tabRect(0).center());
         // The menu that picks which tool bars are on, with the menu bar, the document tool bar
         // and the strip around it.
         return Subject::menu(s.frame().menus()->toolbarsMenu(),
                              {s.frame().menuBar(), s.frame().tbDoc(), s.frame().toolbarStrip()});
       }},
      {"dropdown-new", "The drop-down of the New button.", [](Stage &s) { return docDropDown(s, "New"); }},
      {"dropdown-open", "The drop-down of the Open button: the recent files.",
       [](Stage &s) { return docDropDown(s, "Open"); }},
      {"dropdown-save", "The drop-down of the Save button: the open pages.",
       [](Stage &s) { return docDropDown(s, "Save"); }},
      {"dropdown-saveas", "The drop-down of the Save as button.",
       [](Stage &s) { return docDropDown(s, "SaveAs"); }},
      {"dropdown-close", "The drop-down of the Close button.",
       [](Stage &s) { return docDropDown(s, "Close"); }},
      {"dropdown-datetime", "The drop-down of the Date/Time button.",
       [](Stage &s) { return docDropDown(s, "DateTime"); }},
      {"dropdown-div", "The drop-down of the Default tool bar's Div button.",
       [](Stage &s) {
         // The markup commands own the buttons of the markup tool bars.
         auto *commands = s.frame().markupCommands();
         // The Div button belongs to the Default bar of the strip; the strip alone gives the
         // context.
         return dropDown(s.frame().toolbarStrip()->bar(QStringLiteral("Default")),
                         commands->toolbars()->button(QStringLiteral("Default"), QStringLiteral("Div")),
                         {s.frame().toolbarStrip()});
       }},
      {"list-tags", "The tag box of the Default tool bar, open.",
       [](Stage &s) {
         // The tag box on the Default tool bar.
         qv::TagBox *box = s.frame().tagBoxes()->tagBox();
         // The list opens in a popup window of its own.
         box->showPopup();
         // The area covers both the popup's window and the box it hangs from, with a 40-pixel
         // margin around them.
         return Subject::area({box->view()->window(), box}, 40);
       }},
      {"list-addresses", "The address box of the Browser tool bar, open: the pages previewed.",
       [](Stage &s) {
         // A preview first, so the address box has at least one page in its list.
         showPreview(s);
         // The Browser tab is made current, so the address box is on screen.
         toolbarTab(s, QStringLiteral("Browser"));
         // The address box of the frame's browser bar.
         QComboBox *box = s.frame().browserBar()->addressBox();
         // Its list, opened like the tag box's.
         box->showPopup();
         // The same 40-pixel margin as the other open lists.
         return Subject::area({box->view()->window(), box}, 40);
       }},
      {"list-braces", "The brace box of the Default tool bar, open.",
       [](Stage &s) {
         // The brace box sits next to the tag box on the Default bar.
         qv::TagBox *box = s.frame().tagBoxes()->braceBox();
         // Opened like the other boxes.
         box->showPopup();
         // Framed with the same margin as the tag box.
         return Subject::area({box->view()->window(), box}, 40);
       }},

      // Dialogs of the frame.
      {"dialog-about", "Help > About.",
       [](Stage &s) { return Subject::modal([&s] { trigger(s, "help.about"); }); }},
      {"dialog-windows", "Window > Windows... with two pages chosen.",
       [](Stage &s) {
         // The Windows dialog is modal; it is filled in once it shows.
         return Subject::modal([&s] { trigger(s, "window.windows"); },
                               [](QWidget *shown) {
                                 // The list of open windows, found by object name.
                                 QListWidget *list = child<QListWidget>(shown, "lstWindows");
                                 // At most two rows are chosen; a list with fewer rows has all of
                                 // its rows chosen.
                                 for (int i = 0; i < list->count() && i < 2; ++i)
                                   list->item(i)->setSelected(true);
                                 return Subject::window(shown);
                               });
       }},
      {"menu-help", "The Help menu: the manual, the registered help files, Customize Help.",
       [](Stage &s) { return menuBarMenu(s, "Help"); }},
      {"dialog-helpfiles", "Help > Customize Help...: the program's manual registered for HTML files.",
       [](Stage &s) { return Subject::modal([&s] { trigger(s, "help.customize"); }); }},
      {"help-window-contents", "Help > Contents: the help window at the manual's contents page.",
       [](Stage &s) {
         // The help window opens without waiting to close, so it is looked for afterwards instead
         // of being handled as modal.
         trigger(s, "help.contents");
         auto *help = shownWindow<qv::frmHelp>();
         // The contents tree is expanded fully, so the whole manual's outline shows. Nothing is
         // done to a window that never showed.
         if (help) help->engine()->contentWidget()->expandAll();
         return Subject::window(help);
       }},
      {"help-window-index",
       "F1 on TABLE in a page: the help window at the table's page, the index beside it.",
       [](Stage &s) {
         // Opened the same way as for the contents.
         trigger(s, "help.contents");
         auto *help = shownWindow<qv::frmHelp>();
         if (help) {
           // Shows the page found for the keyword TABLE, as F1 on that tag would.
           help->showKeyword(QStringLiteral("TABLE"));
           // Side tab 1 is the index.
           help->sideTabs()->setCurrentIndex(1);
           // One letter in the look-for box, so the index is narrowed as while typing.
           help->findChild<QLineEdit *>(QStringLiteral("txtLookFor"))->setText(QStringLiteral("T"));
         }
         return Subject::window(help);
       }},
      {"help-window-search", "The help window's Search page: the hits for \"table\" over the whole manual.",
       [](Stage &s) {
         // The search page needs the help window open first.
         trigger(s, "help.contents");
         auto *help = shownWindow<qv::frmHelp>();
         if (help) {
           // Side tab 2 is the search page.
           help->sideTabs()->setCurrentIndex(2);
           // The help engine's search engine serves both the query box and the results.
           QHelpSearchEngine *search = help->engine()->searchEngine();
           // The query box shows the word, as if typed in.
           search->queryWidget()->setSearchInput(QStringLiteral("table"));
           // The index is built as the window first opens; until then a search finds nothing.
           int hits = -1;
           // Each finished search stores its hit count. The window is the connection's context
           // object, so it ends if the window goes away first.
           const auto done = QObject::connect(search, &QHelpSearchEngine::searchingFinished, help,
                                              [&hits](int n) { hits = n; });
           // Polls for up to twenty seconds for a search with hits.
           QTest::qWaitFor(
               [&] {
                 // Hits found: the results page shows them.
                 if (hits > 0) return true;
                 // Before the first search, or after one that found nothing while the index was
                 // still being built, a new search is started.
                 if (hits == 0 || hits == -1) {
                   // Set before the call, so the next poll does not start a second search while
                   // this one runs.
                   hits = -2;
                   // search() runs in the background; searchingFinished brings the count back
                   // through the connection.
                   search->search(QStringLiteral("table"));
                 }
                 // Keep waiting; while hits is -2 a search is still running.
                 return false;
               },
               20000);
           // The lambda holds a reference to a local that ends with this function, so the
           // connection is cut before returning.
           QObject::disconnect(done);
         }
         return Subject::window(help);
       }},
      {"dialog-file-properties", "File > Properties... of index.htm.",
       [](Stage &s) { return Subject::modal([&s] { trigger(s, "file.properties"); }); }},
      {"dialog-recover", "The start after a crash: Recover Unsaved Work with a saved page and a new one.",
       [](Stage &s) {
         // What a run killed in the middle of its work leaves in the profile.
         const QString run = qv::appPaths().profileDir + QStringLiteral("recovery/run-gallery");
         // A folder of the kind a run leaves under recovery in the profile, made before files are
         // written into it.
         QDir().mkpath(run);
         // Writes one recovery file: the document's name, whether it was untitled, its extension,
         // when it was kept and its text, in the byte form that RecoveryFileBytes gives.
         const auto keep = [&](int number, const QString &name, bool untitled, int repeat, int minutesAgo) {
           qv::RecoveryEntry entry;
           entry.name = name;
           entry.untitled = untitled;
           entry.extension = QStringLiteral("htm");
           // Backdated so the dialog shows how long ago each document was kept.
           entry.time = QDateTime::currentDateTime().addSecs(-60 * minutesAgo);
           // The paragraph is 27 bytes, so 520 repeats give 14,040 bytes and 40 give 1,080.
           entry.text = QByteArray("<P>Unsaved paragraph.</P>\r\n").repeated(repeat);
           // Numbered document-1.qvr, document-2.qvr and so on. A file that cannot be opened is
           // simply not written.
           QFile file(run + QStringLiteral("/document-%1.qvr").arg(number));
           if (file.open(QIODevice::WriteOnly)) file.write(qv::RecoveryFileBytes(entry));
         };
         // The active document's caption is used as the saved page's name, so the entry matches a
         // page of the site. The fixed path is used only when no document is active.
         const qv::frmDocument *page = s.frame().lifecycle()->activeDocument();
         // The saved page, kept twelve minutes ago, with the longer text.
         keep(1, page ? page->caption() : QStringLiteral("/home/user/site/index.htm"), false, 520, 12);
         // An untitled new page, kept three minutes ago.
         keep(2, QStringLiteral("Unknown 2"), true, 40, 3);
         // offerRecovery reads the profile's recovery folder and shows the dialog modally.
         return Subject::modal([&s] { s.frame().lifecycle()->offerRecovery(); });
       }},
      {"dialog-message", "A message box: the question when a changed new page is closed.",
       [](Stage &s) {
         // All three steps run inside the modal subject, because closing the changed page blocks
         // on its question.
         return Subject::modal(
             [&s] {
               // A new page from the default template.
               trigger(s, "file.new.default");
               // Typing text makes the new page changed, so closing it asks. The active
               // subwindow's widget is taken to be the document.
               if (auto *doc = qobject_cast<qv::frmDocument *>(s.frame().activeDocument()->widget()))
                 doc->editor()->setSelText(QStringLiteral("Opening hours at Easter"));
               // The close asks whether to save, and that question is the box pictured.
               trigger(s, "file.close");
             },
             {},
             [](QWidget *shown) {
               // No: the new page goes away unsaved.
               static_cast<QMessageBox *>(shown)->button(QMessageBox::No)->click();
             });
       }},
      {"dialog-error-report", "The error reporter, after a failure the program did not expect.",
       [](Stage &) {
         // The failure is raised inside a Procedure, the same way the program's own steps fail.
         return Subject::modal(
             [] {
               // Procedure is given a form name and a routine name.
               qv::Procedure proc(QStringLiteral("frmMain"), QStringLiteral("MDIForm_Load"));
               // The error thrown inside the step reaches the error reporter, which shows the
               // message and its number.
               proc.step([] { throw qv::QvError(QStringLiteral("Invalid property value"), 380); });
             },
             {}, [](QWidget *shown) { child<QAbstractButton>(shown, "cmdContinue1")->click(); });
       }},

      // The editor's dialogs.
      {"dialog-find", "Edit > Find... with a search text typed in.",
       [](Stage &s) {
         // Find opens without blocking, so the dialog is looked for once it is on screen.
         trigger(s, "edit.find");
         auto *dialog = shownWindow<qv::FindDialog>();
         if (!dialog) return Subject{};
         // The text is typed key by key, as a user would type it, so the dialog reacts as it does
         // to typing.
         QTest::keyClicks(child<QLineEdit>(dialog, "txtFind"), QStringLiteral("sunrise"));
         return Subject::window(dialog);
       }},
      {"dialog-replace", "Edit > Replace... with both texts typed in.",
       [](Stage &s) {
         // The same dialog as Find, opened in its replace form.
         trigger(s, "edit.replace");
         auto *dialog = shownWindow<qv::FindDialog>();
         if (!dialog) return Subject{};
         // Both boxes are typed into, key by key.
         QTest::keyClicks(child<QLineEdit>(dialog, "txtFind"), QStringLiteral("Monday"));
         QTest::keyClicks(child<QLineEdit>(dialog, "txtReplace"), QStringLiteral("Tuesday"));
         return Subject::window(dialog);
       }},
      {"dialog-goto-line", "Edit > Goto Line... with a line number typed in.",
       [](Stage &s) {
         // Opens the go-to-line dialog.
         trigger(s, "edit.gotoLine");
         auto *dialog = shownWindow<qv::GoToLineDialog>();
         if (!dialog) return Subject{};
         dialog->lineBox()->setValue(12);
         return Subject::window(dialog);
       }},
      {"dialog-editor-properties", "View > Editoroptions...: the editor's properties, a colour item chosen.",
       [](Stage &s) {
         // Opens the editor's properties without blocking.
         trigger(s, "view.editorOptions");
         auto *dialog = shownWindow<qv::EditorPropsDialog>();
         if (!dialog) return Subject{};
         // Chooses the third item, a colour one, as the caption says.
         dialog->selectItem(2);
         return Subject::window(dialog);
       }},
      {"dialog-key-bindings",
       "Keyboard... of the editor's properties: every command of the editor and the program's own four, "
       "with their keys; Ctrl+Enter's line break chosen.",
       [](Stage &s) {
         // The key bindings dialog is opened directly, on its own, instead of through the
         // properties dialog.
         return Subject::modal(
             [&s] {
               // Lives on the stack until exec() returns, which is when the dialog is closed.
               qv::KeyBindingsDialog dialog(&s.frame());
               dialog.exec();
             },
             [](QWidget *shown) {
               // Chooses the command behind Ctrl+Enter's line break in the list. If the shown
               // widget is not the key bindings dialog, nothing is chosen.
               if (auto *dialog = qobject_cast<qv::KeyBindingsDialog *>(shown)) dialog->selectCommand(qv::cmdInsertBR);
               return Subject::window(shown);
             });
       }},
      {"dialog-macro-slot",
       "Macros > Record Macro a second time: where to keep the recording, the first empty slot proposed.",
       [](Stage &s) {
         // Puts a recording into slot 0, so the first slot is taken and the dialog proposes a
         // later, empty one.
         qv::htmText::SetMacroBlock(0, QByteArrayLiteral("E 2170 0 2 ab"));
         // ask() shows the slot dialog modally.
         return Subject::modal([&s] { qv::MacroSlotDialog::ask(&s.frame()); });
       }},
      {"dialog-print", "File > Print...: the print dialog.",
       [](Stage &s) { return Subject::modal([&s] { trigger(s, "file.print"); }); }},

      // The common dialogs.
      {"dialog-open", "File > Open > File...: the open dialog, at the most recent file.",
       [](Stage &s) { return fileDialog([&s] { trigger(s, "file.open.file"); }); }},
      {"dialog-save-as", "File > Save as... with a new name typed in.",
       [](Stage &s) {
         // selectFile writes the new name into the file name box.
         return fileDialog([&s] { trigger(s, "file.saveAs"); },
                           [](QFileDialog *d) { d->selectFile(QStringLiteral("opening-hours.htm")); });
       }},
      {"dialog-template",
       "File > New > New from Template...: the template chooser, the default template (red) chosen.",
       [](Stage &s) { return fileDialog([&s] { trigger(s, "file.new.template"); }); }},
      {"dialog-open-preview", "The open dialog with its preview pane, a picture chosen.",
       [](Stage &s) {
         // The site's picture folder.
         const QDir pictures(s.site().filePath(QStringLiteral("img")));
         return fileDialog(
             [&s, pictures] {
               // The program's own open dialog wrapper, set up the way its picture command sets it
               // up.
               qv::CdlgEx dialog;
               dialog.hOwner = &s.frame();
               // The title shown in the dialog.
               dialog.DialogTitle = QStringLiteral("Insert Picture");
               // Filter pairs a label and its patterns, separated by |.
               dialog.Filter =
                   QStringLiteral("Pictures (*.png;*.gif;*.jpg)|*.png;*.gif;*.jpg|All Files (*.*)|*.*");
               // The dialog starts in the picture folder.
               dialog.InitDir = pictures.absolutePath();
               dialog.flags = qv::ofn::HideReadOnly | qv::ofn::FileMustExist;
               // ExtType chooses which of the extension groups the dialog shows.
               dialog.ExtType = 1;
               // ShowOpen blocks until the dialog closes.
               dialog.ShowOpen();
             },
             [](QFileDialog *d) { clickFile(d, QStringLiteral("loaf.png")); });
       }},
      // The markup dialogs.
      {"dialog-insert-picture",
       "Insert > Picture...: the picture chooser with its preview and Insert Alttext.",
       [](Stage &s) {
         // The program's own Insert Picture command.
         return fileDialog([&s] { s.frame().markupCommands()->picture(); },
                           [&s](QFileDialog *d) {
                             // Switches to the picture folder before choosing a file in it.
                             d->setDirectory(s.site().filePath(QStringLiteral("img")));
                             // A click on loaf.png fills the preview pane.
                             clickFile(d, QStringLiteral("loaf.png"));
                           });
       }},
      {"dialog-table-wizard", "Table tool bar > Wizard: the table wizard with a header and a row typed in.",
       [](Stage &s) {
         // The table wizard is modal.
         return Subject::modal(
             [&s] { s.frame().markupCommands()->tableWizard(); },
             [](QWidget *shown) {
               // The grid of the wizard.
               auto *grid = child<QTableWidget>(shown, "grdTable");
               // Three rows of two cells: a header row and two bread rows.
               const char *const cells[][2] = {{"Bread", "Price"}, {"Sourdough", "4.20"}, {"Rye", "3.80"}};
               for (int r = 0; r < 3; ++r)
                 for (int c = 0; c < 2; ++c) {
                   // Cells without an item get one first, so setText always has an item to act on.
                   if (!grid->item(r, c)) grid->setItem(r, c, new QTableWidgetItem);
                   grid->item(r, c)->setText(QLatin1String(cells[r][c]));
                 }
               // The last cell, holding "3.80", is current, as after typing into it.
               grid->setCurrentCell(2, 1);
               // Border and width are typed in by object name.
               child<QLineEdit>(shown, "txtBorder")->setText(QStringLiteral("1"));
               child<QLineEdit>(shown, "txtWidth")->setText(QStringLiteral("80%"));
               return Subject::window(shown);
             });
       }},
      {"dialog-table-options", "The table wizard's Advanced...: background picture, colours and alignment.",
       [](Stage &s) {
         // A real file of the site, so the background picture exists.
         const QString picture = s.site().filePath(QStringLiteral("img/loaf.png"));
         return Subject::modal([&s, picture] {
           // The advanced options are shown on their own, with values set up front, instead of
           // through the wizard.
           qv::frmTabAdv options(&s.frame());
           qv::frmTabAdv::Values values;
           values.background = picture;
           values.align = QStringLiteral("center");
           // Two entries of the colour list are set.
           values.colours[0] = QStringLiteral("#FFF8E7");
           values.colours[1] = QStringLiteral("#8B5A2B");
           // setValues fills the dialog before exec() shows it.
           options.setValues(values);
           options.exec();
         });
       }},
      {"dialog-metatags", "Insert > Metatags... with two elements added and a value list open for robots.",
       [](Stage &s) {
         // The meta tags dialog is modal.
         return Subject::modal(
             [&s] { s.frame().markupCommands()->metaTags(); },
             [](QWidget *shown) {
               // The name box and the tool bar of the dialog.
               auto *names = child<QComboBox>(shown, "cboMetaName");
               QToolBar *tools = child<QToolBar>(shown, "tbMetaTag");
               // First element: expires, added with the tool bar's first action.
               names->setEditText(QStringLiteral("expires"));
               tools->actions().at(0)->trigger();
               // The second type of meta element is chosen before the second one.
               child<QRadioButton>(shown, "optMetaType1")->click();
               // Second element: author, with its content.
               names->setEditText(QStringLiteral("author"));
               child<QLineEdit>(shown, "txtMetaContent")->setText(QStringLiteral("Harbour Lane Bakery"));
               // The second element is added with the same first action.
               tools->actions().at(0)->trigger();
               // robots is left in the name box, so its value list is the one shown.
               names->setEditText(QStringLiteral("robots"));
               return Subject::window(shown);
             });
       }},
      {"dialog-document-body", "Format > Document Body...: colours typed in, shown in the preview.",
       [](Stage &s) {
         // The Document Body dialog is modal.
         return Subject::modal(
             [&s] { s.frame().markupCommands()->documentBody(); },
             [](QWidget *shown) {
               // The shown widget is taken to be the frmDocBody.
               auto *body = static_cast<qv::frmDocBody *>(shown);
               // Five colours, one for each colour field in order.
               const char *const colours[] = {"#FFF8E7", "#3B2A1A", "#8B5A2B", "#6B4E31", "#C0392B"};
               for (int i = 0; i < 5; ++i) {
                 // Each field gets focus before its text, as when a user tabs into it.
                 body->colour(i)->setFocus();
                 body->colour(i)->setText(QLatin1String(colours[i]));
               }
               // Focus ends on the top margin, so no colour field still has it.
               child<QLineEdit>(shown, "txtTopMargin")->setFocus();
               return Subject::window(shown);
             });
       }},
      {"dialog-external-link", "Insert > External Link... with a bookmark file read and a bookmark chosen.",
       [](Stage &s) {
         // With words selected, the link is made around them.
         withSelection(s);
         // A bookmark file that the stage provides.
         const QString bookmarks = s.bookmarkFile();
         return Subject::modal([&s] { s.frame().markupCommands()->externalLink(); },
                               [bookmarks](QWidget *shown) {
                                 // The dialog is taken to be the frmExternLink.
                                 auto *dialog = static_cast<qv::frmExternLink *>(shown);
                                 // The bookmarks are read from the file into the dialog's list.
                                 dialog->readBookmarks(bookmarks);
                                 // The second bookmark is chosen.
                                 dialog->bookmarks()->setCurrentRow(1);
                                 // A title and a target are typed in.
                                 child<QLineEdit>(shown, "txtLinkTitle")->setText(QStringLiteral("Our oven"));
                                 child<QComboBox>(shown, "cboTarget")->setEditText(QStringLiteral("_blank"));
                                 return Subject::window(shown);
                               });
       }},
      {"window-targets",
       "Insert > All Targets...: the page's targets (named anchors and ids) and references, a target chosen.",
       [](Stage &s) {
         // The targets are read from the home page.
         qv::frmDocument *doc = s.showDocument(QStringLiteral("index.htm"));
         // Collapses the selection to the start of the page.
         doc->editor()->SetSel(qv::htmRange{0, 0, 0, 0});
         // Inserts two named anchors, an id and two references at the start of the page, so the
         // list has targets and references to show.
         doc->editor()->setSelText(
             QStringLiteral("<A name=\"top\"></A><A name=\"bread\"></A><H2 id=\"hours\">Hours</H2>"
                            "<A href=\"#top\">up</A><A href=\"menu.htm#cakes\">cakes</A>\r\n"));
         // All Targets opens a window that does not block.
         s.frame().markupCommands()->allTargets();
         auto *window = shownWindow<qv::frmTargets>();
         if (!window) return Subject{};
         // The second target is chosen.
         window->targets()->setCurrentRow(1);
         // A reference built for it is shown.
         window->newReference()->setText(QStringLiteral("<A href=\"#bread\">"));
         return Subject::window(window);
       }},
      {"dialog-frames", "Insert > Frame...: the nine layouts, the fifth chosen.",
       [](Stage &s) {
         // The frames dialog is modal.
         return Subject::modal([&s] { s.frame().markupCommands()->frames(); },
                               [](QWidget *shown) {
                                 // Row 4 is the fifth layout.
                                 static_cast<qv::frmFrames *>(shown)->list()->setCurrentRow(4);
                                 return Subject::window(shown);
                               });
       }},
      {"dialog-java-applet", "Insert > Java Applet... with a class file chosen.",
       [](Stage &s) {
         // The Java applet dialog is modal.
         return Subject::modal([&s] { s.frame().markupCommands()->javaApplet(); },
                               [&s](QWidget *shown) {
                                 // A class file of the site is taken in as if it were chosen.
                                 static_cast<qv::frmJApplet *>(shown)->takeClassFile(
                                     s.site().filePath(QStringLiteral("java/Clock.class")));
                                 // Width and height typed in.
                                 child<QLineEdit>(shown, "txtWidth")->setText(QStringLiteral("120"));
                                 child<QLineEdit>(shown, "txtHeight")->setText(QStringLiteral("120"));
                                 return Subject::window(shown);
                               });
       }},
      {"dialog-script", "Insert > Define Scriptlanguage... with a short script typed in.",
       [](Stage &s) {
         // The script dialog is modal.
         return Subject::modal(
             [&s] { s.frame().markupCommands()->defineScript(); },
             [](QWidget *shown) {
               // Language and script type.
               child<QComboBox>(shown, "cboLang")->setEditText(QStringLiteral("JavaScript"));
               child<QComboBox>(shown, "cboScripttype")->setEditText(QStringLiteral("text/javascript"));
               // The dialog's script box with a short function.
               static_cast<qv::frmScripts *>(shown)->scriptBox()->setPlainText(
                   QStringLiteral("function openingHours() {\n\talert('7 to 18');\n}"));
               return Subject::window(shown);
             });
       }},
      {"window-footnotes", "Insert > Footnotes...: a footnote's text and number.",
       [](Stage &s) {
         // The footnotes window works on the page in front.
         s.showDocument(QStringLiteral("index.htm"));
         // Opens without blocking.
         s.frame().markupCommands()->footnotes();
         auto *window = shownWindow<qv::frmFootNotes>();
         if (!window) return Subject{};
         // Footnote text and number filled in.
         window->text()->setPlainText(QStringLiteral("Baked with flour from the mill on Harbour Lane."));
         window->number()->setText(QStringLiteral("2"));
         return Subject::window(window);
       }},
      {"window-special-character", "Insert > Special Character...: the characters and their entities.",
       [](Stage &s) {
         // The page in front receives any characters chosen.
         s.showDocument(QStringLiteral("index.htm"));
         // The special character window opens without blocking.
         s.frame().markupCommands()->specialCharacter();
         auto *window = shownWindow<qv::frmSpecChar>();
         // An empty subject when the window never shows.
         return window ? Subject::window(window) : Subject{};
       }},
      {"window-explorer",
       "The explorer on its Project page: the sample site's pages, style sheet and pictures.",
       [](Stage &s) {
         // The page in front.
         s.showDocument(QStringLiteral("index.htm"));
         // Two site files added to the project.
         for (const QString &name : {QStringLiteral("menu.htm"), QStringLiteral("css/site.css")})
           s.frame().AddProjFile(s.site().filePath(name));
         const QDir pictures(s.site().filePath(QStringLiteral("img")));
         // Every file of the picture folder is added, so the project page lists them.
         for (const QString &name : pictures.entryList(QDir::Files))
           s.frame().AddProjFile(pictures.filePath(name));
         // The project commands are found as a child of the lifecycle object.
         auto *commands = s.frame().lifecycle()->findChild<qv::ProjectCommands *>();
         // Shows the explorer.
         commands->showExplorer();
         // The explorer's dock.
         qv::frmDock *dock = commands->explorer(false);
         // Switches to its Project page.
         dock->showPage(qv::frmDock::Page::Project);
         // Lets the dock lay itself out before the picture.
         QCoreApplication::processEvents();
         return Subject::window(dock);
       }},
      {"window-clipboard", "View > Clipboard: the text on the clipboard, followed live.",
       [](Stage &s) {
         // The page in front.
         s.showDocument(QStringLiteral("index.htm"));
         // The clipboard text that the viewer then follows.
         QApplication::clipboard()->setText(
             QStringLiteral("<UL>\n  <LI><A href=\"./menu.htm\">Our bread and cakes</A></LI>\n</UL>"));
         // Switches the clipboard viewer on.
         s.frame().switchClipboardViewer();
         // Lets the viewer pick up the clipboard text.
         QCoreApplication::processEvents();
         // The viewer window is pictured.
         return Subject::window(s.frame().clipboardViewer());
       }},
      {"dialog-check-links",
       "Extras > Check Links... on index.htm: each link with its verdict; \"Check external links\" left "
       "unticked.",
       [](Stage &s) {
         // Checks the links of the page in front.
         s.showDocument(QStringLiteral("index.htm"));
         // Runs the command modally.
         return Subject::modal([&s] { trigger(s, "extras.checkLinks"); });
       }},
      {"window-check-project-links",
       "Extras > Check Links in Project...: every link of the sample site's pages, the broken ones first; "
       "\"Check external links\" left unticked.",
       [](Stage &s) {
         // The project link check opens a window that does not block.
         trigger(s, "extras.checkProjectLinks");
         auto *report = shownWindow<qv::frmCheckProjectLinks>();
         // A check that never ends still leaves a picture of where it stopped.
         if (report) (void)QTest::qWaitFor([report] { return !report->running(); });
         // The report window, or null if it never showed.
         return Subject::window(report);
       }},
      {"dialog-project-options",
       "Project > Projectoptions...: the folders of the sample site and its index page.",
       [](Stage &s) {
         // The page in front.
         s.showDocument(QStringLiteral("index.htm"));
         // The frame's project.
         qv::WebProject *project = s.frame().project();
         // Root, picture folder and index page set to the site copy, so the options dialog shows
         // them.
         project->setPSRootDir(s.site().path());
         project->setPSImageDir(s.site().filePath(QStringLiteral("img")));
         project->setPSIndexFile(s.site().filePath(QStringLiteral("index.htm")));
         // Opens the project options modally.
         return Subject::modal([&s] { trigger(s, "project.options"); });
       }},
      {"dialog-document-info", "File > Documentinfo... of index.htm: sizes, counts and download times.",
       [](Stage &s) {
         // The info is for the page in front.
         s.showDocument(QStringLiteral("index.htm"));
         // Opens the document info modally.
         return Subject::modal([&s] { trigger(s, "file.documentInfo"); });
       }},
      {"dialog-html-wizard", "File > New > HTML Wizard...: its third page, the meta data for search engines.",
       [](Stage &s) {
         // The HTML wizard is modal.
         return Subject::modal(
             [&s] { trigger(s, "file.new.wizard"); },
             [](QWidget *shown) {
               // Next is clicked twice, moving from the first page to the third.
               auto *next = child<QPushButton>(shown, "cmdNext");
               next->click();
               next->click();
               // Description and keywords for search engines.
               child<QLineEdit>(shown, "txtDescription")
                   ->setText(QStringLiteral("Bread baked before sunrise, every day but Monday."));
               child<QLineEdit>(shown, "txtKeywords")->setText(QStringLiteral("bread,bakery,harbour"));
               return Subject::window(shown);
             });
       }},
      {"dialog-colour", "Format > Fontcolor: the colour dialog, a colour chosen.",
       [](Stage &s) {
         // The colour dialog is modal.
         return Subject::modal([&s] { trigger(s, "format.fontColor"); },
                               [](QWidget *shown) {
                                 // The colour is set only if the shown widget is a QColorDialog.
                                 if (auto *d = qobject_cast<QColorDialog *>(shown))
                                   d->setCurrentColor(QColor(0x8b, 0x45, 0x13));
                                 return Subject::window(shown);
                               });
       }},
      {"dialog-font", "Format > Font > Other Font...: the font dialog.",
       [](Stage &s) { return Subject::modal([&s] { trigger(s, "format.font.other"); }); }},
      {"dialog-folder", "The folder chooser.",
       [](Stage &s) {
         // The folder chooser is modal.
         return Subject::modal([&s] {
           // Starts at the site folder.
           qv::BrowseForFolderByPath(&s.frame(), QStringLiteral("Choose a folder"), s.site().absolutePath());
         });
       }},

      // Smaller windows.
      {"tooltip-slider", "The tool tip window beside a slider of the Color tool bar, while it is dragged.",
       [](Stage &s) {
         // The Color tab is made current, so its sliders are on screen.
         toolbarTab(s, QStringLiteral("Color"));
         // The picker holds the sliders and the tip window.
         auto *picker = s.frame().colorPicker();
         // The third slider.
         QSlider *slider = picker->hsColor(2);
         // The option is filled from the slider, so the style gives the same handle rectangle as
         // it paints.
         QStyleOptionSlider option;
         option.initFrom(slider);
         option.orientation = slider->orientation();
         option.minimum = slider->minimum();
         option.maximum = slider->maximum();
         option.sliderPosition = slider->sliderPosition();
         option.sliderValue = slider->value();
         // The handle's centre, in the slider's coordinates.
         const QPoint handle =
             slider->style()
                 ->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, slider)
                 .center();
         // Two thirds of the slider's width to the right. For a slider 150 wide, that is 100
         // pixels past the handle.
         const QPoint to = handle + QPoint(slider->width() * 2 / 3, 0);
         // The real pointer moves with the synthetic events, so code that reads the cursor
         // position sees the drag.
         QCursor::setPos(slider->mapToGlobal(handle));
         // Press on the handle, move to the new point, release there.
         QTest::mousePress(slider, Qt::LeftButton, {}, handle);
         QCursor::setPos(slider->mapToGlobal(to));
         QTest::mouseMove(slider, to);
         QTest::mouseRelease(slider, Qt::LeftButton, {}, to);
         // The tip window shown during the drag; it is null when none was made.
         qv::frmToolTip *tip = picker->sliderTip();
         // Tip and strip in one area with an 8-pixel margin.
         return tip ? Subject::area({tip, s.frame().toolbarStrip()}, 8) : Subject{};
       }},
      // Near the end: the windows keep their places.
      {"documents-tiled", "Window > Tile Vertically: the three pages of the site side by side.",
       [](Stage &s) {
         // Tiles the three pages side by side; later shots find them in these places.
         trigger(s, "window.tileVertically");
         // The whole frame with the tiled pages.
         return Subject::window(&s.frame());
       }},
      // After the tiled pages: the typed tag stays in the page.
      {"intellisense-list",
       "The tag list under a \"<\" typed into a page, narrowed to the tag typed so far (\"<ta\"); "
       "arrows move in it, Tab or Enter put the entry in place of the typed tag.",
       [](Stage &s) {
         // The home page.
         qv::frmDocument *doc = s.showDocument(QStringLiteral("index.htm"));
         // Selects the end of a paragraph.
         doc->Find(QStringLiteral("every day but Monday.</P>"));
         // Reads back where the selection ends.
         const qv::htmRange found = doc->editor()->GetSel();
         // Collapses the selection to its end, so typing goes after the paragraph.
         doc->editor()->SetSel(qv::htmRange{found.EndLine, found.EndColumn, found.EndLine, found.EndColumn});
         QWidget *input = doc->editor()->editorWidget();
         // A new line, then "<ta", typed as keys so the list appears and narrows as it does for a
         // user.
         QTest::keyClick(input, Qt::Key_Return);
         QTest::keyClicks(input, QStringLiteral("<ta"));
         // The list that already exists, if there is one.
         qv::frmIntelli *list = qv::frmIntelli::existing();
         // Only a visible list is pictured, framed with the editor.
         return list && list->isVisible() ? Subject::area({list, doc->editor()}) : Subject{};
       }},
      // Last: the page stays open.
      {"plain-view", "A page with a line of more than a megabyte: shown in the plain view, without colours.",
       [](Stage &s) {
         // Loads the large page, which opens in the plain view.
         s.frame().LoadNewDoc(writeLargePage(s.site()), false, false, QString());
         // The same window size as the other pages.
         trigger(s, "view.resize.800x600");
         // The whole frame.
         return Subject::window(&s.frame());
       }},
      {"menu-view-plain", "The View menu over the plain view: the page beside the source is not available there.",
       [](Stage &s) {
         // When this shot runs alone, the large page is not open yet, so it is loaded here.
         if (!s.showDocument(QStringLiteral("catalogue.htm")))
           s.frame().LoadNewDoc(writeLargePage(s.site()), false, false, QString());
         // The View menu over the plain view.
         return menuBarMenu(s, "View");
       }},
      {"dialog-insert-script", "Insert > Script...: the code snippets the program comes with.",
       [](Stage &s) { return Subject::modal([&s] { trigger(s, "insert.script"); }); }},
      // After the pages: opening a project closes them.
      {"status-project-progress",
       "A large project opening: the progress over the status bar's position panel, counting its files.",
       [](Stage &s) {
         // The status bar's panels.
         qv::StatusPanels *status = s.frame().statusPanels();
         // Starts a progress count of 10,000 files.
         status->beginProgress(10000);
         // The bar shows only once opening has taken a quarter of a second.
         QTest::qWait(300);
         // 4,200 of 10,000 is 42 percent.
         status->setProgress(4200);
         // The status area with a 40-pixel margin.
         return Subject::area({status}, 40);
       }},
      {"dialog-project-missing-members",
       "Opening a project whose folder moved: one message, the missing files in a list that scrolls.",
       [](Stage &s) {
         // A project listing 40 files under a folder that does not exist.
         qv::ProjectFileContent content;
         // old-site/page1.htm to page40.htm.
         for (int i = 1; i <= 40; ++i)
           content.files << s.site().filePath(QStringLiteral("old-site/page%1.htm").arg(i));
         // A project file written into the site copy.
         const QString project = s.site().filePath(QStringLiteral("moved.qvp"));
         QFile file(project);
         // If writing fails, the shot is empty.
         if (!file.open(QIODevice::WriteOnly) || file.write(qv::WriteProjectFile(content)) < 0)
           return Subject{};
         // Closed, so the file is complete on disk before it is opened as a project.
         file.close();
         // Marks every document unchanged, so opening the project, which closes them, asks
         // nothing.
         for (qv::frmDocument *doc : s.frame().lifecycle()->documents()) doc->setModified(false);
         // The project commands of the lifecycle.
         auto *commands = s.frame().lifecycle()->findChild<qv::ProjectCommands *>();
         // OpenProject blocks on its message.
         return Subject::modal([commands, project] { commands->OpenProject(project); });
       }},
  };
  // The whole gallery is this table, followed by the external, options, internet and desktop
  // tables in that order. It is built once.
  static const std::vector<Shot> all = [] {
    // The table is copied, so it stays as it was.
    std::vector<Shot> joined = table;
    // The other functions return their vectors by value, so their entries can be moved over.
    for (Shot &shot : externalShots()) joined.push_back(std::move(shot));
    for (Shot &shot : optionsShots()) joined.push_back(std::move(shot));
    for (Shot &shot : internetShots()) joined.push_back(std::move(shot));
    for (Shot &shot : desktopShots()) joined.push_back(std::move(shot));
    return joined;
  }();
  // The same vector on every call.
  return all;
}

}  // namespace qvgallery
