#pragma once
#include <QObject>
#include <QString>

namespace qv {

class DocLifecycle;

// File > "URL..." (a web page's source in a new document, saved at once when asked) and
// Extras > "Look for Updates" (the program's update information against its own version).
class InternetCommands : public QObject {
  Q_OBJECT
 public:
  explicit InternetCommands(DocLifecycle &lifecycle);

  void openUrl();
  void lookForUpdates();

  // The update information's address: the one this build was made with, or, where that is
  // empty, QUORVEL_UPDATE_ADDRESS from the environment (a test server's address).
  static QString updateAddress();

 private:
  DocLifecycle &m_life;
};

}  // namespace qv
