/*
 * Tool window that inserts footnote references and entries at the caret and stays open between
 * insertions. A number field and an inverted scroll bar mirror each other. The style combo box
 * picks one of three marker sets built once in the constructor. The insert buttons pass the
 * current markers and number to footnoteReference or footnoteEntry. The text-end button switches
 * between jumping to the end of the text and returning to the remembered selection, and its
 * caption records which way it will go next. done saves the style and the window position, then
 * deletes the window.
 */
#include "markupdialogs/frmfootnotes.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

#include "controls/twips.h"
#include "core/errorreport.h"
#include "core/settingkeys.h"
#include "document/documentinsertion.h"
#include "markupdialogs/dialogparts.h"

namespace qv {

namespace {
const QString kModule = QStringLiteral("frmFootNotes");
const QString kTextEnd = QStringLiteral("&Textend");
const QString kBack = QStringLiteral("&Back");

}  // namespace

frmFootNotes::frmFootNotes(DocumentInsertion &document)
    : QDialog(document.dialogOwner(), Qt::Tool), m_document(document) {
  setObjectName(QStringLiteral("frmFootNotes"));
  setWindowTitle(QStringLiteral("Footnotes"));
  // The markers follow the lower-case option as it is now, until the window opens again.
  for (int s = 0; s < 3; ++s)
    m_markers[s] = footnoteMarkers(static_cast<FootnoteStyle>(s), document.lowerCaseTags());

  m_text = new QPlainTextEdit(this);
  m_text->setObjectName(QStringLiteral("txtText"));
  m_text->setTabChangesFocus(true);
  m_text->setFixedHeight(64);
  m_number = new NumberEdit(false, this);
  m_number->setObjectName(QStringLiteral("txtFNumber"));
  // Three digits match the bar's range of 0 to 999.
  m_number->setMaxLength(3);
  m_number->setText(QStringLiteral("1"));
  m_numberBar = new QScrollBar(Qt::Vertical, this);
  m_numberBar->setObjectName(QStringLiteral("vsNumber"));
  m_numberBar->setRange(0, 999);
  // Inverted so that the upper arrow and upward drags raise the number.
  m_numberBar->setInvertedAppearance(true);
  m_numberBar->setInvertedControls(true);
  m_numberBar->setValue(1);
  m_numberBar->setFixedHeight(m_number->sizeHint().height());
  m_style = new QComboBox(this);
  m_style->setObjectName(QStringLiteral("cboOpt"));
  m_style->addItems(
      {QStringLiteral("Superscript"), QStringLiteral("Subscript"), QStringLiteral("In brackets  [ ]")});

  auto *reference = new QPushButton(QStringLiteral("Insert &Reference"), this);
  reference->setObjectName(QStringLiteral("cmdReference"));
  auto *footnote = new QPushButton(QStringLiteral("Insert &Footnote"), this);
  footnote->setObjectName(QStringLiteral("cmdFootnote"));
  m_textEnd = new QPushButton(kTextEnd, this);
  m_textEnd->setObjectName(QStringLiteral("cmdTextEnd"));
  auto *closeButton = new QPushButton(QStringLiteral("&Close"), this);
  closeButton->setObjectName(QStringLiteral("cmdClose"));
  // No button becomes the default, so pressing Enter never clicks one.
  for (QPushButton *b : {reference, footnote, m_textEnd, closeButton}) b->setAutoDefault(false);

  auto *textLabel = new QLabel(QStringLiteral("&Text:"), this);
  textLabel->setBuddy(m_text);
  auto *numberLabel = new QLabel(QStringLiteral("&Number:"), this);
  numberLabel->setBuddy(m_number);
  auto *styleLabel = new QLabel(QStringLiteral("&Style:"), this);
  styleLabel->setBuddy(m_style);
  auto *numberRow = new QHBoxLayout;
  numberRow->setSpacing(0);
  numberRow->addWidget(m_number);
  numberRow->addWidget(m_numberBar);
  auto *grid = new QGridLayout;
  grid->addWidget(textLabel, 0, 0, Qt::AlignTop);
  grid->addWidget(m_text, 0, 1, 1, 3);
  grid->addWidget(numberLabel, 1, 0);
  grid->addLayout(numberRow, 1, 1);
  grid->addWidget(styleLabel, 1, 2);
  grid->addWidget(m_style, 1, 3);
  auto *buttons = new QHBoxLayout;
  for (QPushButton *b : {reference, footnote, m_textEnd, closeButton}) buttons->addWidget(b);
  auto *layout = new QVBoxLayout(this);
  layout->addLayout(grid);
  layout->addLayout(buttons);

  connect(reference, &QPushButton::clicked, this, &frmFootNotes::insertReference);
  connect(footnote, &QPushButton::clicked, this, &frmFootNotes::insertFootnote);
  connect(m_textEnd, &QPushButton::clicked, this, &frmFootNotes::textEndOrBack);
  connect(closeButton, &QPushButton::clicked, this, &QDialog::reject);
  connect(m_number, &QLineEdit::textEdited, this, &frmFootNotes::numberEdited);
  // Catches the empty field that numberEdited leaves alone while the user is typing.
  connect(m_number, &QLineEdit::editingFinished, this, &frmFootNotes::correctNumber);
  connect(m_numberBar, &QScrollBar::valueChanged, this,
          [this](int value) { m_number->setText(QString::number(value)); });

  Procedure proc(kModule, QStringLiteral("frmFootNotes"));
  // A stored style outside 0 to 2 is clamped to that range; for example, 5 becomes 2.
  proc.step([&] { m_style->setCurrentIndex(qBound(0, int(keys::FootnoteStyleChoice.number()), 2)); });
  proc.step([&] {
    setFixedSize(sizeHint());
    // The stored position is in twips and is converted to pixels here; done stores it back the
    // same way.
    move(TwipsToPixels(keys::FootnotesLeft.number()), TwipsToPixels(keys::FootnotesTop.number()));
  });
}

void frmFootNotes::numberEdited() {
  const int value = m_number->text().toInt();
  // Example: typing "0" gives "1" at once, while clearing the field leaves it empty until editing
  // finishes.
  if (value <= 0) {
    // An empty or zero number is corrected at once, as the text cannot stand for a footnote.
    if (!m_number->text().isEmpty()) m_number->setText(QStringLiteral("1"));
    return;
  }
  // Blocked so that the bar's valueChanged does not rewrite the text the user is typing.
  const QSignalBlocker quiet(m_numberBar);
  m_numberBar->setValue(value);
}

void frmFootNotes::correctNumber() {
  if (m_number->text().toInt() <= 0) m_number->setText(QStringLiteral("1"));
}

// Clamped so that index -1 (nothing chosen) still picks a valid marker set.
FootnoteMarkers frmFootNotes::markers() const { return m_markers[qBound(0, m_style->currentIndex(), 2)]; }

void frmFootNotes::insert(const QString &markup) {
  Procedure proc(QStringLiteral("frmMain"), QStringLiteral("insert"));
  // The markers already follow the option as it was when the window opened.
  proc.step([&] { m_document.insertText(markup, TagCase::AsGiven); });
}

void frmFootNotes::insertReference() {
  // Runs first so that an empty or zero number never goes into the markup.
  correctNumber();
  insert(footnoteReference(markers(), m_number->text()));
}

void frmFootNotes::insertFootnote() {
  correctNumber();
  QString text = m_text->toPlainText();
  // Line breaks in the footnote text become CR LF, as in the rest of the inserted markup.
  text.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
  insert(footnoteEntry(markers(), m_number->text(), text));
}

void frmFootNotes::textEndOrBack() {
  Procedure proc(kModule, QStringLiteral("textEndOrBack"));
  if (!m_document.hasDocument()) return;
  proc.step([&] {
    m_document.showSource();
    // The caption holds the state: at "&Textend" the button saves the selection and jumps to the
    // end of the text; otherwise it restores the saved selection.
    if (m_textEnd->text() == kTextEnd) {
      m_remembered = m_document.selection();
      m_document.select(m_document.textEnd(), true);
      m_textEnd->setText(kBack);
    } else {
      m_document.select(m_remembered, true);
      m_textEnd->setText(kTextEnd);
    }
    // The editor takes the focus so the user can type at the new place at once.
    m_document.focusEditor();
  });
}

void frmFootNotes::done(int result) {
  Procedure quiet(kModule, QStringLiteral("done"), Procedure::Mode::Quiet);
  quiet.step([&] { keys::FootnoteStyleChoice.write(long(m_style->currentIndex())); });
  quiet.step([&] {
    keys::FootnotesLeft.write(PixelsToTwips(x()));
    keys::FootnotesTop.write(PixelsToTwips(y()));
  });
  // deleteLater frees the window once control returns to the event loop, so nothing may use it
  // after done.
  QDialog::done(result);
  deleteLater();
}

}  // namespace qv
