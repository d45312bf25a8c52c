/*
 * Tests how editor settings are loaded from and saved to the Editor section of the ini file named
 * by iniFile(). LoadEditSettings fills an htmText from the file and uses defaults for missing
 * keys. SaveEditSettings writes every property key, then every colour and style key, in the order
 * of kEditorPropertyKeys and kEditorItemKeys. The tests write raw key texts with WriteINI, read
 * them back with GetINIString, and compare editors through EditorPropsDialog::snapshot, the lexers
 * they carry and the reports sent to the error handler. The last test covers the converters for
 * key texts on their own.
 */
#include <Qsci/qscilexer.h>
#include <Qsci/qscilexercpp.h>
#include <Qsci/qscilexerhtml.h>
#include <Qsci/qscilexersql.h>

#include <algorithm>

#include <QFile>
#include <QLocale>
#include <QSet>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTest>

#include "core/errorreport.h"
#include "core/ini.h"
#include "document/editorfixture.h"
#include "document/editorkeys.h"
#include "document/editorprobe.h"
#include "document/editorpropsdialog.h"
#include "document/editsettings.h"
#include "document/htmtext.h"
#include "document/lexerbasic.h"

using qv::htmText;

namespace {

class EditSettingsTest : public qvtest::EditorTest {
 protected:
  void write(const char *key, const QString &value) {
    ASSERT_TRUE(qv::WriteINI(iniFile(), QStringLiteral("Editor"), QLatin1String(key), value));
  }
  QString read(const char *key) {
    return qv::GetINIString(iniFile(), QStringLiteral("Editor"), QLatin1String(key),
                            QStringLiteral("<none>"));
  }
  // Keys of section Editor in the order they stand in the file.
  QStringList keysInFile() {
    QFile file(iniFile());
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    QStringList keys;
    // Reads the file by hand instead of through the ini reader, so the test sees the keys in the
    // order they were written. A [section] line switches inEditor, and only lines with = inside
    // Editor count, each taken by the text before its first =.
    bool inEditor = false;
    for (const QByteArray &raw : file.readAll().split('\n')) {
      // trimmed() also drops the CR of a CR LF line end, so [Editor] matches whichever line end
      // the file uses.
      const QString line = QString::fromUtf8(raw).trimmed();
      if (line.startsWith(QLatin1Char('[')))
        inEditor = line == QStringLiteral("[Editor]");
      else if (inEditor && line.contains(QLatin1Char('=')))
        keys << line.section(QLatin1Char('='), 0, 0);
    }
    return keys;
  }
};

TEST_F(EditSettingsTest, FreshSettingsGiveTheDefaults) {
  auto ed = makeEditor();
  // The editor is first moved off the defaults, so each value checked below can only come from
  // LoadEditSettings. With false as its second argument the load opens no dialog, unlike the true
  // used further down.
  ed->setTabSize(8);
  ed->setExpandTabs(false);
  ed->setColorSyntax(false);
  qv::LoadEditSettings(*ed, false);
  EXPECT_EQ(ed->Font().family(), QStringLiteral("Courier New"));
  EXPECT_DOUBLE_EQ(ed->Font().pointSizeF(), 10.0);
  EXPECT_EQ(ed->TabSize(), 2);
  EXPECT_TRUE(ed->ExpandTabs());
  EXPECT_EQ(ed->AutoIndentMode(), 2);
  EXPECT_TRUE(ed->LineNumbering());
  EXPECT_EQ(ed->LineNumberStart(), 1);
  EXPECT_EQ(ed->UndoLimit(), -1);
  EXPECT_TRUE(ed->ColorSyntax());
}

TEST_F(EditSettingsTest, SaveWritesEveryKeyInItsOrder) {
  auto ed = makeEditor();
  qv::LoadEditSettings(*ed, false);
  qv::SaveEditSettings(*ed);
  QStringList expected;
  // The expected order is the two key tables back to back: all property keys, then all colour and
  // style keys.
  for (const auto &key : qv::kEditorPropertyKeys) expected << QLatin1String(key.key);
  for (const auto &key : qv::kEditorItemKeys) expected << QLatin1String(key.key);
  EXPECT_EQ(keysInFile(), expected);
  // Unchanged defaults come back as the text they were read from.
  for (const auto &key : qv::kEditorPropertyKeys) EXPECT_EQ(read(key.key), QLatin1String(key.defaultValue));
}

TEST_F(EditSettingsTest, EverySavedValueReadsBackTheSame) {
  auto first = makeEditor();
  first->setTabSize(5);
  first->setAutoIndentMode(1);
  first->setLineNumberStyle(16);
  first->setSmoothScrolling(true);
  first->setUndoLimit(300);
  first->SetColor(qv::clrTextBk, 0x123456);
  // -1 as a colour and a combination of two style flags must both survive the round trip.
  first->SetColor(qv::clrCommentBk, -1);
  first->SetFontStyle(qv::styString, qv::fontBold | qv::fontUnderline);
  QFont font = first->Font();
  // A fractional size checks that the decimal text written for the font reads back exactly.
  font.setPointSizeF(11.5);
  first->setFont(font);
  qv::SaveEditSettings(*first);

  auto second = makeEditor();
  qv::LoadEditSettings(*second, false);
  // The snapshot covers the values the properties dialog edits. Line number style and smooth
  // scrolling are also checked separately.
  EXPECT_EQ(qv::EditorPropsDialog::snapshot(*second), qv::EditorPropsDialog::snapshot(*first));
  EXPECT_EQ(second->LineNumberStyle(), 16);
  EXPECT_TRUE(second->SmoothScrolling());
}

TEST_F(EditSettingsTest, EachColourAndStyleKeyHasAnItemOfItsOwn) {
  // Distinct values in every key must land in distinct items, covering all of them.
  int value = 100;
  // Each item key gets its own number, counting up from 100. If two keys fed the same item, or one
  // item were never read, the set below would hold fewer distinct values or miss an end of the
  // range.
  for (const auto &key : qv::kEditorItemKeys) write(key.key, QString::number(value++));
  auto ed = makeEditor();
  qv::LoadEditSettings(*ed, false);
  QSet<long> seen;
  // Colours and font styles go into one set; no two of them can be equal, because every key got a
  // different value.
  for (int item = 0; item < qv::clrItemCount; ++item) seen.insert(ed->GetColor(item));
  for (int item = 0; item < qv::styItemCount; ++item) seen.insert(ed->GetFontStyle(item));
  EXPECT_EQ(seen.size(), qv::clrItemCount + qv::styItemCount);
  EXPECT_EQ(*std::min_element(seen.begin(), seen.end()), 100);
  // With N item keys the values run from 100 to 99 + N, and value - 1 is the last one written.
  EXPECT_EQ(*std::max_element(seen.begin(), seen.end()), value - 1);
}

TEST_F(EditSettingsTest, ColourAndStyleItemsReachTheLexerStyles) {
  write("ColForeKeyw", QStringLiteral("16711680"));  // 00FF0000: pure blue
  write("FntStyleComment", QStringLiteral("3"));     // bold italic
  // An empty text for a colour is skipped on load, as the check against textBack below shows.
  write("ColBackText", QString());
  struct Case {
    QString language;
    int keyword;
    int comment;
  } cases[] = {{"HTML", QsciLexerHTML::JavaScriptKeyword, QsciLexerHTML::HTMLComment},
               {"Java", QsciLexerCPP::Keyword, QsciLexerCPP::CommentLine},
               {"Basic", qv::LexerBasic::Keyword, qv::LexerBasic::Comment},
               {"SQL", QsciLexerSQL::Keyword, QsciLexerSQL::Comment}};
  for (const Case &c : cases) {
    auto ed = makeEditor();
    // Read before the load, so the comparison afterwards shows the empty key changed nothing.
    const long textBack = ed->GetColor(qv::clrTextBk);
    ed->setLanguage(c.language);
    qv::LoadEditSettings(*ed, false);
    const QsciLexer *lexer = qvtest::EditorProbe::lexer(*ed);
    ASSERT_NE(lexer, nullptr);
    EXPECT_EQ(lexer->color(c.keyword), QColor(0, 0, 255)) << qPrintable(c.language);
    EXPECT_TRUE(lexer->font(c.comment).bold()) << qPrintable(c.language);
    EXPECT_TRUE(lexer->font(c.comment).italic()) << qPrintable(c.language);
    EXPECT_EQ(ed->GetColor(qv::clrTextBk), textBack);  // empty: left as it was
    // The colours outlive a change of language.
    ed->setLanguage(QStringLiteral("Pascal"));
    // The lexer is fetched again after the switch to Pascal and back, and it must still carry the
    // loaded keyword colour.
    ed->setLanguage(c.language);
    lexer = qvtest::EditorProbe::lexer(*ed);
    ASSERT_NE(lexer, nullptr);
    EXPECT_EQ(lexer->color(c.keyword), QColor(0, 0, 255)) << qPrintable(c.language);
  }
}

TEST_F(EditSettingsTest, ChangedTabWidthReachesOnlyLaterEditors) {
  auto open = makeEditor();
  qv::LoadEditSettings(*open, false);
  auto changed = makeEditor();
  // Saves the settings whenever this editor reports a property change, so accepting the dialog
  // writes the file.
  QObject::connect(changed.get(), &htmText::PropsChange, changed.get(),
                   [&] { qv::SaveEditSettings(*changed); });

  qv::LoadEditSettings(*changed, true);  // View > Editoroptions...
  qv::EditorPropsDialog *dialog = nullptr;
  // The dialog may appear only after LoadEditSettings returns, so the test waits for it. The
  // assignment inside the lambda keeps the dialog that was found.
  ASSERT_TRUE(QTest::qWaitFor([&] { return (dialog = changed->findChild<qv::EditorPropsDialog *>()); }));
  dialog->findChild<QSpinBox *>(QStringLiteral("spnTabWidth"))->setValue(6);
  dialog->accept();
  EXPECT_EQ(read("TabWidth"), QStringLiteral("6"));

  auto later = makeEditor();
  qv::LoadEditSettings(*later, false);
  EXPECT_EQ(later->TabSize(), 6);
  // The editor loaded before the save keeps width 2; only editors loaded after the save see 6.
  EXPECT_EQ(open->TabSize(), 2);
}

TEST_F(EditSettingsTest, ValuesThatDoNotConvertGoToTheErrorReporter) {
  write("TabWidth", QStringLiteral("x"));
  write("LineNumb", QStringLiteral("7"));  // any number but 0 is on
  write("ColForeText", QStringLiteral("blue"));
  QList<qv::ErrorInfo> reports;
  // Collects each report and answers Continue so the loader goes on. The previous handler is put
  // back straight after the load.
  auto previous = qv::setErrorHandler([&](const qv::ErrorInfo &info) {
    reports << info;
    return qv::ErrAnswer::Continue;
  });
  auto ed = makeEditor();
  ed->setTabSize(4);
  ed->setLineNumbering(false);
  qv::LoadEditSettings(*ed, false);
  qv::setErrorHandler(previous);

  // Exactly two reports, from TabWidth and ColForeText; the LineNumb text 7 converts without one.
  ASSERT_EQ(reports.size(), 2);
  for (const qv::ErrorInfo &info : reports) {
    EXPECT_EQ(info.module, QStringLiteral("mCodeMax"));
    EXPECT_EQ(info.procedure, QStringLiteral("LoadEditSettings"));
  }
  EXPECT_EQ(ed->TabSize(), 4);       // the bad step was skipped
  EXPECT_TRUE(ed->LineNumbering());  // and the next ones still ran
  // After the bad colour text, the window colour is still 0xffffff.
  EXPECT_EQ(ed->GetColor(qv::clrWindow), 0xffffff);
}

TEST(EditorKeyTexts, NumbersAndFlags) {
  // Both -1 and 1 read as true and 0 as false. Any other text throws QvError rather than falling
  // back to a default.
  EXPECT_TRUE(qv::editorBool(QStringLiteral("-1")));
  EXPECT_TRUE(qv::editorBool(QStringLiteral("1")));
  EXPECT_FALSE(qv::editorBool(QStringLiteral("0")));
  EXPECT_THROW(qv::editorBool(QStringLiteral("yes")), qv::QvError);
  EXPECT_EQ(qv::editorLong(QStringLiteral("4294967295")), -1);  // written by a 32-bit unsigned reader
  EXPECT_EQ(qv::editorLong(QStringLiteral("16711680")), 16711680);
  // A number beyond the int range throws instead of being cut down.
  EXPECT_THROW(qv::editorInt(QStringLiteral("99999999999")), qv::QvError);
  EXPECT_DOUBLE_EQ(qv::editorDecimal(qv::editorDecimalText(10.5)), 10.5);

  // The font size is written with the user's decimal sign and read back either way.
  const QLocale previous;
  QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
  EXPECT_EQ(qv::editorDecimalText(10.5), QStringLiteral("10,5"));
  EXPECT_DOUBLE_EQ(qv::editorDecimal(QStringLiteral("10,5")), 10.5);
  // A text without a decimal sign reads the same in any locale.
  EXPECT_DOUBLE_EQ(qv::editorDecimal(QStringLiteral("12")), 12.0);
  QLocale::setDefault(previous);
}

}  // namespace
