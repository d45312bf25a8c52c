#pragma once
#include <QObject>

namespace qv {

class DocLifecycle;

// The document commands of the File menu (New, Open, Reload, Close, Save, Print, Properties and
// their neighbours), registered with their keys and the rules that enable them when the menu
// opens. "URL..." stays disabled until the program can open addresses.
class FileMenuCommands : public QObject {
  Q_OBJECT
 public:
  explicit FileMenuCommands(DocLifecycle &lifecycle);

 private:
  DocLifecycle &m_life;
};

}  // namespace qv
