#pragma once
#include <QObject>
#include <QString>

namespace qv {

class frmMain;

// Extras > "Check HTML": HTML Tidy's library over the active document, its messages listed in
// the output pane's "Check" page, and a double-clicked message taking the caret to its place.
class HtmlCheckCommand : public QObject {
  Q_OBJECT
 public:
  explicit HtmlCheckCommand(frmMain &frame);

  void check();

 private:
  void lineClicked(const QString &line);

  frmMain &m_frame;
};

}  // namespace qv
