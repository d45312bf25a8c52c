/*
 * Shows a PageDownload's progress in a small modal window and lets the user stop it. run starts
 * the download and opens the window only while it is still running; blockReceived updates the bar
 * and text, finished accepts the window, and Cancel or the close box call the download's cancel
 * before closing. The window holds the download by reference, so the download must outlive it.
 */
#include "internet/frmcancelurl.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>
#include <limits>

#include "internet/pagedownload.h"

namespace qv {

frmCancelURL::frmCancelURL(QWidget *owner, PageDownload &download) : QDialog(owner), m_download(download) {
  setObjectName(QStringLiteral("frmCancelURL"));
  setWindowTitle(QStringLiteral("Open URL"));
  setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
  m_lblStatus = new QLabel(QStringLiteral("Downloading ") + download.address().toDisplayString(), this);
  m_lblStatus->setObjectName(QStringLiteral("lblStatus"));
  m_lblStatus->setWordWrap(true);
  m_progress = new QProgressBar(this);
  m_progress->setObjectName(QStringLiteral("prgBlocks"));
  // Until a size is known the bar only shows that something is going on.
  m_progress->setRange(0, 0);
  auto *cancel = new QPushButton(QStringLiteral("Cancel"), this);
  cancel->setObjectName(QStringLiteral("cmdCancel"));
  cancel->setDefault(true);
  auto *row = new QHBoxLayout;
  row->addStretch();
  row->addWidget(cancel);
  auto *layout = new QVBoxLayout(this);
  layout->addWidget(m_lblStatus);
  layout->addWidget(m_progress);
  layout->addLayout(row);
  setMinimumWidth(360);
  connect(cancel, &QPushButton::clicked, this, &frmCancelURL::reject);
  connect(&download, &PageDownload::blockReceived, this, &frmCancelURL::showReceived);
  connect(&download, &PageDownload::finished, this, &QDialog::accept);
}

void frmCancelURL::showReceived(qint64 received, qint64 total) {
  // An unknown size (0 or less) or one above int's range keeps the busy bar; received is clamped,
  // so 1200 bytes of a stated 1000 shows a full bar rather than an overflowing one.
  if (total > 0 && total <= std::numeric_limits<int>::max()) {
    m_progress->setRange(0, int(total));
    m_progress->setValue(int(qMin(received, total)));
  }
  m_lblStatus->setText(QStringLiteral("Downloading ") + m_download.address().toDisplayString() +
                       QStringLiteral("\n") + QString::number(received) + QStringLiteral(" bytes received"));
}

void frmCancelURL::reject() {
  // The close box too stops the download; what came is kept.
  m_download.cancel();
  QDialog::reject();
}

void frmCancelURL::run(QWidget *owner, PageDownload &download, const QUrl &address) {
  download.start(address);
  // A download that is not running right after start gets no window: exec would otherwise wait for
  // a finished signal, the only thing that accepts it.
  if (download.outcome() != PageDownload::Outcome::Running) return;
  frmCancelURL window(owner, download);
  window.setWindowModality(Qt::ApplicationModal);
  window.exec();
}

}  // namespace qv
