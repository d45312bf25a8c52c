#pragma once
#include <QString>
#include <QStringList>
#include <QVector>

namespace qv {

// The pages of the manual that windows open by number: their "&Help" buttons, F1 in a dialog,
// and Help on Help. Each number is the keyword "topic.N" of the manual's index. Every caller
// names its number from here, so the test that looks each one up in the built manual sees
// every number the program can ask for.
enum HelpTopic : int {
  topicProgramOptions = 21,
  topicUserTools = 23,
  topicHelpFiles = 24,
  topicHelpWindow = 25,
  topicHtmlWizard = 56,
  topicOpenUrl = 57,
  topicDocumentBody = 58,
  topicExternalLink = 59,
  topicTableWizard = 60,
  topicTargets = 61,
  topicMetaTags = 63,
  topicFindInFiles = 65,
  topicWindows = 69,
  topicProjectOptions = 71,
};

struct HelpTopicEntry {
  HelpTopic topic;
  // The window the page is about: its caption as the window shows it first, then the plain
  // names a reader knows it by; the page names it by one of them.
  QStringList window;
};

const QVector<HelpTopicEntry> &helpTopics();

// The manual's identifier of a topic: "topic.N".
QString helpTopicId(int topic);

// Opens the manual at a topic for the window that asks. The frame installs the real one at
// start-up, so dialogs reach the help window without knowing the frame; tests install one that
// records the topics asked for. Without one nothing opens.
class HelpOpener {
 public:
  virtual ~HelpOpener() = default;
  // 0: the contents page.
  virtual void showHelpTopic(int topic) = 0;
};

HelpOpener *helpOpener();
// Asks the installed opener for the topic; 0 stands for the manual's contents.
void ShowHelpTopic(int topic);
// Installs an opener the caller keeps alive (nullptr: none) and returns the one it replaces.
HelpOpener *setHelpOpener(HelpOpener *opener);

}  // namespace qv
