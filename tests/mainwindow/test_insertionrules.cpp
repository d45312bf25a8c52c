/*
 * Checks the text rules behind insertion: indenting CRLF breaks, lowering the case of markup,
 * finding where inserted text ends, splitting a tag-list entry at four blanks, choosing an entry
 * by a typed letter, sorting entries, and finding list files regardless of letter case. Most tests
 * are tables of input and expected output, with the input printed on failure. TagListFile is
 * tested by pointing the global AppPaths at a temporary folder and putting the old paths back
 * afterwards. The last test reads the lists in data/config and holds every entry to the same
 * splitting rules used when pasting.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>

#include "core/apppaths.h"
#include "core/helpers.h"
#include "html/insertionrules.h"

namespace {

using qv::TextSpot;

// Two blanks follow each CRLF, even a trailing one, and count reports how many there were. A bare
// LF or CR is neither indented nor counted, and an indent of 0 still counts its breaks.
TEST(IndentLineBreaks, EveryCrLfGainsTheIndentAndIsCounted) {
  // Starts at -1 so a call that never writes the count cannot pass.
  int count = -1;
  EXPECT_EQ(qv::IndentLineBreaks(QStringLiteral("<UL>\r\n<LI>\r\n"), 2, &count),
            QStringLiteral("<UL>\r\n  <LI>\r\n  "));
  EXPECT_EQ(count, 2);
  // Other line-break forms are left as they are.
  EXPECT_EQ(qv::IndentLineBreaks(QStringLiteral("a\nb\rc"), 3, &count), QStringLiteral("a\nb\rc"));
  EXPECT_EQ(count, 0);
  EXPECT_EQ(qv::IndentLineBreaks(QStringLiteral("a\r\n\r\nb"), 0, &count), QStringLiteral("a\r\n\r\nb"));
  EXPECT_EQ(count, 2);
}

TEST(LowerCaseMarkup, ElementNameAndClosingTextOnly) {
  const struct {
    const char *open, *close, *wantOpen, *wantClose;
  } cases[] = {
      {"<B>", "</B>", "<b>", "</b>"},
      {"<FONT color=\"#FF0000\">", "</FONT>", "<font color=\"#FF0000\">", "</font>"},
      // Only the name, however many attributes follow.
      {"<A HREF=\"X\" NAME=\"Y\">", "</A>", "<a HREF=\"X\" NAME=\"Y\">", "</a>"},
      // The closing text is lowered whole, quoted parts included.
      {"<A href=\"", "\">TEXT</A>", "<a href=\"", "\">text</a>"},
      // Not markup: neither text changes.
      {"onClick=\"", "\" ID=\"X\"", "onClick=\"", "\" ID=\"X\""},
      {"&NBSP;", "", "&NBSP;", ""},
      // Without a blank the whole opening text is the name.
      {"<TABLE>\r\n<TR>", "</TR>\r\n</TABLE>", "<table>\r\n<tr>", "</tr>\r\n</table>"},
      // The user's script between the tags keeps its case, with or without a blank in it.
      {"<SCRIPT>\r\n<!--\r\ndocument.getElementById('X').focus();", "\r\n//-->\r\n</SCRIPT>",
       "<script>\r\n<!--\r\ndocument.getElementById('X').focus();", "\r\n//-->\r\n</script>"},
      {"<SCRIPT>\r\n<!--\r\nvar A=document.getElementById('X');", "</SCRIPT>",
       "<script>\r\n<!--\r\nvar A=document.getElementById('X');", "</script>"},
      {"<TD>&NBSP;</TD>", "", "<td>&NBSP;</td>", ""},
  };
  // open and close are changed in place, so fresh copies are made for each row.
  for (const auto &c : cases) {
    QString open = QString::fromUtf8(c.open);
    QString close = QString::fromUtf8(c.close);
    qv::LowerCaseMarkup(open, close);
    EXPECT_EQ(open, QString::fromUtf8(c.wantOpen)) << c.open;
    EXPECT_EQ(close, QString::fromUtf8(c.wantClose)) << c.open;
  }
}

TEST(EndOfInsertedText, CountsEveryLineEndTheEditorKnows) {
  const struct {
    const char *text;
    TextSpot start, end;
  } cases[] = {
      {"", {3, 5}, {3, 5}},           {"<B>", {3, 5}, {3, 8}},
      {"<UL>\r\n  ", {0, 2}, {1, 2}}, {"ab\r\ncd\nef\rg", {1, 4}, {4, 1}},
      {"x\r\n", {2, 7}, {3, 0}},
  };
  for (const auto &c : cases) {
    const TextSpot end = qv::EndOfInsertedText(QString::fromUtf8(c.text), c.start);
    EXPECT_EQ(end.line, c.end.line) << c.text;
    EXPECT_EQ(end.column, c.end.column) << c.text;
  }
}

// Only a run of at least four blanks makes a pair, and the "<A href" row shows that a longer run
// splits the same way. Without such a run, pair is false and the whole entry is the open text.
TEST(SplitTagEntry, PairsAtTheFirstRunOfFourBlanks) {
  const struct {
    const char *entry;
    bool pair;
    const char *open, *close;
  } cases[] = {
      {"<TD>    </TD>", true, "<TD>", "</TD>"},
      {"<BR>", false, "<BR>", ""},
      {"<A href=\"\">      </A>", true, "<A href=\"\">", "</A>"},
      // Three blanks are no separator; the entry is used as it stands.
      {"<P>   </P>", false, "<P>   </P>", ""},
      // The first run splits; later runs stay inside the closing text, which is only
      // stripped at its ends.
      {"<X>    a    b  ", true, "<X>", "a    b"},
      {"", false, "", ""},
      // A tab is not a blank.
      {"<Q>\t    \t</Q>", true, "<Q>\t", "\t</Q>"},
  };
  for (const auto &c : cases) {
    const qv::TagEntry entry = qv::SplitTagEntry(QString::fromUtf8(c.entry));
    EXPECT_EQ(entry.pair, c.pair) << c.entry;
    EXPECT_EQ(entry.open, QString::fromUtf8(c.open)) << c.entry;
    EXPECT_EQ(entry.close, QString::fromUtf8(c.close)) << c.entry;
  }
}

// Markup wins over plain text: 't' gives index 2, "<table>", not "tail" at 0, and the case of the
// letter does not matter. No match gives -1, and plain text is taken when it is all there is.
TEST(FindTagByTyping, PrefersMarkupThenPlainTextIgnoringCase) {
  const QStringList entries{QStringLiteral("tail"), QStringLiteral("<B>"), QStringLiteral("<table>"),
                            QStringLiteral("<TD>    </TD>"), QStringLiteral("&euro;")};
  EXPECT_EQ(qv::FindTagByTyping(entries, QLatin1Char('t')), 2);
  EXPECT_EQ(qv::FindTagByTyping(entries, QLatin1Char('T')), 2);
  EXPECT_EQ(qv::FindTagByTyping(entries, QLatin1Char('&')), 4);
  EXPECT_EQ(qv::FindTagByTyping(entries, QLatin1Char('x')), -1);
  EXPECT_EQ(qv::FindTagByTyping(QStringList{QStringLiteral("tail")}, QLatin1Char('t')), 0);
}

// "<B>" and "<b>" differ only in case and keep their input order in the result.
TEST(SortTagEntries, AlphabeticalWithoutRegardToCase) {
  EXPECT_EQ(qv::SortTagEntries({QStringLiteral("<td>"), QStringLiteral("<B>"), QStringLiteral("<TABLE>"),
                                QStringLiteral("<b>")}),
            (QStringList{QStringLiteral("<B>"), QStringLiteral("<b>"), QStringLiteral("<TABLE>"),
                         QStringLiteral("<td>")}));
}

TEST(TagListFile, FoundWithoutRegardToLetterCase) {
  QTemporaryDir dir;
  // The previous paths are kept so that the global setting can be restored for later tests.
  const qv::AppPaths previous = qv::appPaths();
  qv::AppPaths paths = previous;
  paths.programDir = dir.path() + QLatin1Char('/');
  qv::setAppPaths(paths);
  QDir(dir.path()).mkpath(QStringLiteral("config"));
  QFile file(dir.path() + QStringLiteral("/config/TAGS.TXT"));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.close();
  // Tags.txt finds the file written as TAGS.TXT. A name with no file at all comes back as the
  // plain path under config.
  EXPECT_EQ(qv::TagListFile(QStringLiteral("Tags.txt")), dir.path() + QStringLiteral("/config/TAGS.TXT"));
  EXPECT_EQ(qv::TagListFile(QStringLiteral("braces.txt")), dir.path() + QStringLiteral("/config/braces.txt"));
  qv::setAppPaths(previous);
}

// The lists we ship: every entry is something the engine can insert whole.
TEST(ShippedTagLists, EveryEntryIsWellFormed) {
  // Each shipped list must be found, hold more than ten entries, hold no duplicates, and split
  // into a non-empty open text (and a non-empty close text for a pair).
  for (const char *name : {"Tags.txt", "braces.txt"}) {
    const QString path = QStringLiteral(QV_SOURCE_DIR "data/config/") + QLatin1String(name);
    bool found = false;
    const QStringList entries = qv::ReadComboLines(path, &found);
    ASSERT_TRUE(found) << name;
    EXPECT_GT(entries.size(), 10) << name;
    // A set drops repeated entries, so a smaller set than list means a duplicate.
    EXPECT_EQ(QSet<QString>(entries.begin(), entries.end()).size(), entries.size()) << name << ": duplicates";
    for (const QString &text : entries) {
      const qv::TagEntry entry = qv::SplitTagEntry(text);
      EXPECT_FALSE(entry.open.isEmpty()) << name << ": " << text.toStdString();
      if (entry.pair) {
        EXPECT_FALSE(entry.close.isEmpty()) << name << ": " << text.toStdString();
      }
      // A tab is not a blank to SplitTagEntry, so a tab would stay inside the open or close text.
      EXPECT_FALSE(text.contains(QLatin1Char('\t'))) << name << ": " << text.toStdString();
    }
  }
  // Every element is offered; a pair names its own closing tag.
  const QStringList tags = qv::ReadComboLines(QStringLiteral(QV_SOURCE_DIR "data/config/Tags.txt"));
  for (const char *expected :
       {"<TD>    </TD>", "<BR>", "<ARTICLE>    </ARTICLE>", "<WBR>", "<FRAMESET>    </FRAMESET>"})
    EXPECT_TRUE(tags.contains(QLatin1String(expected))) << expected;
  for (const QString &text : tags) {
    const qv::TagEntry entry = qv::SplitTagEntry(text);
    // Only pairs that open with a tag are checked; entries starting with "<!" are skipped.
    if (!entry.pair || !entry.open.startsWith(QLatin1Char('<')) ||
        entry.open.startsWith(QStringLiteral("<!")))
      continue;
    // The name runs from after '<' to the first blank or '>'; "<A href=\"\">" gives "A", so its
    // close must be "</A>".
    const QString name = entry.open.mid(1).section(QRegularExpression(QStringLiteral("[ >]")), 0, 0);
    EXPECT_EQ(entry.close, QStringLiteral("</") + name + QLatin1Char('>')) << text.toStdString();
  }
}

}  // namespace
