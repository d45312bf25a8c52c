#include "mainwindow/project/frmchecklinks.h"

#include <QAction>
#include <QHeaderView>
#include <QStyle>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "controls/twips.h"
#include "core/errorreport.h"
#include "document/busypointer.h"
#include "document/frmdocument.h"
#include "document/htmtext.h"
#include "project/linkcheck.h"

namespace qv {

namespace {
const QString kModule = QStringLiteral("frmCheckLinks");

QColor verdictColour(LinkVerdict verdict) {
  switch (verdict) {
    case LinkVerdict::Ok:
      return QColor(0, 170, 0);
    case LinkVerdict::CaseDiffers:
      return QColor(160, 160, 0);
    case LinkVerdict::Skipped:
      return QColor(0, 0, 255);
    case LinkVerdict::FileNotFound:
    case LinkVerdict::TargetNotFound:
      break;
  }
  return QColor(255, 0, 0);
}
}  // namespace

frmCheckLinks::frmCheckLinks(QWidget *owner, frmDocument &document) : QDialog(owner), m_document(document) {
  setObjectName(QStringLiteral("frmCheckLinks"));
  setWindowTitle(QStringLiteral("Check Links"));
  auto *tools = new QToolBar(this);
  tools->setObjectName(QStringLiteral("tbCheck"));
  tools->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  QAction *checkButton =
      tools->addAction(style()->standardIcon(QStyle::SP_BrowserReload), QStringLiteral("Check Document"));
  checkButton->setObjectName(QStringLiteral("Check"));
  checkButton->setToolTip(QStringLiteral("Check Document now"));
  connect(checkButton, &QAction::triggered, this, &frmCheckLinks::check);
  QAction *closeButton =
      tools->addAction(style()->standardIcon(QStyle::SP_DialogCloseButton), QStringLiteral("Close Window"));
  closeButton->setObjectName(QStringLiteral("Close"));
  closeButton->setToolTip(QStringLiteral("Close this window"));
  connect(closeButton, &QAction::triggered, this, &QDialog::reject);

  m_list = new QTreeWidget(this);
  m_list->setObjectName(QStringLiteral("lvLinks"));
  m_list->setRootIsDecorated(false);
  m_list->setHeaderLabels({QStringLiteral("Name"), QStringLiteral("URL"), QStringLiteral("Whole Path"),
                           QStringLiteral("Type"), QStringLiteral("Comment")});
  m_list->setSortingEnabled(true);
  m_list->header()->setSortIndicatorShown(false);
  // Clicking the sorted column's header again turns the order round, as the view does itself;
  // the list starts in the order the page holds its links.
  m_list->sortByColumn(-1, Qt::AscendingOrder);
  connect(m_list->header(), &QHeaderView::sectionClicked, this,
          [this] { m_list->header()->setSortIndicatorShown(true); });
  connect(m_list, &QTreeWidget::itemClicked, this, &frmCheckLinks::showLink);
  // From the keyboard: the arrows choose a row, Return shows its link.
  connect(m_list, &QTreeWidget::itemActivated, this, &frmCheckLinks::showLink);

  auto *layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(tools);
  layout->addWidget(m_list, 1);
  resize(TwipsToPixels(9000), TwipsToPixels(4500));
}

void frmCheckLinks::check() {
  BusyPointer busy;
  m_list->clear();
  QList<CheckedLink> links;
  Procedure proc(kModule, QStringLiteral("check"));
  proc.step([&] { links = CheckLinks(m_document.editor()->Text(), m_document.Filename()); });
  const QIcon local = style()->standardIcon(QStyle::SP_FileLinkIcon);
  const QIcon external = style()->standardIcon(QStyle::SP_DriveNetIcon);
  for (const CheckedLink &link : links)
    proc.step([&] {
      auto *row = new QTreeWidgetItem(
          m_list, {link.name, link.url, link.wholePath, link.type, VerdictText(link.verdict)});
      row->setIcon(0, link.kind == LinkClass::External ? external : local);
      QFont bold = row->font(0);
      bold.setBold(true);
      for (int column = 0; column < m_list->columnCount(); ++column) {
        row->setFont(column, bold);
        row->setForeground(column, verdictColour(link.verdict));
      }
    });
  for (int column = 0; column < m_list->columnCount(); ++column) m_list->resizeColumnToContents(column);
  setWindowTitle(QStringLiteral("Check Links - [%1 Links found]").arg(m_list->topLevelItemCount()));
  if (m_list->topLevelItemCount() > 0) m_list->setCurrentItem(m_list->topLevelItem(0));
}

void frmCheckLinks::showLink(QTreeWidgetItem *row) {
  Procedure proc(kModule, QStringLiteral("showLink"));
  proc.step([&] {
    if (!row) return;
    if (m_document.Find(row->text(1)))
      m_document.editor()->setHighlightedLine(m_document.editor()->GetSel().StartLine);
  });
}

void frmCheckLinks::done(int result) {
  m_document.editor()->setHighlightedLine(-1);
  QDialog::done(result);
}

}  // namespace qv
