/*
 * Builds the "HTML Wizard" dialog: four stacked pages of fields (main, body, metatags, finished),
 * stepped through with Back and Next, where Next on the last page becomes Finish. The constructor
 * lays out the pages, wires the chooser buttons and fills every field from the remembered wizard
 * settings, falling back to the user's own name and e-mail address where nothing is kept. The five
 * colour boxes and the background picture field feed a live preview; it is refreshed after each
 * chooser and, through the event filter, when a box loses focus. Finish asks before replacing an
 * existing file, turns the fields into a WizardPage with collect(), builds the text with
 * buildWizardPage() and can save the fields as defaults. It clears the cancel flag before
 * accepting, so a caller reads DocText() and Filename() only when Cancel() is false.
 */
#include "newpages/frmwizard.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <QVersionNumber>

#include "controls/dialoghelp.h"
#include "controls/xcdlg.h"
#include "core/apppaths.h"
#include "core/errorreport.h"
#include "core/helpers.h"
#include "core/helptopics.h"
#include "core/prompt.h"
#include "core/settingkeys.h"
#include "core/version.h"
#include "document/busypointer.h"
#include "document/documentinsertion.h"
#include "markupdialogs/dialogparts.h"

namespace qv {

namespace {
// Module name given to the Procedure objects of the constructor and of build().
const QString kModule = QStringLiteral("frmWizard");

// The name is joined as is, so "type.txt" yields programDir followed by "config/type.txt".
QString configFile(const char *name) {
  return appPaths().programDir + QStringLiteral("config/") + QLatin1String(name);
}

// An editable combo box filled with the lines of a config file. NoInsert keeps typed text as edit
// text without adding it to the list, which is why remembered values are restored with
// setEditText() even when the list does not hold them.
QComboBox *listBox(QWidget *parent, const char *name, const char *file) {
  auto *box = new QComboBox(parent);
  box->setObjectName(QLatin1String(name));
  box->setEditable(true);
  box->setInsertPolicy(QComboBox::NoInsert);
  box->addItems(ReadComboLines(configFile(file)));
  // Long document type lines must not make the wizard as wide as they are.
  box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  // Under AdjustToMinimumContentsLengthWithIcon the box is sized for 24 characters, whatever the
  // longest line is.
  box->setMinimumContentsLength(24);
  return box;
}
}  // namespace

// The profile file that the keys::Wizard* settings read and write.
QString frmWizard::settingsFile() { return settingsFilePath(SettingsFile::Wizard); }

frmWizard::frmWizard(QWidget *owner, bool lowerCase, const DocumentInsertion *editor)
    : QDialog(owner), m_lowerCase(lowerCase), m_editor(editor) {
  setObjectName(QStringLiteral("frmWizard"));
  // The busy pointer stays up for the whole construction, which includes reading the three config
  // lists and every remembered entry.
  BusyPointer busy;
  // Each field is named so that field() and the dialog's object-name lookups can find it.
  const auto line = [this](const char *name) {
    auto *edit = new QLineEdit(this);
    edit->setObjectName(QLatin1String(name));
    return edit;
  };
  // The field takes all spare width and the chooser button keeps its own size.
  const auto withButton = [this](QWidget *field, QToolButton *button) {
    auto *row = new QHBoxLayout;
    row->addWidget(field, 1);
    row->addWidget(button);
    return row;
  };
  // The buddy makes the label's mnemonic move focus to its field.
  const auto labelled = [this](const char *caption, QWidget *buddy) {
    auto *label = new QLabel(QLatin1String(caption), this);
    label->setBuddy(buddy);
    return label;
  };

  // Page 1: Main.
  auto *main = new QGroupBox(QStringLiteral("Main"), this);
  auto *mainForm = new QFormLayout(main);
  m_file = line("txtDocfile");
  QToolButton *fileButton = chooserButton(QStringLiteral("cmdBrowse"), QStringLiteral("Save"), false, this);
  m_title = line("txtTitle");
  m_docType = listBox(this, "cboDocType", "type.txt");
  m_css = line("txtCSS");
  QToolButton *cssButton = chooserButton(QStringLiteral("cmdCSS"), QStringLiteral("Browse"), false, this);
  mainForm->addRow(labelled("&Filename:", m_file), withButton(m_file, fileButton));
  mainForm->addRow(labelled("Title:", m_title), m_title);
  mainForm->addRow(labelled("&Documenttype:", m_docType), m_docType);
  mainForm->addRow(labelled("&Stylesheets:", m_css), withButton(m_css, cssButton));

  // Page 2: Body.
  auto *bodyPage = new QGroupBox(QStringLiteral("Body"), this);
  auto *bodyLayout = new QGridLayout(bodyPage);
  m_picture = line("txtBackPic");
  QToolButton *pictureButton =
      chooserButton(QStringLiteral("cmdBackPic"), QStringLiteral("Browse"), false, this);
  bodyLayout->addWidget(labelled("Background&picture:", m_picture), 0, 0);
  bodyLayout->addLayout(withButton(m_picture, pictureButton), 0, 1, 1, 2);
  auto *colours = new QGroupBox(QStringLiteral("Colors"), bodyPage);
  auto *colourGrid = new QGridLayout(colours);
  const char *const colourCaptions[] = {
      "&Background:", "&Text:", "&Link:", "&Visited Link:", "&Active Link:"};
  // Index 0 is the background colour; indices 1 to 4 colour the sample labels (text, link,
  // visited, active), matching WizardPage::colours.
  for (int i = 0; i < 5; ++i) {
    m_colours[i] = new ColourEdit(colours);
    m_colours[i]->setObjectName(QStringLiteral("txtBColor%1").arg(i));
    // Typed colours reach the preview through eventFilter() when the box loses focus.
    m_colours[i]->installEventFilter(this);
    QToolButton *button =
        chooserButton(QStringLiteral("cmdBColor%1").arg(i), QStringLiteral("Choose Color"), true, colours);
    connect(button, &QToolButton::clicked, this, [this, i] {
      // The dialog starts from the box's current colour; a negative result leaves the box
      // unchanged.
      const long chosen = DLG_Color(this, 0, colourValueOfText(m_colours[i]->text()));
      if (chosen < 0) return;
      m_colours[i]->setText(RGB2Hex(chosen));
      applyColour(i);
    });
    colourGrid->addWidget(labelled(colourCaptions[i], m_colours[i]), i, 0);
    colourGrid->addWidget(m_colours[i], i, 1);
    colourGrid->addWidget(button, i, 2);
  }
  // The preview paints the background colour and picture behind the four sample labels;
  // m_samples[i] shows colour i + 1.
  m_preview = new TilePreview(QStringLiteral("possible."), bodyPage);
  m_preview->setObjectName(QStringLiteral("picPreview"));
  m_preview->setFixedSize(150, 130);
  auto *sampleLayout = new QVBoxLayout(m_preview);
  const char *const sampleTexts[] = {"Text", "Link", "Visited link", "Ative Link"};
  for (int i = 0; i < 4; ++i) {
    m_samples[i] = new QLabel(QLatin1String(sampleTexts[i]), m_preview);
    m_samples[i]->setObjectName(QStringLiteral("lblColor%1").arg(i));
    sampleLayout->addWidget(m_samples[i]);
  }
  sampleLayout->addStretch();
  bodyLayout->addWidget(colours, 1, 0, 1, 2);
  bodyLayout->addWidget(m_preview, 1, 2, Qt::AlignTop);

  // Page 3: Metatags.
  auto *metaPage = new QGroupBox(QStringLiteral("Metatags"), this);
  auto *metaForm = new QFormLayout(metaPage);
  m_description = line("txtDescription");
  m_type = listBox(this, "cbomType", "doctype.txt");
  m_keywords = line("txtKeywords");
  m_creation = line("txtCreation");
  m_expires = line("txtExpires");
  m_revisit = line("txtRevisit");
  m_noIndex = new QCheckBox(QStringLiteral("Do&n't index"), this);
  m_noIndex->setObjectName(QStringLiteral("chkNoIndex"));
  m_noFollow = new QCheckBox(QStringLiteral("Don't follo&w Links"), this);
  m_noFollow->setObjectName(QStringLiteral("chkNoFollow"));
  m_copyright = line("txtCopyright");
  m_email = line("txtEmail");
  m_language = listBox(this, "cboLanguage", "lang.txt");
  metaForm->addRow(labelled("&Description:", m_description), m_description);
  metaForm->addRow(labelled("Type:", m_type), m_type);
  metaForm->addRow(labelled("&Keywords (seperated with commas):", m_keywords), m_keywords);
  metaForm->addRow(labelled("C&reation date (GTM):", m_creation), m_creation);
  metaForm->addRow(labelled("&Expires date (GTM):", m_expires), m_expires);
  auto *engines = new QGroupBox(QStringLiteral("Searchengines"), this);
  auto *engineForm = new QFormLayout(engines);
  engineForm->addRow(labelled("&Revisit:", m_revisit), m_revisit);
  engineForm->addRow(m_noIndex);
  engineForm->addRow(m_noFollow);
  metaForm->addRow(engines);
  metaForm->addRow(labelled("C&opyright:", m_copyright), m_copyright);
  metaForm->addRow(labelled("E-&Mail Address:", m_email), m_email);
  metaForm->addRow(labelled("&Language:", m_language), m_language);

  // Page 4: Finished.
  auto *finished = new QGroupBox(QStringLiteral("Finished"), this);
  auto *finishedLayout = new QVBoxLayout(finished);
  auto *done = new QLabel(
      QStringLiteral("All necessary inputs were feeded, click now 'Finsh' to build the Document."), finished);
  done->setWordWrap(true);
  m_saveDefaults = new QCheckBox(QStringLiteral("Save current Settings as default"), finished);
  m_saveDefaults->setObjectName(QStringLiteral("chkSave"));
  finishedLayout->addWidget(done);
  finishedLayout->addWidget(m_saveDefaults);
  finishedLayout->addStretch();

  // The stack order gives the indices that showPage() clamps to (0 to 3), with 3 as the Finish
  // page.
  m_pages = new QStackedWidget(this);
  for (QWidget *p : {static_cast<QWidget *>(main), static_cast<QWidget *>(bodyPage),
                     static_cast<QWidget *>(metaPage), static_cast<QWidget *>(finished)})
    m_pages->addWidget(p);

  m_back = new QPushButton(QStringLiteral("< Back"), this);
  m_back->setObjectName(QStringLiteral("cmdPrev"));
  m_next = new QPushButton(QStringLiteral("Next >"), this);
  m_next->setObjectName(QStringLiteral("cmdNext"));
  // Next is the default button so Return moves on; the other buttons are not auto-default, so
  // focus on them does not take Return over.
  m_next->setDefault(true);
  auto *cancel = new QPushButton(QStringLiteral("Cancel"), this);
  cancel->setObjectName(QStringLiteral("cmdCancel"));
  auto *help = new QPushButton(QStringLiteral("&Help"), this);
  help->setObjectName(QStringLiteral("cmdHelp"));
  for (QPushButton *b : {m_back, cancel, help}) b->setAutoDefault(false);
  auto *buttons = new QHBoxLayout;
  buttons->addStretch();
  for (QPushButton *b : {m_back, m_next, cancel, help}) buttons->addWidget(b);
  auto *layout = new QVBoxLayout(this);
  layout->addWidget(m_pages, 1);
  layout->addLayout(buttons);

  // showPage() clamps, so Back on the first page stays there.
  connect(m_back, &QPushButton::clicked, this, [this] { showPage(m_page - 1); });
  connect(m_next, &QPushButton::clicked, this, &frmWizard::next);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(help, &QPushButton::clicked, this, [this] { showHelpTopic(this, topicHtmlWizard); });
  UseDialogHelp(this, topicHtmlWizard);
  // The save chooser already asks about overwriting, so the chosen name is kept in m_chosenFile
  // and mayReplaceFile() asks again only if the field is edited afterwards.
  connect(fileButton, &QToolButton::clicked, this, [this] {
    const FileChoice choice =
        DLG_Save(this, QStringLiteral("HTML Files (*.htm)|*.htm|All files (*.*)|*.*"), m_file->text(),
                 QStringLiteral("htm"), ofn::OverwritePrompt, QStringLiteral("Save as"), 1, QString());
    if (!choice.chosen) return;
    m_file->setText(choice.fileName);
    m_chosenFile = choice.fileName;
  });
  connect(cssButton, &QToolButton::clicked, this, [this] {
    const FileChoice choice =
        DLG_Open(this, QStringLiteral("Style Sheets (*.css)|*.css|All files (*.*)|*.*"), m_css->text(),
                 QStringLiteral("css"), ofn::HideReadOnly, QStringLiteral("Style Sheets"), 1, pageFolder());
    if (choice.chosen) m_css->setText(choice.fileName);
  });
  connect(pictureButton, &QToolButton::clicked, this, [this] {
    const QString chosen = chooseBackgroundPicture(this, m_picture->text());
    if (chosen.isEmpty()) return;
    m_picture->setText(chosen);
    showPicture();
  });
  // Picture paths typed by hand reach the preview when the field loses focus.
  m_picture->installEventFilter(this);

  // The remembered entries, with the user's own details where none are kept.
  Procedure proc(kModule, QStringLiteral("frmWizard"));
  proc.step([&] {
    m_title->setText(keys::WizardTitle.read());
    const QString docType = keys::WizardDocType.read();
    // With no remembered document type, entry 15 is chosen only when the list holds more than 15
    // lines: a type.txt of 20 lines selects its 16th line; one of 10 lines leaves the box empty.
    if (docType.isEmpty())
      m_docType->setCurrentIndex(m_docType->count() > 15 ? 15 : -1);
    else
      m_docType->setEditText(docType);
    m_css->setText(keys::WizardStyleSheet.read());
    m_picture->setText(keys::WizardBackPicture.read());
    for (int i = 0; i < 5; ++i) {
      m_colours[i]->setText(keys::WizardColours[i].read());
      applyColour(i);
    }
    m_description->setText(keys::WizardDescription.read());
    const QString type = keys::WizardType.read();
    // With no remembered type or language, the first line of the list is chosen, or nothing when
    // the list is empty.
    if (type.isEmpty())
      m_type->setCurrentIndex(m_type->count() > 0 ? 0 : -1);
    else
      m_type->setEditText(type);
    m_keywords->setText(keys::WizardKeywords.read());
    const QString revisit = keys::WizardRevisit.read();
    // An empty remembered revisit value gives "30 days".
    m_revisit->setText(revisit.isEmpty() ? QStringLiteral("30 days") : revisit);
    // The check boxes are stored as "1" or "0", as saveDefaults() writes them; any other text
    // reads as unchecked.
    m_noIndex->setChecked(keys::WizardNoIndex.read() == QLatin1String("1"));
    m_noFollow->setChecked(keys::WizardNoFollow.read() == QLatin1String("1"));
    const QString copyright = keys::WizardCopyright.read();
    m_copyright->setText(copyright.isEmpty() ? keys::OwnName.read() + QStringLiteral(" - ") +
                                                   QString::number(QDate::currentDate().year())
                                             : copyright);
    const QString email = keys::WizardEmail.read();
    // Likewise an empty remembered e-mail address falls back to the user's own.
    m_email->setText(email.isEmpty() ? keys::OwnEmail.read() : email);
    const QString language = keys::WizardLanguage.read();
    if (language.isEmpty())
      m_language->setCurrentIndex(m_language->count() > 0 ? 0 : -1);
    else
      m_language->setEditText(language);
  });
  // The colour loop already refreshed the preview; this call covers a dialog whose settings read
  // nothing.
  showPicture();
  // Sets the first page, Back disabled, the "Next >" caption and the window title.
  showPage(0);
}

// Searches all descendants by object name and returns null when no QLineEdit has that name.
QLineEdit *frmWizard::field(const char *name) const { return findChild<QLineEdit *>(QLatin1String(name)); }

QString frmWizard::Filename() const { return m_file->text(); }

// Uses the folder of the page path only when the path is non-empty, absolute and its folder
// exists; a relative or unsaved name falls back to linkStartFolder().
QString frmWizard::pageFolder() const {
  // The style sheet is linked from the page, so its chooser starts where the page will be.
  const QFileInfo page(m_file->text().trimmed());
  if (!m_file->text().trimmed().isEmpty() && page.isAbsolute() && page.absoluteDir().exists())
    return page.absolutePath();
  return linkStartFolder();
}

void frmWizard::showPage(int page) {
  // Out-of-range requests are clamped, for example -1 becomes 0 and 4 becomes 3.
  m_page = qBound(0, page, 3);
  m_pages->setCurrentIndex(m_page);
  m_back->setEnabled(m_page != 0);
  if (m_page == 3) {
    m_next->setText(QStringLiteral("Finish"));
    setWindowTitle(QStringLiteral("HTML Wizard - Finished"));
  } else {
    m_next->setText(QStringLiteral("Next >"));
    // The title counts from one, so index 1 shows "Step 2".
    setWindowTitle(QStringLiteral("HTML Wizard - Step %1").arg(m_page + 1));
  }
}

// Next builds only on the Finish page; on the others it advances one page.
void frmWizard::next() {
  if (m_page == 3)
    build();
  else
    showPage(m_page + 1);
}

// Watches focus-out on the picture field and the colour boxes, then passes the event on unchanged
// so the widgets still handle it.
bool frmWizard::eventFilter(QObject *watched, QEvent *event) {
  if (event->type() == QEvent::FocusOut) {
    if (watched == m_picture) showPicture();
    for (int i = 0; i < 5; ++i)
      if (watched == m_colours[i]) applyColour(i);
  }
  return QDialog::eventFilter(watched, event);
}

// Text that makes no valid colour resets the preview background to the dialog's window colour and
// a sample to black. Index 2 (link), for example, recolours m_samples[1].
void frmWizard::applyColour(int index) {
  const QColor colour = colourOfText(m_colours[index]->text());
  if (index == 0) {
    m_preview->setBackground(colour.isValid() ? colour : palette().color(QPalette::Window));
  } else {
    QPalette p = m_samples[index - 1]->palette();
    p.setColor(QPalette::WindowText, colour.isValid() ? colour : QColor(Qt::black));
    m_samples[index - 1]->setPalette(p);
  }
  // The picture is laid again after the background changes.
  showPicture();
}

// Whitespace around the typed path is dropped before the preview loads it.
void frmWizard::showPicture() { m_preview->setPicture(m_picture->text().trimmed()); }

// Copies the fields into a WizardPage. Combo boxes give currentText(), so typed entries that are
// not in the list are kept.
WizardPage frmWizard::collect() const {
  WizardPage p;
  p.fileName = m_file->text();
  p.title = m_title->text();
  p.docType = m_docType->currentText();
  p.styleSheet = m_css->text();
  p.backgroundPicture = m_picture->text();
  for (int i = 0; i < 5; ++i) p.colours[i] = m_colours[i]->text();
  p.description = m_description->text();
  p.type = m_type->currentText();
  p.keywords = m_keywords->text();
  p.creation = m_creation->text();
  p.expires = m_expires->text();
  p.revisit = m_revisit->text();
  p.copyright = m_copyright->text();
  p.email = m_email->text();
  p.language = m_language->currentText();
  p.noIndex = m_noIndex->isChecked();
  p.noFollow = m_noFollow->isChecked();
  // The author comes from the user's settings, not from a field of the dialog.
  p.author = keys::OwnName.read();
  // kVersion "1.2.3" gives 1, 2 and 3; a missing segment reads as 0.
  const QVersionNumber v = QVersionNumber::fromString(QLatin1String(kVersion));
  p.generator = wizardGenerator(v.majorVersion(), v.minorVersion(), v.microVersion());
  p.lowerCase = m_lowerCase;
  p.lowerCaseFiles = keys::LowerCaseFileNames.flag();
  return p;
}

// Stores the fields that the constructor reads back; the file name and the creation and expires
// dates are not kept.
void frmWizard::saveDefaults() {
  keys::WizardTitle.write(m_title->text());
  keys::WizardDocType.write(m_docType->currentText());
  keys::WizardStyleSheet.write(m_css->text());
  keys::WizardBackPicture.write(m_picture->text());
  for (int i = 0; i < 5; ++i) keys::WizardColours[i].write(m_colours[i]->text());
  keys::WizardKeywords.write(m_keywords->text());
  keys::WizardDescription.write(m_description->text());
  keys::WizardCopyright.write(m_copyright->text());
  keys::WizardEmail.write(m_email->text());
  keys::WizardLanguage.write(m_language->currentText());
  keys::WizardRevisit.write(m_revisit->text());
  keys::WizardNoIndex.write(m_noIndex->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
  keys::WizardNoFollow.write(m_noFollow->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
  keys::WizardType.write(m_type->currentText());
}

// Returns true without asking when the name is empty, is the file the save chooser took, or names
// nothing that is a file (a folder counts as no file). Otherwise the user is asked, with a note
// when the file is open in the editor with unsaved changes.
bool frmWizard::mayReplaceFile() {
  const QString name = m_file->text();
  if (name.isEmpty() || name == m_chosenFile || !QFileInfo(name).isFile()) return true;
  QString question = QStringLiteral("The file \"%1\" already exists.").arg(name);
  if (m_editor && m_editor->isOpenAndModified(name))
    question += QStringLiteral("\r\nIt is open in the editor with changes that are not saved.");
  question += QStringLiteral("\r\nDo you want to replace it?");
  return Prompt(question, PromptIcon::Exclamation, PromptButtons::YesNo, 1) == PromptAnswer::Yes;
}

// A refused replacement returns to the first page with focus in the file name so it can be
// changed.
void frmWizard::build() {
  if (!mayReplaceFile()) {
    showPage(0);
    m_file->setFocus();
    return;
  }
  Procedure proc(kModule, QStringLiteral("build"));
  BusyPointer busy;
  // The text is built before the defaults are saved, each in its own Procedure step.
  proc.step([&] { m_docText = buildWizardPage(collect()); });
  if (m_saveDefaults->isChecked()) proc.step([&] { saveDefaults(); });
  // Cleared before accept() so Cancel() is already false when exec() returns.
  m_cancel = false;
  accept();
}

}  // namespace qv
