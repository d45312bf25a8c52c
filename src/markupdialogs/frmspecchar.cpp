#include "markupdialogs/frmspecchar.h"

#include <QEvent>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMainWindow>
#include <QVBoxLayout>

#include "controls/twips.h"
#include "core/apppaths.h"
#include "core/errorreport.h"
#include "core/prompt.h"
#include "core/settingkeys.h"
#include "document/documentinsertion.h"
#include "html/entitytable.h"

namespace qv {

namespace {
const QString kModule = QStringLiteral("frmSpecChar");
}

frmSpecChar::frmSpecChar(DocumentInsertion &document)
    : QDialog(document.dialogOwner(), Qt::Tool), m_document(document) {
  setObjectName(QStringLiteral("frmSpecChar"));
  setWindowTitle(QStringLiteral("Special Character"));
  auto *charHeading = new QLabel(QStringLiteral("Char:"), this);
  auto *symbolHeading = new QLabel(QStringLiteral("Symbol:"), this);
  m_list = new QListWidget(this);
  m_list->setObjectName(QStringLiteral("lstSpecChar"));
  auto *headings = new QHBoxLayout;
  headings->addWidget(charHeading);
  headings->addSpacing(12);
  headings->addWidget(symbolHeading);
  headings->addStretch();
  auto *layout = new QVBoxLayout(this);
  layout->addLayout(headings);
  layout->addWidget(m_list, 1);

  Procedure proc(kModule, QStringLiteral("frmSpecChar"));
  const QString file = appPaths().programDir + QStringLiteral("config/SpecChar.txt");
  if (!QFileInfo::exists(file)) {
    Prompt(QStringLiteral("Can't find file '") + file + QStringLiteral("."), PromptIcon::Critical);
  } else {
    proc.step([&] {
      EntityTable table;
      if (!table.loadFile(file, QString())) return;
      QStringList entries;
      for (const EntityRow &row : table.rows())
        entries << QString(row.character) + QLatin1Char('\t') + row.entity;
      m_list->addItems(entries);
    });
  }
  // Browsing with the arrow keys only moves; the user chooses with Return or the mouse.
  m_list->installEventFilter(this);
  connect(m_list, &QListWidget::itemClicked, this,
          [this](QListWidgetItem *item) { chosen(m_list->row(item)); });
  resize(260, 340);
  const QString left = keys::SpecialCharactersLeft.readOr(QString());
  const QString top = keys::SpecialCharactersTop.readOr(QString());
  if (left.isEmpty() || top.isEmpty()) {
    placeBesideDocument();
  } else {
    proc.step([&] {
      move(TwipsToPixels(keys::SpecialCharactersLeft.number()),
           TwipsToPixels(keys::SpecialCharactersTop.number()));
    });
  }
}

void frmSpecChar::placeBesideDocument() {
  // Until the user has put the window somewhere, it stands at the right edge of the documents'
  // area, so it hides neither the menus nor the start of the lines being written.
  const auto *owner = qobject_cast<QMainWindow *>(parentWidget());
  const QWidget *area = owner && owner->centralWidget() ? owner->centralWidget() : parentWidget();
  if (!area) return;
  const QRect client(area->mapToGlobal(QPoint(0, 0)), area->size());
  move(client.right() - frameGeometry().width() - 8, client.top() + 8);
}

bool frmSpecChar::eventFilter(QObject *watched, QEvent *event) {
  if (watched == m_list && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent *>(event)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      chosen(m_list->currentRow());
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

void frmSpecChar::chosen(int row) {
  if (row < 0) return;
  const QString entry = m_list->item(row)->text();
  const QString entity = entry.mid(entry.indexOf(QLatin1Char('\t')) + 1);
  Procedure proc(QStringLiteral("frmMain"), QStringLiteral("chosen"));
  proc.step([&] { m_document.insertText(entity, m_document.userTagCase()); });
  // The window keeps the keyboard, so the user can move on and choose the next character; the
  // insertion handed it to the editor.
  if (isVisible()) {
    activateWindow();
    m_list->setFocus();
  }
}

void frmSpecChar::done(int result) {
  Procedure quiet(kModule, QStringLiteral("done"), Procedure::Mode::Quiet);
  quiet.step([&] {
    keys::SpecialCharactersLeft.write(PixelsToTwips(x()));
    keys::SpecialCharactersTop.write(PixelsToTwips(y()));
  });
  QDialog::done(result);
  // The keyboard goes back to the page the characters went into.
  m_document.focusEditor();
  deleteLater();
}

}  // namespace qv
