/*
 * Builds and drives the editor's find and replace dialog. forEditor reuses the dialog already
 * parented to the editor or makes one, sets its mode and seeds the search field. Each button first
 * copies the fields and flags into the editor with takeFields, then asks the editor to search or
 * replace and puts the outcome in the status label. The search text and flags thus live in the
 * editor, so a later opening starts from them.
 */
#include "document/finddialog.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "document/htmtext.h"

namespace qv {

FindDialog *FindDialog::forEditor(htmText &editor, bool replace) {
  // Only a direct child counts; finding it again gives one dialog per editor instead of a new one
  // each time.
  FindDialog *dialog = editor.findChild<FindDialog *>(QString(), Qt::FindDirectChildrenOnly);
  if (!dialog) dialog = new FindDialog(editor, replace);
  dialog->setReplaceMode(replace);
  // Start from a one-line selection, else from the last search.
  const QString selected = editor.SelText();
  // A selection with a line break, \n or \r, would not fit the one-line field, so the editor's
  // last find text is used instead; a selected word "table" becomes the search text, a selected
  // paragraph does not.
  const bool oneLine =
      !selected.isEmpty() && !selected.contains(QLatin1Char('\n')) && !selected.contains(QLatin1Char('\r'));
  dialog->m_find->setText(oneLine ? selected : editor.FindText());
  // Selecting the text and focusing the field let the user type over it at once.
  dialog->m_find->selectAll();
  dialog->m_find->setFocus();
  // Clears the previous result so an old message does not describe the new search.
  dialog->m_status->clear();
  return dialog;
}

// Parented to the editor, which is what lets forEditor find it again.
FindDialog::FindDialog(htmText &editor, bool replace) : QDialog(&editor), m_editor(editor) {
  setObjectName(QStringLiteral("frmFind"));
  m_find = new QLineEdit(this);
  m_find->setObjectName(QStringLiteral("txtFind"));
  m_replace = new QLineEdit(this);
  m_replace->setObjectName(QStringLiteral("txtReplace"));
  m_replaceLabel = new QLabel(tr("Re&place with:"), this);
  m_replaceLabel->setBuddy(m_replace);
  auto *findLabel = new QLabel(tr("Fi&nd what:"), this);
  findLabel->setBuddy(m_find);

  m_case = new QCheckBox(tr("Match &case"), this);
  m_case->setObjectName(QStringLiteral("chkMatchCase"));
  m_word = new QCheckBox(tr("Match &whole word only"), this);
  m_word->setObjectName(QStringLiteral("chkWholeWord"));
  m_regExp = new QCheckBox(tr("Regular e&xpression"), this);
  m_regExp->setObjectName(QStringLiteral("chkRegExp"));
  auto *direction = new QGroupBox(tr("Direction"), this);
  m_up = new QRadioButton(tr("&Up"), direction);
  m_up->setObjectName(QStringLiteral("optUp"));
  m_down = new QRadioButton(tr("&Down"), direction);
  m_down->setObjectName(QStringLiteral("optDown"));
  // Down is the starting direction; setReplaceMode forces it again for replacing.
  m_down->setChecked(true);
  auto *dirLayout = new QHBoxLayout(direction);
  dirLayout->addWidget(m_up);
  dirLayout->addWidget(m_down);

  m_findNext = new QPushButton(tr("&Find Next"), this);
  m_findNext->setObjectName(QStringLiteral("cmdFindNext"));
  m_findNext->setDefault(true);
  m_replaceOne = new QPushButton(tr("&Replace"), this);
  m_replaceOne->setObjectName(QStringLiteral("cmdReplace"));
  m_replaceAll = new QPushButton(tr("Replace &All"), this);
  m_replaceAll->setObjectName(QStringLiteral("cmdReplaceAll"));
  auto *close = new QPushButton(tr("Close"), this);
  close->setObjectName(QStringLiteral("cmdClose"));
  m_status = new QLabel(this);
  m_status->setObjectName(QStringLiteral("lblStatus"));

  auto *grid = new QGridLayout;
  grid->addWidget(findLabel, 0, 0);
  grid->addWidget(m_find, 0, 1);
  grid->addWidget(m_replaceLabel, 1, 0);
  grid->addWidget(m_replace, 1, 1);
  auto *options = new QVBoxLayout;
  options->addWidget(m_case);
  options->addWidget(m_word);
  options->addWidget(m_regExp);
  grid->addLayout(options, 2, 0, 1, 2);
  grid->addWidget(direction, 3, 0, 1, 2);
  grid->addWidget(m_status, 4, 0, 1, 2);
  auto *buttons = new QVBoxLayout;
  buttons->addWidget(m_findNext);
  buttons->addWidget(m_replaceOne);
  buttons->addWidget(m_replaceAll);
  buttons->addWidget(close);
  buttons->addStretch();
  auto *layout = new QHBoxLayout(this);
  layout->addLayout(grid);
  layout->addLayout(buttons);

  // The flags start from the editor's own search state, matching the find text seeded in
  // forEditor.
  m_case->setChecked(editor.SearchCaseSensitive());
  m_word->setChecked(editor.SearchWholeWord());
  m_regExp->setChecked(editor.SearchRegExp());
  connect(m_findNext, &QPushButton::clicked, this, &FindDialog::findNext);
  connect(m_replaceOne, &QPushButton::clicked, this, &FindDialog::replace);
  connect(m_replaceAll, &QPushButton::clicked, this, &FindDialog::replaceAll);
  connect(close, &QPushButton::clicked, this, &QDialog::reject);
  // Called last because it shows, hides and enables widgets that must already exist.
  setReplaceMode(replace);
}

void FindDialog::setReplaceMode(bool replace) {
  m_replaceMode = replace;
  setWindowTitle(replace ? tr("Replace") : tr("Find"));
  m_replaceLabel->setVisible(replace);
  m_replace->setVisible(replace);
  m_replaceOne->setVisible(replace);
  m_replaceAll->setVisible(replace);
  // Replacing runs downward only, so Up is disabled and Down checked; leaving replace mode enables
  // Up again but keeps whichever direction is checked.
  m_up->setEnabled(!replace);
  if (replace) m_down->setChecked(true);
}

// Runs before every action, so each button uses what is on screen now, not values from an earlier
// click.
void FindDialog::takeFields() {
  m_editor.setFindText(m_find->text());
  m_editor.setSearchCaseSensitive(m_case->isChecked());
  m_editor.setSearchWholeWord(m_word->isChecked());
  m_editor.setSearchRegExp(m_regExp->isChecked());
}

void FindDialog::findNext() {
  takeFields();
  // Searches forward unless Up is checked.
  const bool found = m_editor.findNext(!m_up->isChecked(), true);
  m_status->setText(found ? QString() : tr("Can't find '%1'.").arg(m_find->text()));
}

void FindDialog::replace() {
  takeFields();
  const bool found = m_editor.replaceNext(m_replace->text());
  m_status->setText(found ? QString() : tr("Can't find '%1'.").arg(m_find->text()));
}

void FindDialog::replaceAll() {
  takeFields();
  const int count = m_editor.replaceAll(m_replace->text());
  // %n picks the singular or plural text through translation; the count is shown even when it is
  // zero.
  m_status->setText(tr("%n replacement(s) made.", nullptr, count));
}

}  // namespace qv
