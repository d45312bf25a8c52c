/*
 * Builds the Default tool bar's tag and brace boxes, their paste buttons and the "Insert
 * immediately" check box, and wires them. A box loads its list file only when first dropped down
 * or searched; choosing an entry refreshes its tool tip and, with the check box on, pastes it;
 * Enter always pastes. startUp runs on the frame's loadStarted signal.
 */
#include "mainwindow/insertion/tagboxes.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QToolBar>

#include "controls/twips.h"
#include "core/apppaths.h"
#include "core/errorreport.h"
#include "core/helpers.h"
#include "core/settingkeys.h"
#include "core/settingnumber.h"
#include "core/settingsnotice.h"
#include "html/insertionrules.h"
#include "mainwindow/commands/commandregistry.h"
#include "mainwindow/frame/frmmain.h"
#include "mainwindow/frame/toolbarstrip.h"
#include "mainwindow/insertion/tagbox.h"

namespace qv {

namespace {
const QString kModule = QStringLiteral("frmMain");
const char *const kListProperty = "listFile";

TagBox *makeBox(QToolBar *bar, bool typingSearch, const char *name, const QString &listFile,
                long widthTwips) {
  auto *box = new TagBox(typingSearch, bar);
  box->setObjectName(QLatin1String(name));
  box->setProperty(kListProperty, listFile);
  box->setFixedWidth(TwipsToPixels(widthTwips));
  box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  bar->addWidget(box);
  return box;
}

void showListLines(TagBox *box) {
  const long lines = keys::TagListLines.number();
  // The setting is clamped to 1 to 1000 lines, so 0 or a negative value still shows one line.
  box->setMaxVisibleItems(static_cast<int>(qBound(1L, lines, 1000L)));
}

}  // namespace

TagBoxes::TagBoxes(frmMain &frame) : QObject(&frame), m_frame(frame) {
  QToolBar *bar = frame.toolbarStrip()->bar(QStringLiteral("Default"));
  m_tags = makeBox(bar, true, "cboTags0", QStringLiteral("Tags.txt"), 2400);
  m_tags->setToolTip(QStringLiteral("Tags"));
  CommandRegistry &commands = *frame.commands();
  m_pasteTag = commands
                   .addToToolbar(bar, QStringLiteral("Default"), QStringLiteral("toolbar.Default.PasteTag"),
                                 QStringLiteral("Tag"), [this] { PasteTag(); })
                   .toolTip(QStringLiteral("Insert Tag"))
                   .action();
  m_braces = makeBox(bar, false, "cboTags1", QStringLiteral("braces.txt"), 900);
  m_pasteBrace =
      commands
          .addToToolbar(bar, QStringLiteral("Default"), QStringLiteral("toolbar.Default.PasteBrace"),
                        QStringLiteral("()"), [this] { PasteBrace(); })
          .toolTip(QStringLiteral("Insert Parenthesis"))
          .action();
  m_immediately = new QCheckBox(QStringLiteral("Insert immediately"), bar);
  m_immediately->setObjectName(QStringLiteral("chkSofortTags"));
  m_immediately->setToolTip(QStringLiteral("Insert Tag (parenthesis) immediately"));
  bar->addWidget(m_immediately);

  connect(&frame, &frmMain::loadStarted, this, &TagBoxes::startUp);
  connect(m_immediately, &QCheckBox::toggled, this, [this](bool on) { m_frame.setInsertImmediately(on); });
  // Both boxes share the fill, choice and Enter wiring; only the tag box was made with typing
  // search, so only it sends typed.
  for (TagBox *box : {m_tags, m_braces}) {
    connect(box, &TagBox::aboutToDrop, this, [this, box] { fill(box); });
    // activated is the user's choice, by mouse or keys; the typing search reports its own.
    connect(box, &QComboBox::activated, this, [this, box] { chosen(box, true); });
    connect(box, &TagBox::enterPressed, this, [this, box](int row) { enterPressed(box, row); });
  }
  connect(m_tags, &TagBox::typed, this, &TagBoxes::searchTyped);
  // The check box stands for the frame's switch: a new value reaches the frame through it.
  SettingsNotice::follow(this, {keys::InsertImmediately},
                         [this] { m_immediately->setChecked(keys::InsertImmediately.flag()); });
  SettingsNotice::follow(this, {keys::TagListLines}, [this] { showListLines(m_tags); });
}

void TagBoxes::startUp() {
  Procedure proc(kModule, QStringLiteral("startUp"));
  proc.step([&] { m_immediately->setChecked(m_frame.insertImmediately()); });
  proc.step([&] {
    showListLines(m_tags);
    // Styles that open a list over the whole screen ignore the line count without this.
    m_tags->setStyleSheet(QStringLiteral("QComboBox { combobox-popup: 0; }"));
  });
}

void TagBoxes::PasteTag() { paste(m_tags); }

void TagBoxes::PasteBrace() { paste(m_braces); }

void TagBoxes::paste(TagBox *box) {
  const QString text = box->currentText();
  // A pair entry wraps its open and close parts round the selection; any other entry is inserted
  // as its whole text.
  const TagEntry entry = SplitTagEntry(text);
  if (entry.pair)
    m_frame.Einfuegen(entry.open, entry.close);
  else
    m_frame.EinfuegenOne(text);
}

void TagBoxes::fill(TagBox *box) {
  // Only an empty box is loaded, so the file is read once per box.
  if (box->count() > 0) return;
  QStringList entries = ReadComboLines(TagListFile(box->property(kListProperty).toString()));
  if (box == m_tags) entries = SortTagEntries(entries);
  // While items are added signals are blocked, so the index moving to the first entry emits
  // nothing.
  const QSignalBlocker quiet(box);
  box->addItems(entries);
}

void TagBoxes::chosen(TagBox *box, bool insertNow) {
  Procedure proc(kModule, QStringLiteral("chosen"));
  proc.step([&] { updateToolTip(box); });
  // Only user choices paste, and only with the check box on and an entry current; index -1 never
  // pastes.
  if (insertNow && m_immediately->isChecked() && box->currentIndex() >= 0) paste(box);
}

void TagBoxes::updateToolTip(TagBox *box) {
  const QString text = box->currentText();
  // The full text becomes the tool tip only when wider than the box less 300 twips; if those are
  // 20 pixels, a 160-pixel box leaves 140, so a 150-pixel text gets the tip.
  const int room = box->width() - TwipsToPixels(300);
  const QFontMetrics metrics(box->parentWidget()->font());
  box->setToolTip(metrics.horizontalAdvance(text) > room ? text : QString());
}

void TagBoxes::searchTyped(QChar typed) {
  Procedure proc(kModule, QStringLiteral("searchTyped"));
  // Taken before fill and hidePopup, as hiding the list changes isListOpen.
  const bool reopen = m_immediately->isChecked() && m_tags->isListOpen();
  proc.step([&] { fill(m_tags); });
  if (reopen) proc.step([&] { m_tags->hidePopup(); });
  int found = -1;
  proc.step([&] {
    QStringList entries;
    for (int i = 0; i < m_tags->count(); ++i) entries << m_tags->itemText(i);
    found = FindTagByTyping(entries, typed);
    if (found < 0) return;
    m_tags->setCurrentIndex(found);
    // Enter in an open list reports the view's row, so the view's highlight is moved to the match
    // as well.
    if (m_tags->isListOpen()) m_tags->view()->setCurrentIndex(m_tags->model()->index(found, 0));
  });
  // A match counts as a user choice, so with the check box on it is pasted at once.
  if (found >= 0) chosen(m_tags, true);
  if (reopen)
    proc.step([&] {
      m_tags->showPopup();
      m_tags->setFocus();
    });
}

void TagBoxes::enterPressed(TagBox *box, int row) {
  // An open list first takes its highlighted row and closes; chosen gets insertNow false since the
  // paste below follows, so the entry goes in once.
  if (box->isListOpen()) {
    if (row >= 0) box->setCurrentIndex(row);
    box->hidePopup();
    chosen(box, false);
  }
  paste(box);
}

}  // namespace qv
