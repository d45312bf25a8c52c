// The manual as the build made it: every help topic the program can ask for has a page that
// is there and is about its window, and the index answers for the tags F1 asks about.
#include <gtest/gtest.h>

#include <QHelpEngineCore>
#include <QHelpLink>
#include <QRegularExpression>

#include "core/helptopics.h"

namespace {

class HelpManualTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    s_engine = new QHelpEngineCore(QStringLiteral(QV_PROGRAM_DIR "help/quorvel.qhc"));
    // Read where it lies, as an installed program folder would be.
    s_engine->setReadOnly(true);
    ASSERT_TRUE(s_engine->setupData()) << s_engine->error().toStdString();
  }
  static void TearDownTestSuite() {
    delete s_engine;
    s_engine = nullptr;
  }
  // The visible text of a page, without its markup.
  static QString pageText(const QUrl &url) {
    // Tags out, blanks folded; the few entities the pages use in captions put back.
    QString text = QString::fromUtf8(s_engine->fileData(url));
    text.remove(QRegularExpression(QStringLiteral("<[^>]*>")));
    text.replace(QLatin1String("&quot;"), QLatin1String("\""))
        .replace(QLatin1String("&lt;"), QLatin1String("<"))
        .replace(QLatin1String("&gt;"), QLatin1String(">"))
        .replace(QLatin1String("&amp;"), QLatin1String("&"));
    return text.simplified();
  }
  static QHelpEngineCore *s_engine;
};

QHelpEngineCore *HelpManualTest::s_engine = nullptr;

TEST_F(HelpManualTest, EveryTopicTheProgramAsksForHasAPageAboutItsWindow) {
  ASSERT_FALSE(s_engine->registeredDocumentations().isEmpty());
  for (const qv::HelpTopicEntry &entry : qv::helpTopics()) {
    const QString id = qv::helpTopicId(entry.topic);
    const QList<QHelpLink> pages = s_engine->documentsForIdentifier(id);
    ASSERT_FALSE(pages.isEmpty()) << id.toStdString() << " has no page";
    const QUrl page = pages.first().url;
    const QString text = pageText(page);
    EXPECT_FALSE(text.trimmed().isEmpty())
        << id.toStdString() << ": " << page.toString().toStdString() << " is not in the manual";
    const bool named = std::any_of(entry.window.cbegin(), entry.window.cend(), [&](const QString &name) {
      return text.contains(name, Qt::CaseInsensitive);
    });
    EXPECT_TRUE(named) << id.toStdString() << ": " << page.toString().toStdString() << " does not mention "
                       << entry.window.join(QStringLiteral(" / ")).toStdString();
  }
}

TEST_F(HelpManualTest, TheIndexNamesTheTagsInUpperCase) {
  for (const char *tag : {"TABLE", "TR", "TD", "META", "BODY"}) {
    const QList<QHelpLink> pages = s_engine->documentsForKeyword(QLatin1String(tag));
    ASSERT_FALSE(pages.isEmpty()) << tag;
    EXPECT_FALSE(s_engine->fileData(pages.first().url).isEmpty()) << tag;
  }
}

}  // namespace
