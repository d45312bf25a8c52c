/*
 * Shows a modal dialog with facts about the active document: the size of its saved file, the size,
 * character count, line count and title of the text in the editor, a download time for each of the
 * two sizes, and a read-only switch. The constructor builds the widgets and fills them through
 * Procedure steps. showTimes then recomputes both times from the two stored sizes whenever a speed
 * changes. Ticking the read-only box changes the document at once. done saves the chosen speed,
 * and showDocumentInfo builds the dialog under a busy pointer and runs it.
 */
#include "newpages/frmfileinfo.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <optional>

#include "core/errorreport.h"
#include "core/settingkeys.h"
#include "document/busypointer.h"
#include "document/documentinsertion.h"
#include "newpages/docinfo.h"

namespace qv {

namespace {
const QString kModule = QStringLiteral("frmFileInfo");
}

frmFileInfo::frmFileInfo(DocumentInsertion &document)
    : QDialog(document.dialogOwner()), m_document(document) {
  setObjectName(QStringLiteral("frmFileInfo"));
  setWindowTitle(QStringLiteral("Documentinfo"));
  // Each value box gets an object name, so field() can find it later by that name.
  const auto value = [this](const char *name) {
    auto *box = new QLineEdit(this);
    box->setObjectName(QLatin1String(name));
    box->setReadOnly(true);
    return box;
  };
  // index 0 belongs to the saved file and index 1 to the current text. Both slots must be filled
  // before the steps and showTimes below use them.
  const auto timeRow = [&](int index, QFormLayout *form) {
    m_speeds[index] = new QComboBox(this);
    m_speeds[index]->setObjectName(QStringLiteral("cboSpeed%1").arg(index));
    m_speeds[index]->addItems(downloadSpeeds());
    m_times[index] = value(index == 0 ? "txtDownloadTime0" : "txtDownloadTime1");
    auto *speedRow = new QHBoxLayout;
    speedRow->addWidget(m_speeds[index], 1);
    speedRow->addWidget(new QLabel(QStringLiteral("kB/s"), this));
    auto *label = new QLabel(QStringLiteral("Downloadtime"), this);
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
    form->addRow(label);
    form->addRow(QStringLiteral("Modem:"), speedRow);
    form->addRow(QStringLiteral("Time:"), m_times[index]);
  };

  auto *saved = new QGroupBox(QStringLiteral("Saved File"), this);
  auto *savedForm = new QFormLayout(saved);
  QLineEdit *fileSize = value("txtFileSize");
  savedForm->addRow(QStringLiteral("Size:"), fileSize);
  timeRow(0, savedForm);

  auto *current = new QGroupBox(QStringLiteral("Current Document"), this);
  auto *currentForm = new QFormLayout(current);
  QLineEdit *title = value("txtTitle");
  QLineEdit *currentSize = value("txtCurrentSize");
  QLineEdit *characters = value("txtCharCount");
  QLineEdit *lines = value("txtLineCount");
  currentForm->addRow(QStringLiteral("Title:"), title);
  currentForm->addRow(QStringLiteral("Size:"), currentSize);
  currentForm->addRow(QStringLiteral("Character count:"), characters);
  currentForm->addRow(QStringLiteral("Line count:"), lines);
  timeRow(1, currentForm);

  auto *readOnly = new QCheckBox(QStringLiteral("Readonly"), this);
  readOnly->setObjectName(QStringLiteral("chkReadOnly"));
  auto *close = new QPushButton(QStringLiteral("Close"), this);
  close->setObjectName(QStringLiteral("cmdClose"));
  close->setDefault(true);
  auto *bottom = new QHBoxLayout;
  bottom->addWidget(readOnly);
  bottom->addStretch();
  bottom->addWidget(close);
  auto *columns = new QHBoxLayout;
  columns->addWidget(saved, 1, Qt::AlignTop);
  columns->addWidget(current, 1, Qt::AlignTop);
  auto *layout = new QVBoxLayout(this);
  layout->addLayout(columns);
  layout->addLayout(bottom);

  Procedure proc(kModule, QStringLiteral("frmFileInfo"));
  proc.step([&] {
    // The one stored index is clamped into each combo's range and applied to both combos; a value
    // out of range picks the first or last speed.
    const int index = int(keys::FileInfoSpeed.number());
    for (QComboBox *box : m_speeds) box->setCurrentIndex(qBound(0, index, box->count() - 1));
  });
  proc.step([&] {
    const QString fileName = document.fileName();
    const QFileInfo file(fileName);
    // The size is only read when the document has a name that points to a regular file. Otherwise
    // m_savedSize stays 0, and the first time reads "0 Seconds".
    if (!fileName.isEmpty() && file.isFile()) {
      m_savedSize = file.size();
      fileSize->setText(kilobyteText(m_savedSize));
    } else {
      fileSize->setText(QStringLiteral("File not saved"));
    }
  });
  proc.step([&] {
    // The character count of the text serves as its size in bytes for both the kB text and the
    // download time.
    m_characters = document.text().size();
    currentSize->setText(kilobyteText(m_characters));
    characters->setText(QString::number(m_characters));
    lines->setText(QString::number(document.lineCount()));
    title->setText(document.title());
    readOnly->setChecked(document.isReadOnly());
  });
  // The speed signals are connected only after this call, so the setCurrentIndex calls above never
  // reach showTimes; it is called once here instead.
  showTimes();
  // Long values show their beginning.
  for (QLineEdit *box : findChildren<QLineEdit *>()) box->setCursorPosition(0);
  for (QComboBox *box : m_speeds)
    connect(box, qOverload<int>(&QComboBox::currentIndexChanged), this, &frmFileInfo::showTimes);
  // The switch takes effect as soon as it is toggled, not when the dialog closes.
  connect(readOnly, &QCheckBox::toggled, this, [this](bool on) { m_document.setReadOnly(on); });
  connect(close, &QPushButton::clicked, this, &QDialog::accept);
  // The size is fixed only after every text is in place, so the hint covers the filled widgets.
  setFixedSize(sizeHint());
}

// The name is an object name such as "txtTitle"; a name that matches no box gives nullptr.
QLineEdit *frmFileInfo::field(const char *name) const { return findChild<QLineEdit *>(QLatin1String(name)); }

void frmFileInfo::showTimes() {
  // The combo text is read as a whole number of bits per second.
  m_times[0]->setText(downloadTimeText(m_savedSize, m_speeds[0]->currentText().toLongLong()));
  m_times[1]->setText(downloadTimeText(m_characters, m_speeds[1]->currentText().toLongLong()));
}

void frmFileInfo::done(int result) {
  Procedure quiet(kModule, QStringLiteral("done"), Procedure::Mode::Quiet);
  // Only the first combo's index is saved; the constructor applies it to both combos next time.
  quiet.step([&] { keys::FileInfoSpeed.write(long(m_speeds[0]->currentIndex())); });
  QDialog::done(result);
}

void showDocumentInfo(DocumentInsertion &document) {
  if (!document.hasDocument()) return;
  // Keeping the dialog in an optional lets it be built inside the busy-pointer scope while exec
  // runs after the pointer is restored.
  std::optional<frmFileInfo> dialog;
  {
    BusyPointer busy;
    dialog.emplace(document);
  }
  dialog->exec();
  // Focus goes back to the editor however the dialog was closed.
  document.focusEditor();
}

}  // namespace qv
