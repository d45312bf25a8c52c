/*
 * Collects the attributes of an APPLET start tag in a fixed form. A class file picked with the
 * browse button, or passed to takeClassFile(), fills both the code and the codebase fields. The OK
 * handler ok() refuses to close while the code field is blank. fields() then hands the caller the
 * entered texts.
 */
#include "markupdialogs/frmjapplet.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

#include "controls/xcdlg.h"
#include "core/errorreport.h"
#include "core/paths.h"
#include "core/prompt.h"
#include "markupdialogs/dialogparts.h"

namespace qv {

frmJApplet::frmJApplet(QWidget *owner, const QString &documentFile)
    : QDialog(owner), m_documentFile(documentFile) {
  setObjectName(QStringLiteral("frmJApplet"));
  setWindowTitle(QStringLiteral("Java Applet"));
  const auto text = [this](const char *name) {
    auto *edit = new QLineEdit(this);
    edit->setObjectName(QLatin1String(name));
    return edit;
  };
  const auto number = [this](const char *name) {
    auto *edit = new NumberEdit(true, this);
    edit->setObjectName(QLatin1String(name));
    return edit;
  };
  m_code = text("txtFile0");
  m_codebase = text("txtFile1");
  m_name = text("txtName");
  m_alt = text("txtAltText");
  m_height = number("txtHeight");
  m_width = number("txtWidth");
  m_vspace = number("txtVSpace");
  m_hspace = number("txtHSpace");
  m_align = new QComboBox(this);
  m_align->setObjectName(QStringLiteral("cboAlign"));
  m_align->setEditable(true);
  m_align->addItems({QStringLiteral("left"), QStringLiteral("right"), QStringLiteral("top"),
                     QStringLiteral("bottom"), QStringLiteral("middle")});
  // No alignment is preselected. With index -1 and an empty edit text, currentText() stays empty
  // until the user picks or types a value.
  m_align->setCurrentIndex(-1);
  m_align->clearEditText();
  QToolButton *browse = chooserButton(QStringLiteral("cmdBrowse"), QStringLiteral("Browse"), false, this);

  auto *form = new QFormLayout;
  // Returns the label so the caller can restyle it. When an extra widget is given, it shares the
  // row with the field, and the field takes the spare width.
  const auto row = [&](const char *caption, QWidget *field, QWidget *extra = nullptr) {
    auto *label = new QLabel(QLatin1String(caption), this);
    label->setBuddy(field);
    if (!extra) {
      form->addRow(label, field);
      return label;
    }
    auto *line = new QHBoxLayout;
    line->addWidget(field, 1);
    line->addWidget(extra);
    form->addRow(label, line);
    return label;
  };
  QLabel *required = row("Code File (Applet)*:", m_code, browse);
  // The one field that must be filled, in the colour that says so.
  QPalette palette = required->palette();
  palette.setColor(QPalette::WindowText, QColor(0x80, 0, 0));
  required->setPalette(palette);
  row("Code&base:", m_codebase);
  row("&Name:", m_name);
  row("Alternative Text:", m_alt);
  row("Height:", m_height);
  row("Width:", m_width);
  row("&VSpace:", m_vspace);
  row("H&Space:", m_hspace);
  row("Align:", m_align);
  auto *layout = new QVBoxLayout(this);
  layout->addLayout(form);
  // OK runs through ok(), so the code check happens before accept().
  layout->addWidget(dialogButtons(this, Qt::Horizontal, 0, [this] { ok(); }));
  connect(browse, &QToolButton::clicked, this, &frmJApplet::browse);
  setFixedSize(sizeHint());
}

AppletFields frmJApplet::fields() const {
  AppletFields f;
  // Only the code is trimmed; every other field goes out exactly as typed.
  f.code = m_code->text().trimmed();
  f.codebase = m_codebase->text();
  f.name = m_name->text();
  f.alt = m_alt->text();
  f.width = m_width->text();
  f.height = m_height->text();
  f.vspace = m_vspace->text();
  f.hspace = m_hspace->text();
  f.align = m_align->currentText();
  return f;
}

void frmJApplet::takeClassFile(const QString &path) {
  // The code attribute gets only the file name. The folder part goes into the codebase, built by
  // File2URL from the chosen path and the document file, then passed through appletCodebase().
  m_code->setText(QFileInfo(path).fileName());
  m_codebase->setText(appletCodebase(File2URL(path, m_documentFile, false)));
}

void frmJApplet::browse() {
  Procedure proc(QStringLiteral("frmJApplet"), QStringLiteral("browse"));
  proc.step([&] {
    const FileChoice choice = DLG_Open(
        this, QStringLiteral("Class Files (*.class)|*.class|All Files (*.*)|*.*"), QString(),
        QStringLiteral("class"), ofn::HideReadOnly, QStringLiteral("Java Applets"), 1, linkStartFolder());
    // Cancelling the file dialog leaves both fields as they were.
    if (choice.chosen) takeClassFile(choice.fileName);
  });
}

void frmJApplet::ok() {
  // A code of only spaces counts as empty, using the same trim that fields() applies.
  if (m_code->text().trimmed().isEmpty()) {
    Prompt(QStringLiteral("Enter a Codefile."), PromptIcon::Critical);
    m_code->setFocus();
    return;
  }
  accept();
}

}  // namespace qv
