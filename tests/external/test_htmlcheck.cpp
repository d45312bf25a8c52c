// HTML Tidy's library over a page: which messages come back, at which places, under which
// options, and how the output pane lists and reads them back.
#include <gtest/gtest.h>

#include "external/htmlcheck.h"

namespace {

using qv::CheckHtml;
using qv::CheckLevel;
using qv::CheckMessage;
using qv::CheckOptions;

// A stray end tag on line 5 and an image without alternative text on line 6, after a tab
// (warnings), and an unknown element on line 7 (an error, and the library drops it with two
// more warnings).
const QByteArray kFaulty =
    "<!DOCTYPE html>\n"
    "<html lang=\"en\">\n"
    "<head><meta charset=\"utf-8\"><title>Ümlaut</title></head>\n"
    "<body>\n"
    "<div>y</span></div>\n"
    "\t<img src=\"a.png\">\n"
    "<p>Grüße <blorp>x</blorp></p>\n"
    "</body>\n"
    "</html>\n";

const QByteArray kClean =
    "<!DOCTYPE html>\n"
    "<html lang=\"en\">\n"
    "<head><meta charset=\"utf-8\"><title>Clean</title></head>\n"
    "<body>\n"
    "<p>Grüße, <a href=\"b.html\">ein Link</a></p>\n"
    "<img src=\"a.png\" alt=\"A picture\">\n"
    "</body>\n"
    "</html>\n";

std::string listed(const QVector<CheckMessage> &messages) {
  QString text;
  for (const CheckMessage &m : messages) text += qv::CheckLine(m) + QLatin1Char('\n');
  return text.toStdString();
}

QVector<CheckMessage> ofLevel(const QVector<CheckMessage> &messages, CheckLevel level) {
  QVector<CheckMessage> result;
  for (const CheckMessage &m : messages)
    if (m.level == level) result.append(m);
  return result;
}

TEST(HtmlCheck, FindsErrorsAndWarningsAtTheirPlacesInTextOrder) {
  const QVector<CheckMessage> messages = CheckHtml(kFaulty, CheckOptions{});
  const QVector<CheckMessage> errors = ofLevel(messages, CheckLevel::Error);
  ASSERT_EQ(errors.size(), 1) << listed(messages);
  // The column counts characters, not the bytes of "Grüße ".
  EXPECT_EQ(errors[0].line, 7);
  EXPECT_EQ(errors[0].column, 10);
  EXPECT_TRUE(errors[0].text.contains(QStringLiteral("<blorp>"))) << errors[0].text.toStdString();

  const QVector<CheckMessage> warnings = ofLevel(messages, CheckLevel::Warning);
  ASSERT_EQ(warnings.size(), 4) << listed(messages);
  EXPECT_EQ(warnings[0].line, 5);
  EXPECT_EQ(warnings[0].column, 7);
  EXPECT_TRUE(warnings[0].text.contains(QStringLiteral("</span>")));
  // A tab is one column, as in the editor.
  EXPECT_EQ(warnings[1].line, 6);
  EXPECT_EQ(warnings[1].column, 2);
  EXPECT_TRUE(warnings[1].text.contains(QStringLiteral("alt")));

  EXPECT_TRUE(ofLevel(messages, CheckLevel::Accessibility).isEmpty());
  for (int i = 1; i < messages.size(); ++i)
    EXPECT_LE(messages[i - 1].line, messages[i].line);
}

TEST(HtmlCheck, OptionsChooseWhatIsReported) {
  CheckOptions noWarnings;
  noWarnings.warnings = false;
  const QVector<CheckMessage> errorsOnly = CheckHtml(kFaulty, noWarnings);
  ASSERT_EQ(errorsOnly.size(), 1) << listed(errorsOnly);
  EXPECT_EQ(errorsOnly[0].level, CheckLevel::Error);

  CheckOptions accessible;
  accessible.accessibility = true;
  const QVector<CheckMessage> notes = ofLevel(CheckHtml("<!DOCTYPE html>\n<html lang=\"en\"><head>"
                                                        "<title>t</title></head><body>\n"
                                                        "<img src=\"a.png\">\n</body></html>\n",
                                                        accessible),
                                              CheckLevel::Accessibility);
  const auto missingAlt = std::find_if(notes.begin(), notes.end(), [](const CheckMessage &m) {
    return m.line == 3 && m.text.contains(QStringLiteral("'alt'"));
  });
  EXPECT_NE(missingAlt, notes.end());
}

TEST(HtmlCheck, CleanPageHasNothingToSayAndNoTextIsTouched) {
  QByteArray text = kClean;
  // A view that does not end the text with a zero: the library must stop at its end.
  text.append("<p>never read");
  const QByteArray before = text;
  EXPECT_TRUE(CheckHtml(QByteArrayView(text).first(kClean.size()), CheckOptions{}).isEmpty());
  EXPECT_EQ(text, before);
  // An empty page is a page without content, not a broken one.
  for (const CheckMessage &m : CheckHtml(QByteArrayView(), CheckOptions{})) EXPECT_NE(m.level, CheckLevel::Error);
}

TEST(HtmlCheck, ListedLinesReadBackToTheirPlace) {
  const CheckMessage message{12, 34, CheckLevel::Warning, QStringLiteral("missing </b>, line 3, column 4")};
  const QString line = qv::CheckLine(message);
  EXPECT_EQ(line, QStringLiteral("line 12, column 34: Warning: missing </b>, line 3, column 4"));
  const auto place = qv::CheckLinePlace(line);
  ASSERT_TRUE(place);
  EXPECT_EQ(place->line, 12);
  EXPECT_EQ(place->column, 34);
  for (const char *other : {"", "Check HTML: 1 error", " line 1, column 2: x", "line x, column 2: y"})
    EXPECT_FALSE(qv::CheckLinePlace(QLatin1String(other))) << other;
}

TEST(HtmlCheck, SummaryCountsEachLevel) {
  const CheckMessage error{1, 1, CheckLevel::Error, QStringLiteral("e")};
  const CheckMessage warning{1, 1, CheckLevel::Warning, QStringLiteral("w")};
  const CheckMessage note{1, 1, CheckLevel::Accessibility, QStringLiteral("a")};
  const struct {
    QVector<CheckMessage> messages;
    const char *summary;
  } cases[] = {
      {{}, "Check HTML: no problems found."},
      {{error, warning, warning}, "Check HTML: 1 error, 2 warnings."},
      {{warning}, "Check HTML: 0 errors, 1 warning."},
      {{error, error, note}, "Check HTML: 2 errors, 0 warnings, 1 accessibility note."},
  };
  for (const auto &c : cases) EXPECT_EQ(qv::CheckSummary(c.messages), QLatin1String(c.summary));
}

}  // namespace
