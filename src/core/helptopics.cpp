/*
 * Pairs each help topic number with the names of the window its page covers, builds the manual's
 * "topic.N" keyword, and keeps one program-wide opener that ShowHelpTopic forwards requests to.
 * Until an opener is installed, a request does nothing. setHelpOpener swaps the opener and hands
 * back the one it replaced, so a test can restore it afterwards.
 */
#include "core/helptopics.h"

namespace qv {

const QVector<HelpTopicEntry> &helpTopics() {
  // Built once on first call; the returned reference stays valid for the rest of the run.
  static const QVector<HelpTopicEntry> topics = {
      {topicProgramOptions, {QStringLiteral("Options"), QStringLiteral("Program Options")}},
      {topicUserTools, {QStringLiteral("Tools"), QStringLiteral("User Tools")}},
      {topicHelpFiles, {QStringLiteral("Helpfiles"), QStringLiteral("Help Files")}},
      {topicHelpWindow, {QStringLiteral("Quorvel Help"), QStringLiteral("Help Window")}},
      {topicHtmlWizard, {QStringLiteral("HTML Wizard")}},
      {topicOpenUrl, {QStringLiteral("Open URL")}},
      {topicDocumentBody, {QStringLiteral("Document Body"), QStringLiteral("BODY")}},
      {topicExternalLink, {QStringLiteral("Insert external Link"), QStringLiteral("External Link")}},
      {topicTableWizard, {QStringLiteral("Tebale Wizard"), QStringLiteral("Table Wizard")}},
      {topicTargets, {QStringLiteral("All Targets"), QStringLiteral("Targets")}},
      {topicMetaTags, {QStringLiteral("Metatags"), QStringLiteral("Meta Tags")}},
      {topicFindInFiles, {QStringLiteral("Find in Files")}},
      {topicWindows, {QStringLiteral("Windows")}},
      {topicProjectOptions, {QStringLiteral("Projectoptions"), QStringLiteral("Project Options")}},
  };
  return topics;
}

// For example, topicProgramOptions (21) gives "topic.21".
QString helpTopicId(int topic) { return QStringLiteral("topic.%1").arg(topic); }

namespace {
// Not owned here; whoever installs the opener must keep it alive while it stays installed.
HelpOpener *g_opener = nullptr;
}

HelpOpener *helpOpener() { return g_opener; }

void ShowHelpTopic(int topic) {
  if (g_opener) g_opener->showHelpTopic(topic);
}

HelpOpener *setHelpOpener(HelpOpener *opener) {
  HelpOpener *old = g_opener;
  g_opener = opener;
  return old;
}

}  // namespace qv
