/*
 * Shows the About dialog: the program name in a bold font 1.8 times the label's size, the version
 * from kVersion, and the credits read from the program folder. The credits sit in a read-only box
 * that takes the spare height. A flat default OK button accepts the dialog.
 */
#include "mainwindow/frame/frmabout.h"

#include <QFile>
#include <QFont>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/apppaths.h"
#include "core/version.h"

namespace qv {

QString frmAbout::ReadCredits(const QString &programDir) {
  // programDir is joined without a separator, so it must already end with one: "/opt/q/" gives
  // "/opt/q/config/cr.dat".
  QFile file(programDir + QStringLiteral("config/cr.dat"));
  if (!file.open(QIODevice::ReadOnly)) return QString();
  // A damaged or foreign file must not make the box unbearably slow; credits are short.
  return QString::fromUtf8(file.read(64 * 1024));
}

frmAbout::frmAbout(QWidget *parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frmAbout"));
  setWindowTitle(QStringLiteral("About Quorvel"));
  auto *column = new QVBoxLayout(this);
  auto *name = new QLabel(QStringLiteral("Quorvel"), this);
  QFont big = name->font();
  // For example, a 9 pt default becomes 16.2 pt.
  big.setPointSizeF(big.pointSizeF() * 1.8);
  big.setBold(true);
  name->setFont(big);
  name->setAlignment(Qt::AlignCenter);
  column->addWidget(name);

  m_version = new QLabel(QStringLiteral("Version ") + QString::fromUtf8(kVersion), this);
  m_version->setObjectName(QStringLiteral("lblVersion"));
  m_version->setAlignment(Qt::AlignCenter);
  column->addWidget(m_version);

  m_credits = new QPlainTextEdit(this);
  m_credits->setObjectName(QStringLiteral("txtCredits"));
  m_credits->setReadOnly(true);
  m_credits->setPlainText(ReadCredits(appPaths().programDir));
  column->addWidget(m_credits, 1);

  auto *ok = new QPushButton(QStringLiteral("OK"), this);
  ok->setObjectName(QStringLiteral("cmdOK"));
  ok->setFlat(true);
  ok->setDefault(true);
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  column->addWidget(ok, 0, Qt::AlignCenter);
  resize(420, 320);
}

}  // namespace qv
