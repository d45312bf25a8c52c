/*
 * Registers Extras > Check HTML and handles its output. check runs the library over the active
 * editor's text, writes one line per message into the Check page, and puts a summary in the status
 * bar. lineClicked parses a double-clicked message back into a line and column and places the
 * caret there.
 */
#include "mainwindow/console/htmlcheckcommand.h"

#include <QKeySequence>

#include "core/errorreport.h"
#include "core/settingkeys.h"
#include "document/busypointer.h"
#include "document/docrules.h"
#include "document/frmdocument.h"
#include "document/htmtext.h"
#include "external/htmlcheck.h"
#include "mainwindow/commands/commandregistry.h"
#include "mainwindow/frame/frmmain.h"
#include "mainwindow/frame/outputpane.h"

namespace qv {

HtmlCheckCommand::HtmlCheckCommand(frmMain &frame) : QObject(&frame), m_frame(frame) {
  setObjectName(QStringLiteral("htmlCheckCommand"));
  m_frame.output().setLineHandler(OutputPage::Check, [this](const QString &line) { lineClicked(line); });
  // Shift+F9 runs the command, and it is enabled only while a document is active. check() still
  // returns quietly if that document has no editor.
  m_frame.commands()
      ->add(QStringLiteral("extras.checkHtml"), QStringLiteral("Check HTML"), [this] { check(); })
      .keys({QKeySequence(Qt::SHIFT | Qt::Key_F9)})
      .enabledWhen([this] { return m_frame.activeForm() != nullptr; })
      .procedure(QStringLiteral("mnuExtrasCheckHtml_Click"));
}

void HtmlCheckCommand::check() {
  frmDocument *doc = m_frame.activeForm();
  if (!doc || !doc->editor()) return;
  Procedure proc(QStringLiteral("frmMain"), QStringLiteral("mnuExtrasCheckHtml_Click"));
  OutputPages &output = m_frame.output();
  // The old messages are cleared and the page is brought forward before the size test, so the
  // too-large note is the only line shown.
  output.clear(OutputPage::Check);
  output.showPage(OutputPage::Check);
  htmText &editor = *doc->editor();
  // The library builds a tree of the whole page; past the size the editor itself gives up
  // colouring at, that costs more than a check is worth.
  if (editor.textLength() > kLargeTextBytes) {
    const QString tooLarge = QStringLiteral("Check HTML: the page is too large to check.");
    output.append(OutputPage::Check, tooLarge);
    m_frame.setStatusText(StatusPanel::Browser, tooLarge);
    return;
  }
  proc.step([&] {
    // Read each time: the options may have changed since the last check.
    CheckOptions options;
    options.warnings = keys::CheckHtmlWarnings.flag();
    options.accessibility = keys::CheckHtmlAccessibility.flag();
    // The busy pointer covers only the check itself and ends with this step.
    BusyPointer busy;
    const QVector<CheckMessage> messages = CheckHtml(editor.textBytes(), options);
    QString listed;
    // All messages are joined into one text, each ending with CRLF, and appended in a single call.
    for (const CheckMessage &message : messages) listed += CheckLine(message) + QStringLiteral("\r\n");
    output.append(OutputPage::Check, listed);
    m_frame.setStatusText(StatusPanel::Browser, CheckSummary(messages));
  });
}

void HtmlCheckCommand::lineClicked(const QString &line) {
  const std::optional<CheckPlace> place = CheckLinePlace(line);
  frmDocument *doc = m_frame.activeForm();
  if (!place || !doc || !doc->editor()) return;
  // Messages about the page as a whole name line 0.
  const int lineIndex = qMax(place->line - 1, 0);
  const int column = qMax(place->column - 1, 0);
  doc->editor()->SetSel(htmRange{lineIndex, column, lineIndex, column});
  m_frame.activateWindow();
  m_frame.focusActiveDocument();
}

}  // namespace qv
