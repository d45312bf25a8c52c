#include "mainwindow/editmenu/doctransform.h"

#include <QCoreApplication>

#include "document/busypointer.h"
#include "document/frmdocument.h"
#include "document/htmtext.h"
#include "mainwindow/frame/statuspanels.h"

namespace qv {

namespace {
const QString kPanel = QStringLiteral("Browser");

// Whatever happens inside, the editor is shown again and the status text cleared.
class TransformScope {
 public:
  TransformScope(htmText &editor, StatusPanels *status, const QString &text)
      : m_editor(editor), m_status(status) {
    if (m_status) m_status->setPanelText(kPanel, text);
    // Lets the status text show before the work starts; no user input is taken meanwhile.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    m_editor.hide();
  }
  ~TransformScope() {
    m_editor.show();
    if (m_status) m_status->setPanelText(kPanel, QString());
  }
  TransformScope(const TransformScope &) = delete;
  TransformScope &operator=(const TransformScope &) = delete;

 private:
  htmText &m_editor;
  StatusPanels *m_status;
};
}  // namespace

void TransformWholeText(frmDocument &doc, StatusPanels *status, const QString &statusText,
                        const std::function<QString(const QString &)> &convert) {
  htmText &editor = *doc.editor();
  BusyPointer busy;
  {
    TransformScope scope(editor, status, statusText);
    htmRange kept = editor.GetSel(false);
    editor.setText(convert(editor.Text()));
    const int last = editor.LineCount() - 1;
    if (kept.EndLine > last) {
      kept.StartLine = last;
      kept.EndLine = last;
    }
    editor.SetSel(kept, true);
  }
  editor.SetFocus();
  doc.RefreshDisp();
}

}  // namespace qv
