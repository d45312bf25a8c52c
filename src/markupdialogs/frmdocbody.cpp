/*
 * Dialog that edits the page's BODY start tag. The constructor builds a picture field, five colour
 * fields, two margin fields and a preview, then calls readTag, which looks for the tag, selects it
 * in the document and loads its attributes into the fields. Focus-out events and the two choosers
 * keep the preview in step with the fields. On OK, writeTag starts from the attributes that were
 * read, overwrites those the dialog shows, builds a new tag and inserts it over the selection, or
 * at the caret when the page had no tag. m_read, m_readPicture and m_hasTag carry what readTag
 * found over to writeTag.
 */
#include "markupdialogs/frmdocbody.h"

#include <QDialogButtonBox>
#include <QEvent>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "controls/cdlgex.h"
#include "controls/xcdlg.h"
#include "core/errorreport.h"
#include "core/helpers.h"
#include "core/helptopics.h"
#include "core/paths.h"
#include "document/documentinsertion.h"
#include "html/insertionrules.h"
#include "markupdialogs/dialogparts.h"
#include "markupdialogs/fileinsertion.h"

namespace qv {

namespace {
const QString kModule = QStringLiteral("frmDocBody");

// Folder of the document file with a trailing "/", the base for turning the background address
// into a path; an empty file name gives an empty base.
QString folderOf(const QString &file) {
  if (file.isEmpty()) return QString();
  return QFileInfo(file).absolutePath() + QLatin1Char('/');
}
}  // namespace

frmDocBody::frmDocBody(DocumentInsertion &document) : QDialog(document.dialogOwner()), m_document(document) {
  setObjectName(QStringLiteral("frmDocBody"));
  setWindowTitle(QStringLiteral("Document Body"));

  auto *grid = new QGridLayout;
  auto *pictureLabel = new QLabel(QStringLiteral("Back&picture:"), this);
  m_picture = new QLineEdit(this);
  m_picture->setObjectName(QStringLiteral("txtBackPic"));
  pictureLabel->setBuddy(m_picture);
  QToolButton *browseButton =
      chooserButton(QStringLiteral("cmdBackPicBrowse"), QStringLiteral("Browse"), false, this);
  grid->addWidget(pictureLabel, 0, 0);
  grid->addWidget(m_picture, 0, 1);
  grid->addWidget(browseButton, 0, 2);
  const char *const captions[] = {
      "&Backcolor:", "&Textcolor:", "&Linkcolor:", "&Visited Link:", "&Active Link:"};
  // Index i links the caption, the colour field and its chooser button with the value arrays in
  // readTag and writeTag: 0 is the background colour, 1 to 4 are the text and link colours shown
  // by the samples.
  for (int i = 0; i < 5; ++i) {
    auto *label = new QLabel(QLatin1String(captions[i]), this);
    m_colours[i] = new ColourEdit(this);
    m_colours[i]->setObjectName(QStringLiteral("txtColor%1").arg(i));
    label->setBuddy(m_colours[i]);
    // The filter lets eventFilter refresh the preview each time the user leaves this field.
    m_colours[i]->installEventFilter(this);
    QToolButton *button =
        chooserButton(QStringLiteral("cmdColorChoose%1").arg(i), QStringLiteral("Choose Color"), true, this);
    connect(button, &QToolButton::clicked, this, [this, i] { chooseColour(i); });
    grid->addWidget(label, i + 1, 0);
    grid->addWidget(m_colours[i], i + 1, 1);
    grid->addWidget(button, i + 1, 2);
  }

  auto *margins = new QGroupBox(QStringLiteral("Only Internet Explorer V. 2.x and higher"), this);
  auto *marginGrid = new QGridLayout(margins);
  m_topMargin = new NumberEdit(true, margins);
  m_topMargin->setObjectName(QStringLiteral("txtTopMargin"));
  m_leftMargin = new NumberEdit(true, margins);
  m_leftMargin->setObjectName(QStringLiteral("txtLeftMargin"));
  auto *topLabel = new QLabel(QStringLiteral("&Upper Margin:"), margins);
  topLabel->setBuddy(m_topMargin);
  auto *leftLabel = new QLabel(QStringLiteral("Left &Margin:"), margins);
  leftLabel->setBuddy(m_leftMargin);
  marginGrid->addWidget(topLabel, 0, 0);
  marginGrid->addWidget(m_topMargin, 0, 1);
  marginGrid->addWidget(leftLabel, 1, 0);
  marginGrid->addWidget(m_leftMargin, 1, 1);

  m_preview = new TilePreview(QStringLiteral("possible"), this);
  m_preview->setObjectName(QStringLiteral("picPreview"));
  m_preview->setFixedSize(170, 130);
  auto *samples = new QVBoxLayout(m_preview);
  const char *const sampleTexts[] = {"Text", "Link", "Visited Link", "Active Link"};
  // Sample i shows colour field i + 1, because applyColour uses index - 1; the three link samples
  // (i > 0) are underlined.
  for (int i = 0; i < 4; ++i) {
    m_samples[i] = new QLabel(QLatin1String(sampleTexts[i]), m_preview);
    m_samples[i]->setObjectName(QStringLiteral("lblSample%1").arg(i));
    QFont font = m_samples[i]->font();
    font.setUnderline(i > 0);
    m_samples[i]->setFont(font);
    samples->addWidget(m_samples[i]);
  }
  samples->addStretch();

  // The callback given here is writeTag, which accepts the dialog itself once the tag is written.
  QDialogButtonBox *buttons = dialogButtons(this, Qt::Vertical, topicDocumentBody, [this] { writeTag(); });
  connect(browseButton, &QToolButton::clicked, this, &frmDocBody::browse);
  m_picture->installEventFilter(this);

  auto *left = new QVBoxLayout;
  left->addLayout(grid);
  left->addWidget(margins);
  auto *right = new QVBoxLayout;
  right->addWidget(m_preview);
  right->addStretch();
  right->addWidget(buttons);
  auto *layout = new QHBoxLayout(this);
  layout->addLayout(left);
  layout->addLayout(right);

  // Runs after every field exists, because it fills them, and before the fixed size is taken.
  readTag();
  setFixedSize(sizeHint());
}

void frmDocBody::readTag() {
  Procedure proc(kModule, QStringLiteral("readTag"));
  // Without a document nothing is selected, m_hasTag stays false and the fields stay empty.
  if (!m_document.hasDocument()) return;
  proc.step([&] {
    const QString text = m_document.text();
    const TagSpan span = findStartTag(text, QStringLiteral("body"));
    if (!span.found) return;
    // OK replaces exactly this: the selection made here.
    const TextSpot from = EndOfInsertedText(text.left(span.start), TextSpot{});
    const TextSpot to = EndOfInsertedText(text.mid(span.start, span.end - span.start), from);
    m_document.select(htmRange{from.line, from.column, to.line, to.column}, true);
    m_hasTag = true;
    m_read = readBodyTag(text.mid(span.start, span.end - span.start));
  });
  // When no tag was found, the fields keep their empty starting values.
  if (!m_hasTag) return;
  proc.step([&] {
    // The address is resolved against the document's folder and kept in m_readPicture, so writeTag
    // can tell whether the user changed it.
    if (!m_read.background.isEmpty())
      m_readPicture = URL2File(m_read.background, folderOf(m_document.fileName()));
    m_picture->setText(m_readPicture);
  });
  const QString *values[] = {&m_read.bgcolor, &m_read.text, &m_read.link, &m_read.vlink, &m_read.alink};
  for (int i = 0; i < 5; ++i) m_colours[i]->setText(*values[i]);
  m_topMargin->setText(m_read.topMargin);
  m_leftMargin->setText(m_read.leftMargin);
  // Colours are applied only after every field is filled, so the preview shows the tag as read
  // straight away.
  for (int i = 0; i < 5; ++i) applyColour(i);
  showPicture();
}

bool frmDocBody::eventFilter(QObject *watched, QEvent *event) {
  // The preview follows the fields only when focus leaves them, not on each keystroke.
  if (event->type() == QEvent::FocusOut) {
    if (watched == m_picture) showPicture();
    for (int i = 0; i < 5; ++i)
      if (watched == m_colours[i]) {
        applyColour(i);
        showPicture();
      }
  }
  return QDialog::eventFilter(watched, event);
}

void frmDocBody::applyColour(int index) {
  const QColor colour = m_colours[index]->colour();
  // Index 0 colours the preview background; the others colour sample index - 1, or black when the
  // field holds no valid colour.
  if (index == 0) {
    m_preview->setBackground(colour);
    return;
  }
  QPalette palette = m_samples[index - 1]->palette();
  palette.setColor(QPalette::WindowText, colour.isValid() ? colour : QColor(Qt::black));
  m_samples[index - 1]->setPalette(palette);
}

void frmDocBody::showPicture() {
  Procedure proc(kModule, QStringLiteral("showPicture"));
  proc.step([&] { m_preview->setPicture(m_picture->text().trimmed()); });
}

void frmDocBody::browse() {
  Procedure proc(kModule, QStringLiteral("browse"));
  proc.step([&] {
    const QString chosen = chooseBackgroundPicture(this, m_picture->text());
    if (chosen.isEmpty()) return;
    m_picture->setText(chosen);
    showPicture();
  });
}

void frmDocBody::chooseColour(int index) {
  Procedure proc(kModule, QStringLiteral("chooseColour"));
  proc.step([&] {
    // The chooser starts from the field's current colour; a negative result counts as a cancel and
    // leaves the field as it was.
    const long chosen = DLG_Color(this, 0, colourValueOfText(m_colours[index]->text()));
    if (chosen < 0) return;
    m_colours[index]->setText(RGB2Hex(chosen));
    applyColour(index);
    showPicture();
  });
}

void frmDocBody::writeTag() {
  Procedure proc(kModule, QStringLiteral("writeTag"));
  if (!m_document.hasDocument()) {
    accept();
    return;
  }
  proc.step([&] { m_document.showSource(); });
  // Copying m_read keeps every BodyFields member that the lines below do not set.
  BodyFields fields = m_read;
  // An emptied field drops the background; an edited path, or any path when the tag had no
  // background, goes through fieldAddressFor.
  const QString picture = m_picture->text().trimmed();
  // An address the user left alone is written as the page holds it: turning it into a path
  // and back would change (or, for a web address, break) it.
  if (picture.isEmpty())
    fields.background.clear();
  else if (picture != m_readPicture.trimmed() || m_read.background.isEmpty())
    fields.background = fieldAddressFor(m_document, picture);
  QString *values[] = {&fields.bgcolor, &fields.text, &fields.link, &fields.vlink, &fields.alink};
  for (int i = 0; i < 5; ++i) *values[i] = m_colours[i]->text().trimmed();
  fields.topMargin = m_topMargin->text().trimmed();
  fields.leftMargin = m_leftMargin->text().trimmed();
  const QString tag = buildBodyTag(fields);
  // Without a BODY tag the new one goes in at the caret, replacing nothing of the page.
  if (!m_hasTag)
    proc.step([&] {
      const htmRange r = m_document.selection();
      // The selection shrinks to its start point, so insertText adds the tag without overwriting
      // the selected text.
      m_document.select(htmRange{r.StartLine, r.StartColumn, r.StartLine, r.StartColumn}, true);
    });
  // The tag is written in the case the user's tag setting asks for.
  proc.step([&] { m_document.insertText(tag, m_document.userTagCase()); });
  accept();
}

}  // namespace qv
