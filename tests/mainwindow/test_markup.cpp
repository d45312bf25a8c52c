/*
 * Drives the main frame's markup commands the way a user does: menu items, tool bar buttons, the
 * Div drop-down, shortcuts and the editor's own keys. It then checks the text they insert and
 * where the caret or selection lands. MarkupTest loads the frame with personal settings and opens
 * one new htm document, which place, text and selection read and write. run turns a 'Menu|Item' or
 * 'Bar:Key' string into the user's action. kCatalogue lists the plain commands in both cases, and
 * the first test derives every expected result from it. Other tests script the dialogs, the script
 * chooser and outside programs, and check the menus with no document open.
 */
#include <gtest/gtest.h>

#include <QAbstractScrollArea>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QTabBar>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <functional>

#include "controls/scripteddialogs.h"
#include "controls/xcdlg.h"
#include "document/frmdocument.h"
#include "document/htmtext.h"
#include "mainwindow/commands/commandregistry.h"
#include "mainwindow/frame/toolbarstrip.h"
#include "mainwindow/framefixture.h"
#include "mainwindow/insertion/markupcommands.h"
#include "mainwindow/insertion/markupmenus.h"
#include "mainwindow/insertion/markuptoolbars.h"
#include "newpages/frmnewfromtemplate.h"
#include "support/dialoganswerer.h"
#include "support/menus.h"
#include "support/recordedprocesses.h"

namespace {

// The key the editor's table gives one of the program's commands, pressed in the editor.
void pressKeyOf(qv::htmText *editor, int command) {
  // Indexed by command - 2000, so only commands 2000, 2001 and 2002 have an entry, in that order.
  const std::pair<Qt::Key, Qt::KeyboardModifier> keys[] = {
      {Qt::Key_Return, Qt::ControlModifier}, {Qt::Key_Space, Qt::ControlModifier}, {Qt::Key_Return, Qt::ShiftModifier}};
  const auto &key = keys[command - 2000];
  QTest::keyClick(editor->editorWidget(), key.first, key.second);
}

using qv::frmDocument;
using qv::htmRange;

// The editor's line break, used by the caret arithmetic of the catalogue test.
const QString kCrLf = QStringLiteral("\r\n");

class MarkupTest : public qvtest::FrameTest {
 protected:
  void SetUp() override {
    FrameTest::SetUp();
    // The name, email and homepage that the personal link commands insert are set before load()
    // reads the settings.
    setting(QStringLiteral("Pers"), QStringLiteral("Name"), QStringLiteral("Me"));
    setting(QStringLiteral("Pers"), QStringLiteral("Email"), QStringLiteral("me"));
    setting(QStringLiteral("Pers"), QStringLiteral("Homepage"), QStringLiteral("http://me.example/"));
    load();
    doc = frmDocument::newDocument(*frame, 1, QStringLiteral("htm"));
    markup = frame->markupCommands();
    ASSERT_NE(markup, nullptr);
  }
  void TearDown() override {
    // The fixture may have no frame. Each document is marked unmodified first, so closing does not
    // stop on a save question.
    if (frame) {
      for (QMdiSubWindow *w : frame->documentWindows())
        if (auto *d = qobject_cast<frmDocument *>(w->widget())) d->setModified(false);
      frame->closeDocuments();
    }
    FrameTest::TearDown();
  }

  QMenu *topMenu(const QString &name) const { return frame->commands()->menu(name); }

  // An item by its path of captions, "Format|Fontsize|+2".
  QAction *menuItem(const QString &path) const {
    // Walks the captions level by level; at each level the last action whose text matches wins.
    // Captions keep their '&' marks, as in '&1. Order'. 'Format|Fontsize|+2' opens Format, takes
    // the Fontsize item's submenu and returns its '+2' item. It returns nullptr for a missing
    // caption or for a middle part that has no submenu.
    const QStringList parts = path.split(QLatin1Char('|'));
    QMenu *menu = topMenu(parts.first());
    for (int i = 1; i < parts.size(); ++i) {
      QAction *found = nullptr;
      for (QAction *a : menu->actions())
        if (a->text() == parts.at(i)) found = a;
      if (!found) return nullptr;
      if (i + 1 == parts.size()) return found;
      menu = found->menu();
      if (!menu) return nullptr;
    }
    // Reached only for a one-part path, which names a menu and no item.
    return nullptr;
  }

  // Runs a command the way the user does: "Format|Bold" picks a menu item, "Text:Bold" clicks
  // a tool bar button, "Div:4" picks an entry of the Div button's drop-down.
  void run(const QString &where) {
    // A colon marks a tool bar target; without one the string is a menu path.
    const qsizetype colon = where.indexOf(QLatin1Char(':'));
    if (colon < 0) {
      QAction *item = menuItem(where);
      ASSERT_NE(item, nullptr) << where.toStdString();
      item->trigger();
      return;
    }
    const QString bar = where.left(colon), key = where.mid(colon + 1);
    // Div entries are addressed by their index in the drop-down, not by a key name.
    if (bar == QLatin1String("Div")) {
      markup->toolbars()->divMenu()->actions().at(key.toInt())->trigger();
      return;
    }
    QAction *action = markup->toolbars()->button(bar, key);
    ASSERT_NE(action, nullptr) << where.toStdString();
    // The click goes through the widget the bar shows for the action. An action missing from that
    // bar gives no button, and the test fails instead of triggering the action out of sight.
    auto *button = qobject_cast<QToolButton *>(frame->toolbarStrip()->bar(bar)->widgetForAction(action));
    ASSERT_NE(button, nullptr) << where.toStdString();
    button->click();
    // The button's command runs from the event loop once the click is over.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
  }

  // Replaces the whole text, then sets the selection. htmRange is start line, start column, end
  // line and end column, all counted from 0.
  void place(const QString &text, const htmRange &selection) {
    doc->editor()->setText(text);
    doc->editor()->SetSel(selection);
  }
  QString text() const { return doc->editor()->Text(); }
  htmRange selection() const { return doc->editor()->GetSel(); }

  frmDocument *doc = nullptr;
  qv::MarkupCommands *markup = nullptr;
};

// Markup as a command hands it over: the opening text, and the closing text round the
// selection (nullptr: one text in place of the selection).
struct Markup {
  const char *open;
  // For a single text the caret ends right after it, whatever was selected.
  const char *close;
};

// openWithoutSelection holds the upper-case text first, then the lower-case one. nullptr means the
// opening text is the same as with a selection. The personal link entries add the name 'Me', so an
// empty link still shows text.
struct Command {
  const char *where;
  Markup built;
  Markup lowerCase;  // with lower-case markup on
  // The opening text when nothing is selected changes it: as built, in lower case.
  const char *openWithoutSelection[2] = {nullptr, nullptr};
};

// Captions and bar keys are matched exactly as spelled here. In lower case only tag and attribute
// names change; event names and values keep their case. An opening text ending in CRLF moves the
// caret to the next line. A closing text starting with '"' leaves the caret inside an attribute
// value: after 'Insert|Target' it sits between name=" and ".
const Command kCatalogue[] = {
    {"Format|Header|&1. Order", {"<H1>", "</H1>"}, {"<h1>", "</h1>"}},
    {"Format|Header|&2. Order", {"<H2>", "</H2>"}, {"<h2>", "</h2>"}},
    {"Format|Header|&3. Order", {"<H3>", "</H3>"}, {"<h3>", "</h3>"}},
    {"Format|Header|&4. Order", {"<H4>", "</H4>"}, {"<h4>", "</h4>"}},
    {"Format|Header|&5. Order", {"<H5>", "</H5>"}, {"<h5>", "</h5>"}},
    {"Format|Header|&6. Order", {"<H6>", "</H6>"}, {"<h6>", "</h6>"}},
    {"Format|Textstyle|Address", {"<ADDRESS>", "</ADDRESS>"}, {"<address>", "</address>"}},
    {"Format|Textstyle|Emphatic", {"<EM>", "</EM>"}, {"<em>", "</em>"}},
    {"Format|Textstyle|Blockqoute", {"<BLOCKQUOTE>", "</BLOCKQUOTE>"}, {"<blockquote>", "</blockquote>"}},
    {"Format|Textstyle|Sample", {"<SAMP>", "</SAMP>"}, {"<samp>", "</samp>"}},
    {"Format|Textstyle|Code", {"<CODE>", "</CODE>"}, {"<code>", "</code>"}},
    {"Format|Textstyle|Definition", {"<DFN>", "</DFN>"}, {"<dfn>", "</dfn>"}},
    {"Format|Textstyle|Big", {"<BIG>", "</BIG>"}, {"<big>", "</big>"}},
    {"Format|Textstyle|Strong", {"<STRONG>", "</STRONG>"}, {"<strong>", "</strong>"}},
    {"Format|Textstyle|Keyboard", {"<KBD>", "</KBD>"}, {"<kbd>", "</kbd>"}},
    {"Format|Textstyle|Small", {"<SMALL>", "</SMALL>"}, {"<small>", "</small>"}},
    {"Format|Textstyle|Comment", {"<COMMENT>", "</COMMENT>"}, {"<comment>", "</comment>"}},
    {"Format|Textstyle|Listing", {"<LISTING>", "</LISTING>"}, {"<listing>", "</listing>"}},
    {"Format|Textstyle|Typing", {"<TT>", "</TT>"}, {"<tt>", "</tt>"}},
    {"Format|Textstyle|Textfile", {"<PRE>", "</PRE>"}, {"<pre>", "</pre>"}},
    {"Format|Textstyle|Variable", {"<VAR>", "</VAR>"}, {"<var>", "</var>"}},
    {"Format|Textstyle|Cite", {"<CITE>", "</CITE>"}, {"<cite>", "</cite>"}},
    {"Format|Paragraph", {"<P>", "</P>"}, {"<p>", "</p>"}},
    {"Format|Linebreak", {"<BR>", nullptr}, {"<br>", nullptr}},
    {"Format|No Linebreak", {"<NOBR>", "</NOBR>"}, {"<nobr>", "</nobr>"}},
    {"Format|Preformatted Text", {"<PRE>", "</PRE>"}, {"<pre>", "</pre>"}},
    {"Format|Fontsize|+4", {"<FONT size=\"+4\">", "</FONT>"}, {"<font size=\"+4\">", "</font>"}},
    {"Format|Fontsize|+3", {"<FONT size=\"+3\">", "</FONT>"}, {"<font size=\"+3\">", "</font>"}},
    {"Format|Fontsize|+2", {"<FONT size=\"+2\">", "</FONT>"}, {"<font size=\"+2\">", "</font>"}},
    {"Format|Fontsize|+1", {"<FONT size=\"+1\">", "</FONT>"}, {"<font size=\"+1\">", "</font>"}},
    {"Format|Fontsize|-1", {"<FONT size=\"-1\">", "</FONT>"}, {"<font size=\"-1\">", "</font>"}},
    {"Format|Fontsize|-2", {"<FONT size=\"-2\">", "</FONT>"}, {"<font size=\"-2\">", "</font>"}},
    {"Format|Fontsize|1", {"<FONT size=\"1\">", "</FONT>"}, {"<font size=\"1\">", "</font>"}},
    {"Format|Fontsize|4", {"<FONT size=\"4\">", "</FONT>"}, {"<font size=\"4\">", "</font>"}},
    {"Format|Fontsize|7", {"<FONT size=\"7\">", "</FONT>"}, {"<font size=\"7\">", "</font>"}},
    {"Format|Fontsize|Base Fontsize...",
     {"<BASEFONT size=\"3\">", nullptr},
     {"<basefont size=\"3\">", nullptr}},
    {"Format|Font|arial", {"<FONT face=\"arial\">", "</FONT>"}, {"<font face=\"arial\">", "</font>"}},
    {"Format|Font|arial, tahoma",
     {"<FONT face=\"arial, tahoma\">", "</FONT>"},
     {"<font face=\"arial, tahoma\">", "</font>"}},
    {"Format|Font|tahoma, arial",
     {"<FONT face=\"tahoma, arial\">", "</FONT>"},
     {"<font face=\"tahoma, arial\">", "</font>"}},
    {"Format|Font|courier new, courier, mono",
     {"<FONT face=\"courier new, courier, mono\">", "</FONT>"},
     {"<font face=\"courier new, courier, mono\">", "</font>"}},
    {"Format|Font|times new roman, times, serif",
     {"<FONT face=\"times new roman, times, serif\">", "</FONT>"},
     {"<font face=\"times new roman, times, serif\">", "</font>"}},
    {"Format|Font|arial, helvetica, sans-serief, veranda",
     {"<FONT face=\"arial, helvetica, sans-serief, veranda\">", "</FONT>"},
     {"<font face=\"arial, helvetica, sans-serief, veranda\">", "</font>"}},
    {"Format|Font|monospace",
     {"<FONT face=\"monospace\">", "</FONT>"},
     {"<font face=\"monospace\">", "</font>"}},
    {"Format|Bold", {"<B>", "</B>"}, {"<b>", "</b>"}},
    {"Format|Italic", {"<I>", "</I>"}, {"<i>", "</i>"}},
    {"Format|Underline", {"<U>", "</U>"}, {"<u>", "</u>"}},
    {"Format|Strikethrough", {"<S>", "</S>"}, {"<s>", "</s>"}},
    {"Format|Left", {"<DIV align=\"left\">", "</DIV>"}, {"<div align=\"left\">", "</div>"}},
    {"Format|Center", {"<DIV align=\"center\">", "</DIV>"}, {"<div align=\"center\">", "</div>"}},
    {"Format|Right", {"<DIV align=\"right\">", "</DIV>"}, {"<div align=\"right\">", "</div>"}},
    {"Format|Block", {"<P align=\"justify\">", "</P>"}, {"<p align=\"justify\">", "</p>"}},
    {"Format|Indent", {"<UL>", "</UL>"}, {"<ul>", "</ul>"}},
    {"Format|Superscript", {"<SUP>", "</SUP>"}, {"<sup>", "</sup>"}},
    {"Format|Subscript", {"<SUB>", "</SUB>"}, {"<sub>", "</sub>"}},
    {"Format|Blink (NS)", {"<BLINK>", "</BLINK>"}, {"<blink>", "</blink>"}},
    {"Format|Marquee (IE)", {"<MARQUEE>", "</MARQUEE>"}, {"<marquee>", "</marquee>"}},
    {"Insert|Own Homepage",
     {"<A href=\"http://me.example/\">", "</A>"},
     {"<a href=\"http://me.example/\">", "</a>"},
     {"<A href=\"http://me.example/\">Me", "<a href=\"http://me.example/\">Me"}},
    {"Insert|Email Link", {"<A href=\"mailto:", "\"></A>"}, {"<a href=\"mailto:", "\"></a>"}},
    {"Insert|Own Emal address",
     {"<A href=\"mailto:me\">", "</A>"},
     {"<a href=\"mailto:me\">", "</a>"},
     {"<A href=\"mailto:me\">Me", "<a href=\"mailto:me\">Me"}},
    {"Insert|Target", {"<A name=\"", "\"></A>"}, {"<a name=\"", "\"></a>"}},
    {"Insert|Goto Target", {"<A href=\"#", "\"></A>"}, {"<a href=\"#", "\"></a>"}},
    {"Insert|Horizontale Rule", {"<HR>", nullptr}, {"<hr>", nullptr}},
    {"Insert|Comment", {"<!-- ", " -->"}, {"<!-- ", " -->"}},
    {"Insert|List|Listitem <LI>", {"<LI>", "</LI>"}, {"<li>", "</li>"}},
    {"Insert|List|Bullet List <UL>", {"<UL>\r\n", "\r\n</UL>"}, {"<ul>\r\n", "\r\n</ul>"}},
    {"Insert|List|Numeric List (1, 2, 3)",
     {"<OL start=\"1\" type=\"1\">\r\n", "\r\n</OL>"},
     {"<ol start=\"1\" type=\"1\">\r\n", "\r\n</ol>"}},
    {"Insert|List|Alphabetic List (A, B, C)",
     {"<OL start=\"1\" type=\"A\">\r\n", "\r\n</OL>"},
     {"<ol start=\"1\" type=\"A\">\r\n", "\r\n</ol>"}},
    {"Insert|List|Alphabetic List (a, b, c)",
     {"<OL start=\"1\" type=\"a\">\r\n", "\r\n</OL>"},
     {"<ol start=\"1\" type=\"a\">\r\n", "\r\n</ol>"}},
    {"Insert|List|Romeric List (I, II, III)",
     {"<OL start=\"1\" type=\"I\">\r\n", "\r\n</OL>"},
     {"<ol start=\"1\" type=\"I\">\r\n", "\r\n</ol>"}},
    {"Insert|List|Romeric List (i, ii, iii)",
     {"<OL start=\"1\" type=\"i\">\r\n", "\r\n</OL>"},
     {"<ol start=\"1\" type=\"i\">\r\n", "\r\n</ol>"}},
    {"Insert|List|Definition List <DL>",
     {"<DL>\r\n<DT>", "<DD>\r\n</DL>"},
     {"<dl>\r\n<dt>", "<dd>\r\n</dl>"}},
    {"Default:Email", {"<A href=\"mailto:", "\"></A>"}, {"<a href=\"mailto:", "\"></a>"}},
    {"Default:Target", {"<A name=\"", "\"></A>"}, {"<a name=\"", "\"></a>"}},
    {"Default:GotoTarget", {"<A href=\"#", "\"></A>"}, {"<a href=\"#", "\"></a>"}},
    {"Default:Space", {"&nbsp;", nullptr}, {"&nbsp;", nullptr}},
    {"Default:HorRule", {"<HR>", nullptr}, {"<hr>", nullptr}},
    {"Default:Comment", {"<!-- ", " -->"}, {"<!-- ", " -->"}},
    {"Default:Div", {"<>", "</>"}, {"<>", "</>"}},
    {"Default:Br", {"<BR>", nullptr}, {"<br>", nullptr}},
    {"Div:0", {"<", ">"}, {"<", ">"}},
    {"Div:1", {"</", ">"}, {"</", ">"}},
    {"Div:2", {"<>", "</>"}, {"<>", "</>"}},
    {"Div:4", {"<DIV class=\"\">", "</DIV>"}, {"<div class=\"\">", "</div>"}},
    {"Div:5", {"<DIV id=\"\">", "</DIV>"}, {"<div id=\"\">", "</div>"}},
    {"Div:6", {"<DIV id=\"\" class=\"\">", "</DIV>"}, {"<div id=\"\" class=\"\">", "</div>"}},
    {"Div:8", {"<DIV align=\"left\">", "</DIV>"}, {"<div align=\"left\">", "</div>"}},
    {"Div:9", {"<DIV align=\"center\">", "</DIV>"}, {"<div align=\"center\">", "</div>"}},
    {"Div:10", {"<DIV align=\"right\">", "</DIV>"}, {"<div align=\"right\">", "</div>"}},
    {"Text:Bold", {"<B>", "</B>"}, {"<b>", "</b>"}},
    {"Text:Intalic", {"<I>", "</I>"}, {"<i>", "</i>"}},
    {"Text:Underline", {"<U>", "</U>"}, {"<u>", "</u>"}},
    {"Text:Strike", {"<S>", "</S>"}, {"<s>", "</s>"}},
    {"Text:Left", {"<DIV align=\"left\">", "</DIV>"}, {"<div align=\"left\">", "</div>"}},
    {"Text:Center", {"<DIV align=\"center\">", "</DIV>"}, {"<div align=\"center\">", "</div>"}},
    {"Text:Right", {"<DIV align=\"right\">", "</DIV>"}, {"<div align=\"right\">", "</div>"}},
    {"Text:Block", {"<P align=\"justify\">", "</P>"}, {"<p align=\"justify\">", "</p>"}},
    {"Text:Big", {"<BIG>", "</BIG>"}, {"<big>", "</big>"}},
    {"Text:Small", {"<SMALL>", "</SMALL>"}, {"<small>", "</small>"}},
    {"Text:Superscript", {"<SUP>", "</SUP>"}, {"<sup>", "</sup>"}},
    {"Text:Subscript", {"<SUB>", "</SUB>"}, {"<sub>", "</sub>"}},
    {"Text:Paragraph", {"<P>", "</P>"}, {"<p>", "</p>"}},
    {"Text:Indend", {"<UL>", "</UL>"}, {"<ul>", "</ul>"}},
    {"Text:Pre", {"<PRE>", "</PRE>"}, {"<pre>", "</pre>"}},
    {"Text:H1", {"<H1>", "</H1>"}, {"<h1>", "</h1>"}},
    {"Text:H6", {"<H6>", "</H6>"}, {"<h6>", "</h6>"}},
    {"List:Item", {"<LI>", "</LI>"}, {"<li>", "</li>"}},
    {"List:Bullet", {"<UL>\r\n", "\r\n</UL>"}, {"<ul>\r\n", "\r\n</ul>"}},
    {"List:Type2",
     {"<OL start=\"1\" type=\"1\">\r\n", "\r\n</OL>"},
     {"<ol start=\"1\" type=\"1\">\r\n", "\r\n</ol>"}},
    {"List:Type3",
     {"<OL start=\"1\" type=\"A\">\r\n", "\r\n</OL>"},
     {"<ol start=\"1\" type=\"A\">\r\n", "\r\n</ol>"}},
    {"List:Type4",
     {"<OL start=\"1\" type=\"a\">\r\n", "\r\n</OL>"},
     {"<ol start=\"1\" type=\"a\">\r\n", "\r\n</ol>"}},
    {"List:Type5",
     {"<OL start=\"1\" type=\"I\">\r\n", "\r\n</OL>"},
     {"<ol start=\"1\" type=\"I\">\r\n", "\r\n</ol>"}},
    {"List:Type6",
     {"<OL start=\"1\" type=\"i\">\r\n", "\r\n</OL>"},
     {"<ol start=\"1\" type=\"i\">\r\n", "\r\n</ol>"}},
    {"Form:Submit",
     {"<INPUT type=\"submit\" name=\"", "\" value=\"\">"},
     {"<input type=\"submit\" name=\"", "\" value=\"\">"}},
    {"Form:Reset", {"<INPUT type=\"reset\">", nullptr}, {"<input type=\"reset\">", nullptr}},
    {"Form:Button", {"<INPUT type=\"button\" value=\"", "\">"}, {"<input type=\"button\" value=\"", "\">"}},
    {"Form:Textbox",
     {"<INPUT type=\"text\" name=\"", "\" value=\"\" size=\"\" maxlength=\"\">"},
     {"<input type=\"text\" name=\"", "\" value=\"\" size=\"\" maxlength=\"\">"}},
    {"Form:Passbox",
     {"<INPUT type=\"password\" name=\"", "\" value=\"\" size=\"\" maxlength=\"\">"},
     {"<input type=\"password\" name=\"", "\" value=\"\" size=\"\" maxlength=\"\">"}},
    {"Form:Browse", {"<INPUT type=\"file\" value=\"", "\">"}, {"<input type=\"file\" value=\"", "\">"}},
    {"Form:Editor",
     {"<TEXTAREA name=\"\" cols=\"\" rows=\"\">", "</TEXTAREA>"},
     {"<textarea name=\"\" cols=\"\" rows=\"\">", "</textarea>"}},
    {"Form:Option",
     {"<INPUT type=\"radio\" name=\"", "\" value=\"v\">"},
     {"<input type=\"radio\" name=\"", "\" value=\"v\">"}},
    {"Form:Check",
     {"<INPUT type=\"checkbox\" name=\"", "\" value=\"v\">"},
     {"<input type=\"checkbox\" name=\"", "\" value=\"v\">"}},
    {"Form:List",
     {"<SELECT name=\"\" size=\"\">", "</SELECT>"},
     {"<select name=\"\" size=\"\">", "</select>"}},
    {"Insert|Events|onLoad", {"onLoad=\"", "\""}, {"onLoad=\"", "\""}},
    {"Insert|Events|onUnload", {"onUnload=\"", "\""}, {"onUnload=\"", "\""}},
    {"Insert|Events|onClick", {"onClick=\"", "\""}, {"onClick=\"", "\""}},
    {"Insert|Events|onDBLClick", {"onDBLClick=\"", "\""}, {"onDBLClick=\"", "\""}},
    {"Insert|Events|onMouseDown", {"onMouseDown=\"", "\""}, {"onMouseDown=\"", "\""}},
    {"Insert|Events|onMouseUp", {"onMouseUp=\"", "\""}, {"onMouseUp=\"", "\""}},
    {"Insert|Events|onMouseOver", {"onMouseOver=\"", "\""}, {"onMouseOver=\"", "\""}},
    {"Insert|Events|onMouseMove", {"onMouseMove=\"", "\""}, {"onMouseMove=\"", "\""}},
    {"Insert|Events|onMouseOut", {"onMouseOut=\"", "\""}, {"onMouseOut=\"", "\""}},
    {"Insert|Events|onFocus", {"onFocus=\"", "\""}, {"onFocus=\"", "\""}},
    {"Insert|Events|onBlur", {"onBlur=\"", "\""}, {"onBlur=\"", "\""}},
    {"Insert|Events|onKeyDown", {"onKeyDown=\"", "\""}, {"onKeyDown=\"", "\""}},
    {"Insert|Events|onKeyPress", {"onKeyPress=\"", "\""}, {"onKeyPress=\"", "\""}},
    {"Insert|Events|onKeyUp", {"onKeyUp=\"", "\""}, {"onKeyUp=\"", "\""}},
    {"Insert|Events|onSubmit", {"onSubmit=\"", "\""}, {"onSubmit=\"", "\""}},
    {"Insert|Events|onReset", {"onReset=\"", "\""}, {"onReset=\"", "\""}},
    {"Insert|Events|onSelect", {"onSelect=\"", "\""}, {"onSelect=\"", "\""}},
    {"Insert|Events|onChange", {"onChange=\"", "\""}, {"onChange=\"", "\""}},
};

// Each command, with nothing selected and with "sel" selected at the start of the second
// line, with lower-case markup off and on: the text the document gains and where the caret or
// the selection ends.
TEST_F(MarkupTest, EveryCommandInsertsItsFragmentAndPlacesCaretOrSelection) {
  // Four runs per entry cover both cases, with and without a selection. Each run starts from fresh
  // text, so results never pile up.
  for (const Command &c : kCatalogue) {
    for (const bool lower : {false, true}) {
      for (const bool selected : {false, true}) {
        const std::string label =
            std::string(c.where) + (lower ? " lower" : "") + (selected ? " with selection" : " at caret");
        frame->setLowerCaseTags(lower);
        // With no selection the caret sits before 'sel', so the fragment goes in ahead of it and
        // 'sel tail' stays whole.
        place(QStringLiteral("top\r\nsel tail\r\n"), htmRange{1, 0, 1, selected ? 3 : 0});
        run(QLatin1String(c.where));

        const Markup &fragment = lower ? c.lowerCase : c.built;
        const char *changedOpen = c.openWithoutSelection[lower ? 1 : 0];
        // The changed opening text applies only when nothing is selected.
        const QString open = QString::fromUtf8(!selected && changedOpen ? changedOpen : fragment.open);
        const bool single = fragment.close == nullptr;
        const QString close = single ? QString() : QString::fromUtf8(fragment.close);
        const QString rest = selected ? QStringLiteral(" tail\r\n") : QStringLiteral("sel tail\r\n");
        // Only paired markup over a selection wraps 'sel'. A single text replaces the selection,
        // and with no selection there is nothing to wrap.
        const QString wrapped = single || !selected ? QString() : QStringLiteral("sel");
        EXPECT_EQ(text(), QStringLiteral("top\r\n") + open + wrapped + close + rest) << label;

        const int breaks = static_cast<int>(open.count(kCrLf));
        const int line = 1 + breaks;
        // The caret or the wrapped text follows the opening text's last line.
        const int column =
            static_cast<int>(breaks > 0 ? open.size() - open.lastIndexOf(kCrLf) - 2 : open.size());
        // Wrapped text stays selected, three columns wide for 'sel'. Otherwise a bare caret of
        // width 0 remains.
        const int width = single ? 0 : static_cast<int>(wrapped.size());
        const htmRange expected{line, column, line, column + width};
        const htmRange got = selection();
        EXPECT_EQ(got, expected) << label << " got " << got.StartLine << ':' << got.StartColumn << '-'
                                 << got.EndLine << ':' << got.EndColumn;
      }
    }
  }
  // No error may have been recorded in any of the runs.
  EXPECT_TRUE(errors.empty());
}

// Commands that ask first: what each dialog was asked to show, what the choice inserts, and
// that a cancelled dialog leaves the document alone.
TEST_F(MarkupTest, FontColourAndFileChoicesBecomeMarkup) {
  // Each plan sets the answer the next dialog gets. fileRequests keeps what each file dialog was
  // asked to show.
  qvtest::ScriptedDialogs dialogs;
  const QString site = m_dir.path() + QStringLiteral("/site/");
  QDir().mkpath(site + QStringLiteral("Sub"));
  doc->setFilename(site + QStringLiteral("index.htm"));

  // Font names come out in lower case and colours as #RRGGBB in upper-case hex: red FF, green 00
  // and blue 10 give #FF0010. The base font and the file name replace the selection instead of
  // wrapping it.
  const struct {
    const char *where;
    std::function<void()> plan;
    const char *expected;  // the second line afterwards; nullptr: cancelled, nothing changes
  } steps[] = {
      {"Format|Font|Other Font...", [&] { dialogs.planFont(QFont(QStringLiteral("Courier New"))); },
       "<FONT face=\"courier new\">sel</FONT> tail"},
      {"Text:Font", [&] { dialogs.planFont(QFont(QStringLiteral("Courier New"))); },
       "<FONT face=\"courier new\">sel</FONT> tail"},
      {"Format|Font|Base Font...", [&] { dialogs.planFont(QFont(QStringLiteral("Verdana"))); },
       "<BASEFONT face=\"verdana\"> tail"},
      {"Format|Fontcolor", [&] { dialogs.planColor(QColor(0xFF, 0x00, 0x10)); },
       "<FONT color=\"#FF0010\">sel</FONT> tail"},
      {"Text:FontCol", [&] { dialogs.planColor(QColor(0x00, 0x80, 0xFF)); },
       "<FONT color=\"#0080FF\">sel</FONT> tail"},
      {"Insert|Locale Link...", [&] { dialogs.planFile(site + QStringLiteral("Sub/Page.htm")); },
       "<A href=\"./Sub/Page.htm\">sel</A> tail"},
      {"Default:LocalLink", [&] { dialogs.planFile(site + QStringLiteral("Sub/Page.htm")); },
       "<A href=\"./Sub/Page.htm\">sel</A> tail"},
      {"Insert|Filename...", [&] { dialogs.planFile(site + QStringLiteral("Sub/Page.htm")); },
       "./Sub/Page.htm tail"},
      {"Format|Font|Other Font...", [&] { dialogs.planCancel(); }, nullptr},
      {"Format|Font|Base Font...", [&] { dialogs.planCancel(); }, nullptr},
      {"Format|Fontcolor", [&] { dialogs.planCancel(); }, nullptr},
      {"Insert|Locale Link...", [&] { dialogs.planCancel(); }, nullptr},
      {"Insert|Filename...", [&] { dialogs.planCancel(); }, nullptr},
      {"Insert|Style Sheet...", [&] { dialogs.planCancel(); }, nullptr},
  };
  for (const auto &step : steps) {
    place(QStringLiteral("top\r\nsel tail\r\n"), htmRange{1, 0, 1, 3});
    // Cleared so the flag afterwards shows whether the command changed the text at all. A
    // cancelled dialog must leave it false.
    doc->setModified(false);
    step.plan();
    run(QLatin1String(step.where));
    const QString expected = step.expected ? QString::fromUtf8(step.expected) : QStringLiteral("sel tail");
    EXPECT_EQ(doc->editor()->GetLine(1), expected) << step.where;
    EXPECT_EQ(doc->isModified(), step.expected != nullptr) << step.where;
  }
  // Every planned answer was used, so each step did open its dialog.
  EXPECT_EQ(dialogs.unanswered(), 0);

  // The requests come in step order. Index 0 is the first 'Insert|Locale Link...', 1 the link
  // button and 2 the first 'Insert|Filename...'.
  const auto &files = dialogs.fileRequests();
  ASSERT_GE(files.size(), 3u);
  EXPECT_EQ(files[0].title, QStringLiteral("Insert locale Link"));
  EXPECT_EQ(files[0].defaultExt, QStringLiteral("htm"));
  EXPECT_EQ(files[0].nameFilters.size(), 3);
  // HideReadOnly must be among the flags.
  EXPECT_TRUE(files[0].flags & qv::ofn::HideReadOnly);
  EXPECT_EQ(files[2].title, QStringLiteral("Insert Filename"));

  // File names go in lower case when the user asks for it.
  setting(QStringLiteral("Allg"), QStringLiteral("LCFiles"), QStringLiteral("1"));
  place(QStringLiteral("x"), htmRange{0, 0, 0, 1});
  dialogs.planFile(site + QStringLiteral("Sub/Page.htm"));
  run(QStringLiteral("Insert|Locale Link..."));
  EXPECT_EQ(text(), QStringLiteral("<A href=\"./sub/page.htm\">x</A>"));
  EXPECT_TRUE(errors.empty());
}

TEST_F(MarkupTest, StyleSheetLinkGoesAboveTheHeadEndAndUndoesInOneStep) {
  qvtest::ScriptedDialogs dialogs;
  const QString site = m_dir.path() + QStringLiteral("/site/");
  QDir().mkpath(site);
  doc->setFilename(site + QStringLiteral("index.htm"));
  // The end tag is in lower case while the rest is upper, so the head end is found whatever its
  // case.
  const QString page = QStringLiteral("<HTML>\r\n<HEAD>\r\n  <TITLE>x</TITLE>\r\n</head>\r\n<BODY>\r\n");
  // The caret starts inside the '</head>' tag and ends at the start of that line once the link is
  // inserted above it.
  place(page, htmRange{4, 2, 4, 2});
  // Set so the test can show the command leaves the user's find text as it was.
  doc->editor()->setFindText(QStringLiteral("needle"));
  dialogs.planFile(site + QStringLiteral("style.css"));
  run(QStringLiteral("Insert|Style Sheet..."));
  EXPECT_EQ(text(), QStringLiteral("<HTML>\r\n<HEAD>\r\n  <TITLE>x</TITLE>\r\n\r\n"
                                   "<LINK rel=\"stylesheet\" href=\"./style.css\" type=\"text/css\">\r\n"
                                   "</head>\r\n<BODY>\r\n"));
  EXPECT_EQ(selection(), (htmRange{5, 0, 5, 0}));
  EXPECT_EQ(doc->editor()->FindText(), QStringLiteral("needle"));
  ASSERT_EQ(dialogs.fileRequests().size(), 1u);
  EXPECT_EQ(dialogs.fileRequests()[0].title, QStringLiteral("Style Sheets"));
  EXPECT_EQ(dialogs.fileRequests()[0].defaultExt, QStringLiteral("css"));
  // One Undo restores the page exactly, so the whole insertion is one undo step.
  doc->editor()->Undo();
  EXPECT_EQ(text(), page);

  // A page without a head gets the link at its start.
  place(QStringLiteral("<P>x</P>"), htmRange{0, 4, 0, 4});
  dialogs.planFile(site + QStringLiteral("style.css"));
  run(QStringLiteral("Insert|Style Sheet..."));
  // With no head, the empty line and the link come first, ahead of the existing text.
  EXPECT_EQ(text(), QStringLiteral(
                        "\r\n<LINK rel=\"stylesheet\" href=\"./style.css\" type=\"text/css\">\r\n<P>x</P>"));
  EXPECT_TRUE(errors.empty());
}

TEST_F(MarkupTest, ScriptsComeFromTheScriptsFolderAndFailuresSayWhy) {
  // The script chooser lists files from this Scripts folder under the test directory.
  const QString scripts = m_dir.path() + QStringLiteral("/Scripts/");
  QDir().mkpath(scripts);
  for (const char *name : {"hello.js", "gone.js"}) {
    QFile file(scripts + QLatin1String(name));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Both files get the same three-line script with CRLF breaks.
    file.write("<SCRIPT>\r\nalert(\"h\xC3\xA9\");\r\n</SCRIPT>");
  }
  // The user picks a file of the scripts chooser; before() runs just before OK.
  const auto pick = [&](const char *name, const std::function<void()> &before) {
    // The row is picked by its exact text. The returned object lives in its own block around run,
    // so it answers only the chooser opened there.
    return qvtest::answerModal<qv::frmNewFromTemplate>([name, before](qv::frmNewFromTemplate &chooser) {
      EXPECT_EQ(chooser.windowTitle(), QStringLiteral("Insert Script"));
      for (int i = 0; i < chooser.list()->count(); ++i)
        if (chooser.list()->item(i)->text() == QLatin1String(name)) chooser.list()->setCurrentRow(i);
      if (before) before();
      chooser.accept();
    });
  };

  // The selection covers the 'x' after two blanks, so the script replaces it and each of its lines
  // gets the two blanks.
  place(QStringLiteral("  x"), htmRange{0, 2, 0, 3});
  {
    const auto answer = pick("hello.js", {});
    run(QStringLiteral("Insert|Script..."));
  }
  // The file's lines take the indentation of the line it goes into.
  EXPECT_EQ(text(), QStringLiteral("  <SCRIPT>\r\n  alert(\"h\u00E9\");\r\n  </SCRIPT>"));

  place(QStringLiteral("x"), htmRange{0, 0, 0, 0});
  // One OK is queued for the message the failing insertion shows.
  prompts.plan(qv::PromptAnswer::Ok);
  {
    // The file is deleted after it was listed but before OK, so the read fails only when the
    // script is inserted.
    const auto answer = pick("gone.js", [&] { QFile::remove(scripts + QStringLiteral("gone.js")); });
    run(QStringLiteral("Insert|Script..."));
  }
  // The document is left untouched when the file is gone.
  EXPECT_EQ(text(), QStringLiteral("x"));
  ASSERT_EQ(prompts.requests().size(), 1u);
  EXPECT_EQ(prompts.texts().at(0), QStringLiteral("Can't insert this script.\r\n    Errornumber: 53\r\n"
                                                  "    Errordescription: File not found"));
  EXPECT_EQ(prompts.requests()[0].icon, qv::PromptIcon::Critical);
}

TEST_F(MarkupTest, StyleSheetProgramItemFollowsItsSettings) {
  // The test opens the menu before each check, so the item is brought up to date from the settings
  // each time.
  QMenu *format = frame->commands()->menu(QStringLiteral("Format"));
  QAction *item = markup->menus()->styleProgramItem();
  qvtest::openMenu(format);
  // With no program set, the item keeps its default caption and is disabled.
  EXPECT_EQ(item->text(), QStringLiteral("Ext. Style Sheets Wizard"));
  EXPECT_FALSE(item->isEnabled());
  qvtest::closeMenu(format);

  qvtest::RecordedProcesses processes;
  const QString program = m_dir.path() + QStringLiteral("/css studio/studio");
  // Starting this program is made to fail, which must bring up the 'can't find' message.
  processes.refuse(program);
  setting(QStringLiteral("StyleAss"), QStringLiteral("Name_0"), QStringLiteral("CSS Studio"));
  // The path has a blank and is stored in quotes. The quoted whole becomes the program, with no
  // arguments.
  setting(QStringLiteral("StyleAss"), QStringLiteral("Pfad_0"),
          QLatin1Char('"') + program + QLatin1Char('"'));
  qvtest::openMenu(format);
  EXPECT_EQ(item->text(), QStringLiteral("CSS Studio"));
  ASSERT_TRUE(item->isEnabled());
  prompts.plan(qv::PromptAnswer::Ok);
  qvtest::clickMenuItem(format, item);
  EXPECT_EQ(prompts.texts(), QStringList(QStringLiteral("Can't find this Program.")));
  EXPECT_EQ(prompts.requests()[0].icon, qv::PromptIcon::Critical);

  // A program that starts says nothing; its arguments are its own, each whole.
  setting(QStringLiteral("StyleAss"), QStringLiteral("Pfad_0"),
          QStringLiteral("/usr/bin/cssed --sheet \"my site.css\" ;rm"));
  qvtest::openMenu(format);
  qvtest::clickMenuItem(format, item);
  // Still one message: a start that works adds none.
  EXPECT_EQ(prompts.texts().size(), 1);

  // No path at all: nothing to start, and the user hears so.
  setting(QStringLiteral("StyleAss"), QStringLiteral("Pfad_0"), QString());
  // An empty path starts nothing and shows a second message, which is why only two starts are
  // recorded.
  prompts.plan(qv::PromptAnswer::Ok);
  qvtest::openMenu(format);
  qvtest::clickMenuItem(format, item);
  EXPECT_EQ(prompts.texts().size(), 2);

  ASSERT_EQ(processes.starts().size(), 2u);
  EXPECT_EQ(processes.starts()[0].program, program);
  EXPECT_TRUE(processes.starts()[0].arguments.isEmpty());
  EXPECT_EQ(processes.starts()[1].program, QStringLiteral("/usr/bin/cssed"));
  EXPECT_EQ(processes.starts()[1].arguments,
            (QStringList{QStringLiteral("--sheet"), QStringLiteral("my site.css"), QStringLiteral(";rm")}));
  // The program is started without waiting for it to end.
  EXPECT_FALSE(processes.starts()[1].waited);
}

// Shows the frame and puts the keyboard focus into the document's editor, so that keys go
// where the user's keys go.
void focusEditor(qv::frmMain &frame, frmDocument *doc) {
  frame.show();
  frame.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&frame));
  // Focus arrives through the event loop, hence the wait below.
  doc->editor()->SetFocus();
  ASSERT_TRUE(QTest::qWaitFor([&] { return doc->editor()->editorWidget()->hasFocus(); }));
}

// The shortcuts reach the commands from the editor, including keys the editor component
// has commands of its own for, and whether or not a menu was opened before.
TEST_F(MarkupTest, ShortcutsFromTheEditor) {
  focusEditor(*frame, doc);
  // Opening and closing a menu first shows the shortcuts still reach the commands afterwards.
  qvtest::openMenu(frame->commands()->menu(QStringLiteral("Format")));
  qvtest::closeMenu(frame->commands()->menu(QStringLiteral("Format")));
  // The focus must be back in the editor before any key is sent.
  ASSERT_TRUE(QTest::qWaitFor([&] { return doc->editor()->editorWidget()->hasFocus(); }));
  // Nothing is selected after 'x', so paired tags come out empty. The homepage and own-address
  // keys add the name 'Me'.
  const struct {
    QKeyCombination key;
    const char *inserted;
  } keys[] = {
      {Qt::CTRL | Qt::Key_B, "<B></B>"},
      {Qt::CTRL | Qt::Key_I, "<I></I>"},
      {Qt::CTRL | Qt::Key_T, "<U></U>"},
      {Qt::CTRL | Qt::Key_D, "<S></S>"},
      {Qt::CTRL | Qt::Key_L, "<DIV align=\"left\"></DIV>"},
      {Qt::CTRL | Qt::Key_Q, "<DIV align=\"center\"></DIV>"},
      {Qt::CTRL | Qt::Key_R, "<DIV align=\"right\"></DIV>"},
      {Qt::CTRL | Qt::Key_K, "<P align=\"justify\"></P>"},
      {Qt::CTRL | Qt::Key_E, "<UL></UL>"},
      {Qt::SHIFT | Qt::Key_F4, "<A href=\"http://me.example/\">Me</A>"},
      {Qt::CTRL | Qt::Key_F5, "<A href=\"mailto:\"></A>"},
      {Qt::SHIFT | Qt::Key_F5, "<A href=\"mailto:me\">Me</A>"},
      {Qt::CTRL | Qt::Key_F6, "<A name=\"\"></A>"},
      {Qt::SHIFT | Qt::Key_F6, "<A href=\"#\"></A>"},
      {Qt::CTRL | Qt::Key_F9, "<HR>"},
      {Qt::CTRL | Qt::Key_F11, "<!--  -->"},
      {Qt::CTRL | Qt::Key_W, "<LI></LI>"},
  };
  for (const auto &k : keys) {
    // A bare caret after 'x' each time, so the markup goes at the end.
    place(QStringLiteral("x"), htmRange{0, 1, 0, 1});
    QTest::keyClick(doc->editor()->editorWidget(), k.key.key(), k.key.keyboardModifiers());
    EXPECT_EQ(text(), QStringLiteral("x") + QString::fromUtf8(k.inserted)) << k.inserted;
  }
  EXPECT_TRUE(errors.empty());
}

TEST_F(MarkupTest, MenusAreDisabledWithoutADocumentAndItsKeysDoNothing) {
  // Both menus are checked twice. While a document is open every item is enabled; once all
  // documents are closed every item is disabled.
  QMenu *menus[] = {frame->commands()->menu(QStringLiteral("Format")),
                    frame->commands()->menu(QStringLiteral("Insert"))};
  // The style sheet program's item has its rule of its own.
  const auto items = [this](QMenu *menu) {
    QList<QAction *> all;
    // Recurses into submenus, so nested items such as the font sizes are checked as well as the
    // items that hold them.
    std::function<void(QMenu *)> collect = [&](QMenu *m) {
      for (QAction *a : m->actions()) {
        if (a->isSeparator() || a == markup->menus()->styleProgramItem()) continue;
        all << a;
        if (a->menu()) collect(a->menu());
      }
    };
    collect(menu);
    return all;
  };
  for (QMenu *menu : menus) {
    qvtest::openMenu(menu);
    for (QAction *a : items(menu)) EXPECT_TRUE(a->isEnabled()) << a->text().toStdString();
    qvtest::closeMenu(menu);
  }
  // Unmodified so that closing does not ask about saving.
  doc->setModified(false);
  frame->closeDocuments();
  // Closing finishes through the event loop, so the test waits until no window is left.
  ASSERT_TRUE(QTest::qWaitFor([&] { return frame->documentWindows().isEmpty(); }));
  for (QMenu *menu : menus) {
    qvtest::openMenu(menu);
    for (QAction *a : items(menu)) EXPECT_FALSE(a->isEnabled()) << a->text().toStdString();
    qvtest::closeMenu(menu);
  }
  // With the menu closed the shortcut still arrives, and finds nothing to act on.
  menuItem(QStringLiteral("Format|Bold"))->trigger();
  EXPECT_TRUE(errors.empty());
}

// The editor's own keys for a line break, a blank and no line break go through the same
// insertion as the menus.
TEST_F(MarkupTest, EditorKeyCommands) {
  // With NewLine 0, the break key only inserts <BR>, leaving the caret at column 2 + 4 = 6. With
  // 1, it also breaks the line and keeps the two-blank indent, so the caret ends at 1:2. &nbsp;
  // ends at 2 + 6 = 8, and <nobr> wraps 'sel', which stays selected at columns 8 to 11.
  const struct {
    int command;
    const char *newLine;
    bool lower;
    const char *line;
    htmRange caret;
  } steps[] = {
      {2000, "0", false, "  <BR>sel", {0, 6, 0, 6}},          {2000, "0", true, "  <br>sel", {0, 6, 0, 6}},
      {2000, "1", false, "  <BR>\r\n  sel", {1, 2, 1, 2}},    {2001, "0", false, "  &nbsp;sel", {0, 8, 0, 8}},
      {2002, "0", true, "  <nobr>sel</nobr>", {0, 8, 0, 11}},
  };
  for (const auto &s : steps) {
    // Written before each key, so every step runs with its own value.
    setting(QStringLiteral("Editor"), QStringLiteral("NewLine"), QLatin1String(s.newLine));
    frame->setLowerCaseTags(s.lower);
    // Command 2002 gets 'sel' selected so its markup wraps it; the others get a bare caret at
    // column 2.
    place(QStringLiteral("  sel"), s.command == 2002 ? htmRange{0, 2, 0, 5} : htmRange{0, 2, 0, 2});
    pressKeyOf(doc->editor(), s.command);
    EXPECT_EQ(text(), QString::fromUtf8(s.line)) << s.command << s.newLine;
    EXPECT_EQ(selection(), s.caret) << s.command << s.newLine;
  }
}

}  // namespace
