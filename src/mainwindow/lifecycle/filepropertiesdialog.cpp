/*
 * Builds a read-only dialog from one QFileInfo of the given path. Each fact gets a form row whose
 * value is a label the mouse can select and copy, and the single OK button accepts. Nothing is
 * written back to the file.
 */
#include "mainwindow/lifecycle/filepropertiesdialog.h"

#include <QDialogButtonBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QLabel>
#include <QLocale>
#include <QVBoxLayout>

namespace qv {

namespace {
// Lists the rights in the order read, write, execute, e.g. "read, write" for a file that can be
// read and written but not run, and "none" when no right is held.
QString rights(const QFileInfo &info) {
  QStringList parts;
  if (info.isReadable()) parts << QStringLiteral("read");
  if (info.isWritable()) parts << QStringLiteral("write");
  if (info.isExecutable()) parts << QStringLiteral("execute");
  return parts.isEmpty() ? QStringLiteral("none") : parts.join(QStringLiteral(", "));
}
}  // namespace

FilePropertiesDialog::FilePropertiesDialog(const QString &path, QWidget *parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frmFileProperties"));
  const QFileInfo info(path);
  setWindowTitle(info.fileName() + QStringLiteral(" Properties"));
  auto *form = new QFormLayout;
  const QLocale locale;
  const auto row = [&](const QString &label, const QString &value) {
    auto *text = new QLabel(value);
    text->setTextInteractionFlags(Qt::TextSelectableByMouse);
    form->addRow(label, text);
  };
  row(QStringLiteral("Name:"), info.fileName());
  row(QStringLiteral("Folder:"), info.absolutePath());
  // The rounded size from formattedDataSize is followed by the exact byte count in the locale's
  // digit grouping.
  row(QStringLiteral("Size:"), locale.formattedDataSize(info.size()) + QStringLiteral(" (") +
                                   locale.toString(info.size()) + QStringLiteral(" bytes)"));
  // Where the file system keeps no creation time, birthTime() is invalid and the locale prints
  // nothing, so the row stays empty.
  row(QStringLiteral("Created:"), locale.toString(info.birthTime(), QLocale::LongFormat));
  row(QStringLiteral("Modified:"), locale.toString(info.lastModified(), QLocale::LongFormat));
  row(QStringLiteral("Accessed:"), locale.toString(info.lastRead(), QLocale::LongFormat));
  row(QStringLiteral("Owner:"), info.owner());
  row(QStringLiteral("Access:"), rights(info));
  auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  auto *layout = new QVBoxLayout(this);
  layout->addLayout(form);
  layout->addWidget(buttons);
}

}  // namespace qv
