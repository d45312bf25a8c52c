/*
 * A dialog that lists every link of one document and checks them on demand; with the box ticked,
 * it also asks the web addresses among them through linkrows::ExternalRows. check() scans the
 * editor's text against the document's file name and rebuilds the list. ExternalRows then fills in
 * answers row by row and reports progress, which the bottom bar follows. Choosing a row finds its
 * address in the document and highlights that line. Closing the dialog in any way stops running
 * checks and removes the highlight.
 */
#include "mainwindow/project/frmchecklinks.h"

#include <QAction>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "controls/twips.h"
#include "core/errorreport.h"
#include "document/busypointer.h"
#include "document/frmdocument.h"
#include "document/htmtext.h"
#include "mainwindow/project/linkrows.h"
#include "project/linkcheck.h"

namespace qv {

namespace {
const QString kModule = QStringLiteral("frmCheckLinks");
// Column order of the list; ExternalRows is told that ColUrl holds the address and ColComment the
// verdict.
enum Column { ColName, ColUrl, ColWholePath, ColType, ColComment };
}  // namespace

frmCheckLinks::frmCheckLinks(QWidget *owner, frmDocument &document) : QDialog(owner), m_document(document) {
  setObjectName(QStringLiteral("frmCheckLinks"));
  setWindowTitle(QStringLiteral("Check Links"));
  QAction *checkButton = nullptr;
  // makeToolBar hands back the check button through checkButton, so it can be connected only after
  // this call.
  QToolBar *tools =
      linkrows::makeToolBar(this, QStringLiteral("Check Document"), QStringLiteral("Check Document now"),
                            checkButton, [this] { return report(); });
  connect(checkButton, &QAction::triggered, this, &frmCheckLinks::check);
  // The list starts in the order the page holds its links.
  m_list = linkrows::makeList(this,
                              {QStringLiteral("Name"), QStringLiteral("URL"), QStringLiteral("Whole Path"),
                               QStringLiteral("Type"), QStringLiteral("Comment")},
                              [this](QTreeWidgetItem *row) { showLink(row); });
  m_externalBox = linkrows::addExternalBox(tools);
  m_external = new linkrows::ExternalRows(m_list, ColUrl, ColComment);
  // Ticked after a check, the rows listed are asked at once.
  connect(m_externalBox, &QCheckBox::toggled, this, [this](bool on) {
    if (on) checkExternal();
  });

  // Shown once the web addresses are asked: how far that has got, and a way to stop it.
  auto *bottom = new QWidget(this);
  m_status = new QLabel(bottom);
  m_status->setObjectName(QStringLiteral("lblStatus"));
  m_cancel = new QPushButton(QStringLiteral("Cancel"), bottom);
  m_cancel->setObjectName(QStringLiteral("cmdCancel"));
  auto *bottomLayout = new QHBoxLayout(bottom);
  bottomLayout->setContentsMargins(6, 4, 6, 4);
  bottomLayout->addWidget(m_status, 1);
  bottomLayout->addWidget(m_cancel);
  bottom->hide();
  m_cancel->hide();
  connect(m_cancel, &QPushButton::clicked, this, &frmCheckLinks::cancel);
  // Shows the bottom bar, copies the current status and keeps Cancel visible only while checks are
  // still running.
  const auto follow = [this, bottom] {
    bottom->show();
    m_status->setText(m_external->status());
    m_cancel->setVisible(m_external->running());
  };
  connect(m_external, &linkrows::ExternalRows::answer, this, follow);
  connect(m_external, &linkrows::ExternalRows::finished, this, [this, follow] {
    // Cancel is hidden when the checks end; if it had the focus, the focus goes to the list
    // instead of being lost.
    const bool hadFocus = m_cancel->hasFocus();
    follow();
    if (hadFocus) m_list->setFocus();
  });

  auto *layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(tools);
  layout->addWidget(m_list, 1);
  layout->addWidget(bottom);
  // 9000 by 4500 twips, twice as wide as high.
  resize(TwipsToPixels(9000), TwipsToPixels(4500));
}

void frmCheckLinks::check() {
  BusyPointer busy;
  // Running external checks are stopped before the rows they would answer are cleared.
  m_external->cancel();
  m_list->clear();
  QList<CheckedLink> links;
  Procedure proc(kModule, QStringLiteral("check"));
  proc.step([&] { links = CheckLinks(m_document.editor()->Text(), m_document.Filename()); });
  const QIcon local = style()->standardIcon(QStyle::SP_FileLinkIcon);
  const QIcon external = style()->standardIcon(QStyle::SP_DriveNetIcon);
  // Each link becomes a row in its own step, with a network icon for external links and a file
  // link icon otherwise, its verdict's colour and a broken mark in the comment column.
  for (const CheckedLink &link : links)
    proc.step([&] {
      auto *row = new QTreeWidgetItem(
          m_list, {link.name, link.url, link.wholePath, link.type, VerdictText(link.verdict)});
      row->setIcon(ColName, link.kind == LinkClass::External ? external : local);
      linkrows::paint(row, linkrows::verdictColour(link.verdict));
      linkrows::markBroken(row, ColComment, IsBroken(link.verdict));
    });
  linkrows::fitColumns(m_list, ColComment);
  // E.g. twelve links give "Check Links - [12 Links found]".
  setWindowTitle(QStringLiteral("Check Links - [%1 Links found]").arg(m_list->topLevelItemCount()));
  if (m_list->topLevelItemCount() > 0) m_list->setCurrentItem(m_list->topLevelItem(0));
  // With the box ticked, each new check goes straight on to the web addresses.
  if (m_externalBox->isChecked()) checkExternal();
}

void frmCheckLinks::checkExternal() {
  // Nothing happens while a check is already running or when start() returns 0; otherwise the
  // bottom bar and Cancel are shown.
  if (m_external->running() || m_external->start() == 0) return;
  m_status->setText(m_external->status());
  m_status->parentWidget()->show();
  m_cancel->show();
}

void frmCheckLinks::cancel() { m_external->cancel(); }

void frmCheckLinks::showLink(QTreeWidgetItem *row) {
  Procedure proc(kModule, QStringLiteral("showLink"));
  proc.step([&] {
    if (!row) return;
    // Only a URL that Find locates highlights a line, the one where the selection then starts.
    if (m_document.Find(row->text(ColUrl)))
      m_document.editor()->setHighlightedLine(m_document.editor()->GetSel().StartLine);
  });
}

QString frmCheckLinks::report() const { return linkrows::report(m_list); }

// Delegates to linkrows with this list's URL and comment columns.
int frmCheckLinks::setVerdict(const QString &url, const QString &comment, const QColor &colour, bool broken) {
  return linkrows::setVerdict(m_list, ColUrl, ColComment, url, comment, colour, broken);
}

void frmCheckLinks::showEvent(QShowEvent *event) {
  QDialog::showEvent(event);
  // Laid out only now: the columns share the width the list really has.
  linkrows::fitColumns(m_list, ColComment);
}

void frmCheckLinks::done(int result) {
  // Every way the dialog ends stops running checks and clears the highlight, -1, before the base
  // class closes it.
  cancel();
  m_document.editor()->setHighlightedLine(-1);
  QDialog::done(result);
}

}  // namespace qv
