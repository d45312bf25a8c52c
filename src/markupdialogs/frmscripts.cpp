/*
 * Collects the parts of a SCRIPT element: language and type from editable lists, a source path
 * typed in or chosen through a file dialog, and the inline script. An event filter on the script
 * box takes the default role away from OK while the box has the keyboard, and gives it back when
 * the box loses it. fields() returns the texts, with the script's line ends converted.
 */
#include "markupdialogs/frmscripts.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QEvent>
#include <QFontDatabase>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "controls/xcdlg.h"
#include "core/errorreport.h"
#include "markupdialogs/dialogparts.h"

namespace qv {

frmScripts::frmScripts(QWidget *owner) : QDialog(owner) {
  setObjectName(QStringLiteral("frmScripts"));
  setWindowTitle(QStringLiteral("Skripts"));
  // Each list is editable and preset with entries but has nothing selected, so currentText()
  // starts empty.
  const auto combo = [this](const char *name, const QStringList &entries) {
    auto *box = new QComboBox(this);
    box->setObjectName(QLatin1String(name));
    box->setEditable(true);
    box->addItems(entries);
    box->setCurrentIndex(-1);
    box->clearEditText();
    return box;
  };
  m_language = combo(
      "cboLang", {QStringLiteral("JavaScript"), QStringLiteral("JavaScript1.1"),
                  QStringLiteral("JavaScript1.2"), QStringLiteral("JScript"), QStringLiteral("LiveScript"),
                  QStringLiteral("PHP"), QStringLiteral("tcl"), QStringLiteral("VBScript")});
  m_type = combo("cboScripttype", {QStringLiteral("text/javascript"), QStringLiteral("text/jscript"),
                                   QStringLiteral("text/vbscript"), QStringLiteral("text/livescript"),
                                   QStringLiteral("text/php"), QStringLiteral("text/tcl")});
  m_source = new QLineEdit(this);
  m_source->setObjectName(QStringLiteral("txtSource"));
  QToolButton *browseButton =
      chooserButton(QStringLiteral("cmdBrowse"), QStringLiteral("Browse"), false, this);
  m_script = new QPlainTextEdit(this);
  m_script->setObjectName(QStringLiteral("txtScript"));
  m_script->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  // Tab types into the script instead of moving to the next field.
  m_script->setTabChangesFocus(false);
  m_script->installEventFilter(this);

  auto *form = new QFormLayout;
  const auto row = [&](const char *caption, QWidget *field) {
    auto *label = new QLabel(QLatin1String(caption), this);
    label->setBuddy(field);
    form->addRow(label, field);
  };
  row("Scriptlanguage:", m_language);
  row("Scritptype:", m_type);
  auto *sourceRow = new QHBoxLayout;
  sourceRow->addWidget(m_source, 1);
  sourceRow->addWidget(browseButton);
  auto *sourceLabel = new QLabel(QStringLiteral("Source:"), this);
  sourceLabel->setBuddy(m_source);
  form->addRow(sourceLabel, sourceRow);
  auto *scriptLabel = new QLabel(QStringLiteral("Script:"), this);
  scriptLabel->setBuddy(m_script);

  QDialogButtonBox *buttons = dialogButtons(this, Qt::Horizontal, 0);
  // The event filter needs this button, which dialogButtons() names "cmdOK".
  m_ok = buttons->findChild<QPushButton *>(QStringLiteral("cmdOK"));
  auto *layout = new QVBoxLayout(this);
  layout->addLayout(form);
  layout->addWidget(scriptLabel);
  layout->addWidget(m_script, 1);
  layout->addWidget(buttons);
  resize(480, 380);
  connect(browseButton, &QToolButton::clicked, this, &frmScripts::browse);
}

bool frmScripts::eventFilter(QObject *watched, QEvent *event) {
  // While the script box has the keyboard, Return makes a new line instead of pressing OK.
  if (watched == m_script && event->type() == QEvent::FocusIn) {
    // Both the default and the auto-default roles are cleared, so Return in the box makes a line
    // break.
    m_ok->setDefault(false);
    m_ok->setAutoDefault(false);
  } else if (watched == m_script && event->type() == QEvent::FocusOut) {
    // Only the default role comes back; auto-default stays off.
    m_ok->setDefault(true);
  }
  // The event is not consumed, so the box still gets its focus change.
  return QDialog::eventFilter(watched, event);
}

ScriptFields frmScripts::fields() const {
  // Markup is built with CR LF; the insertion gives the page its own line ends.
  QString script = m_script->toPlainText();
  // For example, "a\nb" becomes "a\r\nb".
  script.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
  // The order follows ScriptFields: language, source, type, script.
  return {m_language->currentText(), m_source->text(), m_type->currentText(), script};
}

void frmScripts::browse() {
  Procedure proc(QStringLiteral("frmScripts"), QStringLiteral("browse"));
  proc.step([&] {
    const FileChoice choice = DLG_Open(
        this, QStringLiteral("Script Files (*.js;*.vbs)|*.js;*.vbs|All Files (*.*)|*.*"), QString(),
        QStringLiteral("js"), ofn::HideReadOnly, QStringLiteral("Script Source"), 1, linkStartFolder());
    // The full chosen path is kept as it is.
    if (choice.chosen) m_source->setText(choice.fileName);
  });
}

}  // namespace qv
