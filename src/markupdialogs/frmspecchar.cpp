#include "markupdialogs/frmspecchar.h"

#include <QEvent>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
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
  // Only the user's keys and clicks choose: the list making its first row current when it
  // gets the keyboard inserts nothing.
  m_list->installEventFilter(this);
  m_list->viewport()->installEventFilter(this);
  connect(m_list, &QListWidget::currentRowChanged, this, [this](int row) {
    if (m_userMoved) chosen(row);
  });
  connect(m_list, &QListWidget::itemClicked, this, [this](QListWidgetItem *item) {
    // A click on the row that was current already chooses it too.
    if (m_list->row(item) == m_rowAtPress) chosen(m_rowAtPress);
  });
  connect(m_list, &QListWidget::itemDoubleClicked, this, &QDialog::reject);
  resize(260, 340);
  proc.step([&] {
    move(TwipsToPixels(keys::SpecialCharactersLeft.number()),
         TwipsToPixels(keys::SpecialCharactersTop.number()));
  });
}

bool frmSpecChar::eventFilter(QObject *watched, QEvent *event) {
  if ((watched == m_list && event->type() == QEvent::KeyPress) ||
      (watched == m_list->viewport() && event->type() == QEvent::MouseButtonPress)) {
    m_userMoved = true;
    m_rowAtPress = m_list->currentRow();
  }
  return QDialog::eventFilter(watched, event);
}

void frmSpecChar::chosen(int row) {
  if (row < 0) return;
  const QString entry = m_list->item(row)->text();
  const QString entity = entry.mid(entry.indexOf(QLatin1Char('\t')) + 1);
  Procedure proc(QStringLiteral("frmMain"), QStringLiteral("chosen"));
  proc.step([&] { m_document.insertText(entity, m_document.userTagCase()); });
  // The window keeps the keyboard, so the next arrow key chooses the next character; the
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
