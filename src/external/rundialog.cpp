/*
 * A dialog that runs one typed line and keeps the lines that worked as a history in numbered
 * settings slots. run() decides what the line is: an existing absolute path is opened whole, an
 * address goes to the desktop, and anything else is split into a program call. Only a line that
 * started something is remembered, and only then does the dialog close. Browse fills the box with
 * a quoted path that run's split gives back as one word.
 */
#include "external/rundialog.h"

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QUrl>

#include "controls/xcdlg.h"
#include "core/desktop.h"
#include "core/prompt.h"
#include "core/settingkeys.h"
#include "external/programcall.h"

namespace qv {

namespace {
// This is the number of settings slots. remember always rewrites all of them, and lines.value(i)
// gives an empty string past the list's end, which clears stale slots.
constexpr int kHistorySize = 20;

// An address a browser or mail program opens rather than a program name.
bool isAddress(const QString &line) {
  // A bare name such as "gedit" parses without a scheme, so it is not taken for an address.
  const QUrl url(line, QUrl::StrictMode);
  static const QStringList schemes{QStringLiteral("http"), QStringLiteral("https"), QStringLiteral("ftp"),
                                   QStringLiteral("mailto"), QStringLiteral("file")};
  return url.isValid() && schemes.contains(url.scheme().toLower());
}

QString expandHome(const QString &path) {
  // Only "~" and "~/..." are expanded: "~/bin/t" becomes the home folder plus "/bin/t", while
  // "~user" stays as typed.
  if (path == QLatin1String("~")) return QDir::homePath();
  if (path.startsWith(QLatin1String("~/"))) return QDir::homePath() + path.mid(1);
  return path;
}
}  // namespace

RunDialog::RunDialog(QWidget *owner) : QDialog(owner) {
  setObjectName(QStringLiteral("frmRun"));
  setWindowTitle(QStringLiteral("Run"));
  auto *grid = new QGridLayout(this);
  auto *icon = new QLabel(this);
  icon->setPixmap(style()->standardIcon(QStyle::SP_ComputerIcon).pixmap(32, 32));
  grid->addWidget(icon, 0, 0, Qt::AlignTop);
  auto *prompt = new QLabel(
      QStringLiteral("Type in the name of a Program, Folder, Document or an Internetressource."), this);
  prompt->setWordWrap(true);
  grid->addWidget(prompt, 0, 1, 1, 2);

  auto *label = new QLabel(QStringLiteral("&Open:"), this);
  m_command = new QComboBox(this);
  m_command->setObjectName(QStringLiteral("cboCommand"));
  m_command->setEditable(true);
  // Typed lines never join the list by themselves; it changes only through remember.
  m_command->setInsertPolicy(QComboBox::NoInsert);
  m_command->setMinimumContentsLength(40);
  m_command->addItems(history());
  // Nothing chosen at first: the history is there to pick from.
  m_command->setCurrentIndex(-1);
  m_command->setEditText(QString());
  label->setBuddy(m_command);
  grid->addWidget(label, 1, 0);
  grid->addWidget(m_command, 1, 1, 1, 2);

  auto *buttons = new QDialogButtonBox(this);
  m_ok = buttons->addButton(QDialogButtonBox::Ok);
  m_ok->setObjectName(QStringLiteral("cmdOK"));
  buttons->addButton(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("cmdCancel"));
  QPushButton *browse = buttons->addButton(QStringLiteral("&Browse..."), QDialogButtonBox::ActionRole);
  browse->setObjectName(QStringLiteral("cmdBrowse"));
  // With Browse kept out of the default role, Enter presses OK.
  browse->setAutoDefault(false);
  m_ok->setDefault(true);
  grid->addWidget(buttons, 2, 0, 1, 3);

  // This is wired to the click rather than to the box's accepted signal, so a failed run leaves
  // the dialog open to correct the line.
  connect(m_ok, &QPushButton::clicked, this, &RunDialog::runTyped);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  connect(browse, &QPushButton::clicked, this, &RunDialog::browse);
  connect(m_command, &QComboBox::editTextChanged, this, &RunDialog::updateButtons);
  updateButtons();
  setFixedSize(sizeHint());
}

QStringList RunDialog::history() {
  QStringList lines;
  for (int i = 0; i < kHistorySize; ++i) {
    const QString line = keys::runHistory(i).read();
    // Blank slots and repeats are skipped, keeping slot order: slot 0 is the latest.
    if (!line.isEmpty() && !lines.contains(line)) lines << line;
  }
  return lines;
}

void RunDialog::remember(const QString &line) {
  QStringList lines = history();
  // For example, the history [a, b, c] with b remembered becomes [b, a, c]. With twenty lines
  // already stored, a new one pushes the oldest out.
  lines.removeAll(line);
  lines.prepend(line);
  for (int i = 0; i < kHistorySize; ++i) keys::runHistory(i).write(lines.value(i));
}

bool RunDialog::run(const QString &typed) {
  const QString line = typed.trimmed();
  if (line.isEmpty()) return false;
  // A path is opened whole, blanks and all, as a person who typed it means it.
  const QFileInfo path(expandHome(line));
  bool started = false;
  // A relative or missing path falls through, so "/opt/My Tool/run" runs whole while "gedit
  // notes.txt" is split into program and argument.
  if (path.isAbsolute() && path.exists()) {
    // Folders and documents, and any file without execute permission, go to the desktop's opener
    // instead.
    if (path.isFile() && path.isExecutable())
      started = startProgram(ProgramCall{path.absoluteFilePath(), {}});
    else
      started = desktop().openFile(path.absoluteFilePath());
  } else if (isAddress(line)) {
    started = desktop().openAddress(QUrl(line));
  } else {
    started = startProgram(programCall(line));
  }
  if (!started)
    Prompt(QStringLiteral("Can't find '") + line + QStringLiteral("'. Check the name and try again."),
           PromptIcon::Critical);
  return started;
}

void RunDialog::runTyped() {
  const QString line = m_command->currentText().trimmed();
  // The history gets the trimmed line, the same text run tried.
  if (!run(line)) return;
  remember(line);
  accept();
}

void RunDialog::browse() {
  const FileChoice choice = DLG_Open(this, QStringLiteral("All Files (*)|*"), QString(), QString(), 0,
                                     QStringLiteral("Browse"), 1, QDir::homePath());
  if (!choice.chosen) return;
  // A chosen path such as /a b/c becomes "/a b/c". That no longer looks like an absolute path, so
  // run splits it back into one program name.
  m_command->setEditText(quotedForCommand(choice.fileName));
  m_command->setFocus();
}

void RunDialog::updateButtons() { m_ok->setEnabled(!m_command->currentText().trimmed().isEmpty()); }

}  // namespace qv
