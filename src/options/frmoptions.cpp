/*
 * Builds the Options dialog: seven tab pages of setting controls above a row of OK, Cancel, Apply
 * and Help. One build method per page creates the controls, names them and keeps them in members;
 * the constructor adds the pages in tab order and ends with fill() once every control exists. OK
 * runs Apply() and closes only when it returns true, while Apply alone keeps the dialog open.
 * Ctrl+Tab and Ctrl+Shift+Tab turn the pages, moving focus to the first control of the new page.
 * Helpers in the unnamed namespace supply an address validator, a tool tip for clipped text and
 * check boxes and option buttons that switch as soon as their mnemonic is pressed.
 */
#include "options/frmoptions.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHostAddress>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QShortcutEvent>
#include <QSpinBox>
#include <QTabWidget>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

#include "core/desktop.h"
#include "external/programsearch.h"
#include "markupdialogs/dialogparts.h"

namespace qv {

namespace {

// The help topic the Help button opens.
constexpr int kHelpTopic = 21;

// A web server address as the local server takes it: anything QHostAddress reads. Characters
// no address holds are refused; the rest may stand half typed until Apply.
class AddressValidator : public QValidator {
 public:
  using QValidator::QValidator;
  // Any character outside letters, digits and ". : % _ -" is refused at once. Of the rest, an
  // empty box or text QHostAddress reads is Acceptable, so "::1" passes, while "192.168." or a
  // name like "localhost" stays Intermediate.
  State validate(QString &input, int &) const override {
    for (const QChar c : input)
      if (!c.isLetterOrNumber() && c != QLatin1Char('.') && c != QLatin1Char(':') && c != QLatin1Char('%') &&
          c != QLatin1Char('_') && c != QLatin1Char('-'))
        return Invalid;
    return input.isEmpty() || !QHostAddress(input).isNull() ? Acceptable : Intermediate;
  }
};

// Shows a box's whole text as its tool tip while the text is wider than the box.
class WholeTextTip : public QObject {
 public:
  // Parented to the box, so it is deleted with it.
  explicit WholeTextTip(QLineEdit *box) : QObject(box), m_box(box) {
    box->installEventFilter(this);
    connect(box, &QLineEdit::textChanged, this, [this] { update(); });
  }
  bool eventFilter(QObject *, QEvent *event) override {
    // Returns false so every event still reaches the box.
    if (event->type() == QEvent::Resize || event->type() == QEvent::Show) update();
    return false;
  }

 private:
  void update() {
    const QString text = m_box->text();
    // The text counts as wider once it needs more than the contents width less 8 pixels: with 200
    // pixels of contents, 195 pixels of text gets the tool tip and 150 pixels clears it.
    const bool wider = m_box->fontMetrics().horizontalAdvance(text) > m_box->contentsRect().width() - 8;
    m_box->setToolTip(wider ? text : QString());
  }
  QLineEdit *m_box;
};

// A check box or option button whose mnemonic sets it at once. Qt's own mnemonic shows a
// press for a moment before it sets the button, so a Return typed right after it would apply
// the old state.
template <class Button>
class ImmediateButton : public Button {
 public:
  using Button::Button;

 protected:
  // A shortcut event focuses the button and clicks it at once instead of passing to the base
  // class. When the mnemonic is ambiguous (several widgets share it), the button only takes focus,
  // so repeated presses move among them.
  bool event(QEvent *event) override {
    if (event->type() != QEvent::Shortcut) return Button::event(event);
    this->setFocus(Qt::ShortcutFocusReason);
    if (!static_cast<QShortcutEvent *>(event)->isAmbiguous()) this->click();
    // Returning true keeps the base class from handling the shortcut a second time.
    return true;
  }
};

// Creates a named line edit on the parent.
QLineEdit *lineEdit(QWidget *parent, const char *name) {
  auto *box = new QLineEdit(parent);
  box->setObjectName(QLatin1String(name));
  return box;
}

// The returned check box switches on its mnemonic without delay.
QCheckBox *checkBox(QWidget *parent, const char *name, const QString &caption) {
  auto *box = new ImmediateButton<QCheckBox>(caption, parent);
  box->setObjectName(QLatin1String(name));
  return box;
}

QRadioButton *radio(QWidget *parent, const QString &name, const QString &caption) {
  auto *button = new ImmediateButton<QRadioButton>(caption, parent);
  button->setObjectName(name);
  return button;
}

// With a buddy, the label's mnemonic moves focus to that widget.
QLabel *label(QWidget *parent, const QString &caption, QWidget *buddy = nullptr) {
  auto *text = new QLabel(caption, parent);
  if (buddy) text->setBuddy(buddy);
  return text;
}

// A label that wraps, for notes longer than the page is wide.
QLabel *note(QWidget *parent, const QString &text) {
  auto *line = label(parent, text);
  line->setWordWrap(true);
  return line;
}

// A box with its browse button beside it.
QHBoxLayout *withButton(QWidget *box, QWidget *button) {
  // The box takes all spare width.
  auto *row = new QHBoxLayout;
  row->addWidget(box, 1);
  row->addWidget(button);
  return row;
}

}  // namespace

frmOptions::frmOptions(QWidget *owner) : QDialog(owner) {
  setObjectName(QStringLiteral("frmOptions"));
  setWindowTitle(QStringLiteral("Options"));
  m_pages = new QTabWidget(this);
  m_pages->setObjectName(QStringLiteral("tbsOptions"));
  // Every page's tab in sight, so none is found only by scrolling the strip.
  m_pages->setUsesScrollButtons(false);
  // The tab order here is the order turnPage() walks through.
  m_pages->addTab(buildGeneral(), QStringLiteral("General"));
  m_pages->addTab(buildLog(), QStringLiteral("Log Edittime"));
  m_pages->addTab(buildMiscellaneous(), QStringLiteral("Miscellaneous"));
  m_pages->addTab(buildPersonal(), QStringLiteral("Personal"));
  m_pages->addTab(buildPrograms(), QStringLiteral("Programs"));
  m_pages->addTab(buildExplorer(), QStringLiteral("Explorer"));
  m_pages->addTab(buildServer(), QStringLiteral("HTTP Server"));

  auto *layout = new QVBoxLayout(this);
  layout->addWidget(m_pages);
  layout->addWidget(buttonRow());
  // Every page has its place; the dialog does not grow or shrink with one.
  layout->setSizeConstraint(QLayout::SetFixedSize);

  // Each shortcut turns by the given step, forward for 1 and backward for -1.
  const auto turn = [this](const QKeySequence &keys, int step) {
    auto *shortcut = new QShortcut(keys, this);
    connect(shortcut, &QShortcut::activated, this, [this, step] { turnPage(step); });
  };
  turn(QKeySequence(Qt::CTRL | Qt::Key_Tab), 1);
  // Shift+Tab arrives as Backtab; some keyboards leave it Tab with Shift.
  turn(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab), -1);
  turn(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Tab), -1);

  // Called last because it fills the controls created by the build methods.
  fill();
}

// Adding count before the modulo keeps the index non-negative: with seven pages, index 0 and step
// -1 give (0 - 1 + 7) % 7 = 6.
void frmOptions::turnPage(int step) {
  const int count = m_pages->count();
  m_pages->setCurrentIndex((m_pages->currentIndex() + step + count) % count);
  // The keyboard goes to the first thing of the page, not to whatever the old one had.
  QWidget *page = m_pages->currentWidget();
  // Walks the dialog's focus chain from the page until it comes back to the page or ends, skipping
  // widgets outside the page. The first enabled, visible control that takes Tab focus gets it; if
  // none does, focus stays where it was.
  for (QWidget *w = page->nextInFocusChain(); w && w != page; w = w->nextInFocusChain()) {
    if (!page->isAncestorOf(w)) continue;
    if (w->isEnabled() && w->isVisibleTo(page) && (w->focusPolicy() & Qt::TabFocus)) {
      w->setFocus(Qt::TabFocusReason);
      return;
    }
  }
}

QWidget *frmOptions::buildGeneral() {
  auto *page = new QWidget(m_pages);
  auto *grid = new QGridLayout(page);
  m_recent = new QSpinBox(page);
  m_recent->setObjectName(QStringLiteral("spnRecent"));
  // The setting holds the highest index of the list, the box the number of files.
  m_recent->setRange(1, 500);
  grid->addWidget(label(page, QStringLiteral("Count &Recent Files:"), m_recent), 0, 0);
  grid->addWidget(m_recent, 0, 1, Qt::AlignLeft);

  auto *startFrame = new QGroupBox(QStringLiteral("At Startup"), page);
  auto *startLayout = new QVBoxLayout(startFrame);
  const QString startCaptions[] = {
      QStringLiteral("Wait until the user makes something nice"), QStringLiteral("Show 'Open' Dialog"),
      QStringLiteral("Show 'New from Template' Dialog"), QStringLiteral("Load new Default Template"),
      QStringLiteral("Open last File")};
  // One option button for each of the five startup choices, named optStart0 to optStart4.
  for (int i = 0; i < 5; ++i) {
    m_start[i] = radio(startFrame, QStringLiteral("optStart%1").arg(i), startCaptions[i]);
    startLayout->addWidget(m_start[i]);
  }
  grid->addWidget(startFrame, 1, 0, 1, 2);

  m_dateFormat = lineEdit(page, "txtDateFormat");
  m_timeFormat = lineEdit(page, "txtTimeFormat");
  grid->addWidget(label(page, QStringLiteral("&Dateformat:"), m_dateFormat), 2, 0);
  grid->addWidget(m_dateFormat, 2, 1);
  grid->addWidget(label(page, QStringLiteral("&Timeformat:"), m_timeFormat), 3, 0);
  grid->addWidget(m_timeFormat, 3, 1);
  grid->addWidget(note(page, QStringLiteral("Note: use 'n' for Minutes, 'm' is reserved for Month.")), 4, 0,
                  1, 2);

  m_webOffline = checkBox(page, "chkWebOffline", QStringLiteral("&Webbrowser as default Offline"));
  m_backup = checkBox(page, "chkBackup", QStringLiteral("&Backup file (*.bak) from Original File"));
  grid->addWidget(m_webOffline, 5, 0, 1, 2);
  grid->addWidget(m_backup, 6, 0, 1, 2);

  m_tagLines = new QSpinBox(page);
  m_tagLines->setObjectName(QStringLiteral("spnTagLines"));
  // The box allows 10 to 100 visible lines.
  m_tagLines->setRange(10, 100);
  grid->addWidget(label(page, QStringLiteral("Count of visible &lines in  ComboBox \"Tags\":"), m_tagLines),
                  7, 0);
  grid->addWidget(m_tagLines, 7, 1, Qt::AlignLeft);

  m_exceptions = lineEdit(page, "txtSC");
  grid->addWidget(
      label(page, QStringLiteral("&Excepted Characters from Converting from/into HTML Code:"), m_exceptions),
      8, 0, 1, 2);
  grid->addWidget(m_exceptions, 9, 0, 1, 2);
  m_graphExt = lineEdit(page, "txtGraphExt");
  grid->addWidget(label(page, QStringLiteral("With a &Graphicsprogram associated Filetypes:"), m_graphExt),
                  10, 0, 1, 2);
  grid->addWidget(m_graphExt, 11, 0, 1, 2);
  // The empty row below the last field takes the spare height, so the controls stay at the top.
  grid->setRowStretch(12, 1);
  return page;
}

QWidget *frmOptions::buildLog() {
  auto *page = new QWidget(m_pages);
  auto *grid = new QGridLayout(page);
  m_enableLog = checkBox(page, "chkEnLog", QStringLiteral("&Enable Log"));
  // The frame follows this setting at once, so no restart is asked for.
  m_logStatus = checkBox(page, "chkLogStat", QStringLiteral("Display &Time in Statusbar"));
  // Switching the log off also clears the status bar option before the controls are enabled or
  // disabled again.
  connect(m_enableLog, &QCheckBox::toggled, this, [this](bool on) {
    if (!on) m_logStatus->setChecked(false);
    enableLogControls();
  });
  grid->addWidget(m_enableLog, 0, 0, 1, 3);
  grid->addWidget(m_logStatus, 1, 0, 1, 3);

  // The two option buttons choose between one log file and a file per document; each is followed
  // by its own fields.
  m_logOption[0] = radio(page, QStringLiteral("optLog0"), QStringLiteral("&One File for all Documents"));
  m_logOption[1] =
      radio(page, QStringLiteral("optLog1"), QStringLiteral("For each Document a &seperate File"));
  m_logFile = lineEdit(page, "txtLogfile");
  auto *browseFile = chooserButton(QStringLiteral("cmdLogfile"), QStringLiteral("Browse"), false, page);
  connect(browseFile, &QToolButton::clicked, this, [this] { browseLogFile(); });
  grid->addWidget(m_logOption[0], 2, 0, 1, 3);
  grid->addWidget(label(page, QStringLiteral("&File:"), m_logFile), 3, 0);
  grid->addLayout(withButton(m_logFile, browseFile), 3, 1, 1, 2);

  m_logFolder = lineEdit(page, "txtLogFolder");
  auto *browseFolderButton =
      chooserButton(QStringLiteral("cmdLogFolder"), QStringLiteral("Browse"), false, page);
  connect(browseFolderButton, &QToolButton::clicked, this,
          [this] { browseFolder(m_logFolder, QStringLiteral("Find Folder for Protocolls")); });
  m_docFolder = checkBox(page, "chkDocFolder", QStringLiteral("Folder from Do&cument"));
  m_logPrefix = lineEdit(page, "txtlogPrefix");
  grid->addWidget(m_logOption[1], 4, 0, 1, 3);
  grid->addWidget(label(page, QStringLiteral("Fol&der:"), m_logFolder), 5, 0);
  grid->addLayout(withButton(m_logFolder, browseFolderButton), 5, 1, 1, 2);
  grid->addWidget(m_docFolder, 6, 1, 1, 2);
  grid->addWidget(label(page, QStringLiteral("&Prefix:"), m_logPrefix), 7, 0);
  grid->addWidget(m_logPrefix, 7, 1);
  // A label with no buddy; it only describes what follows the prefix.
  grid->addWidget(label(page, QStringLiteral("& Name from the Document")), 7, 2);
  grid->setColumnStretch(1, 1);
  grid->setRowStretch(8, 1);
  return page;
}

QWidget *frmOptions::buildMiscellaneous() {
  auto *page = new QWidget(m_pages);
  auto *layout = new QVBoxLayout(page);
  m_tooltips = checkBox(page, "chkTooltip", QStringLiteral("T&ooltips for Files if this file exists"));
  m_intelliSense = checkBox(page, "chkIntelliSense", QStringLiteral("&IntelliSense"));
  // The object names stay as written, since other code may look the controls up by them.
  m_specialChars = checkBox(page, "chkCpecChar",
                            QStringLiteral("&Convert Special Characters automatically into HTML Code"));
  m_newLine = checkBox(page, "chkNewLine", QStringLiteral("&Jump into next line after inserting <BR>"));
  m_lowerCaseFiles =
      checkBox(page, "chkLowerCFile", QStringLiteral("Inser &Filenames in lower case (not recommended)"));
  m_pictureSizes = checkBox(page, "chkPicDim", QStringLiteral("Insert Height and &Width from Pictures"));
  m_altText =
      checkBox(page, "chkAlt",
               QStringLiteral("Insert &Alttext (filename - size) for Pictures (e.g. 'picture.jpg - 10 kb')"));
  m_tagLowerCase = checkBox(page, "chkTagLCase", QStringLiteral("Insert HTML &Tags in lower case"));
  m_ruler = checkBox(page, "chkRuler", QStringLiteral("Show &Ruler"));
  for (QCheckBox *box : {m_tooltips, m_intelliSense, m_specialChars, m_newLine, m_lowerCaseFiles,
                         m_pictureSizes, m_altText, m_tagLowerCase, m_ruler})
    layout->addWidget(box);

  auto *colours = new QGridLayout;
  const QString captions[] = {QStringLiteral("&Backcolor:"), QStringLiteral("For&ecolor:")};
  for (int i = 0; i < 2; ++i) {
    // The swatch is a framed label that paints its background; chooseRulerColour() sets its
    // colour.
    m_rulerColour[i] = new QLabel(page);
    m_rulerColour[i]->setObjectName(QStringLiteral("lblRulerColor%1").arg(i));
    m_rulerColour[i]->setFixedSize(48, 20);
    m_rulerColour[i]->setFrameShape(QFrame::Box);
    m_rulerColour[i]->setAutoFillBackground(true);
    QToolButton *button =
        chooserButton(QStringLiteral("cmdRulercolor%1").arg(i), QStringLiteral("Color"), true, page);
    connect(button, &QToolButton::clicked, this, [this, i] { chooseRulerColour(i); });
    // The label's buddy is the colour button, as the swatch takes no focus.
    colours->addWidget(label(page, captions[i], button), i, 0);
    colours->addWidget(m_rulerColour[i], i, 1);
    colours->addWidget(button, i, 2);
  }
  colours->setColumnStretch(3, 1);
  // The colour rows are indented under the ruler check box.
  colours->setContentsMargins(20, 0, 0, 0);
  layout->addLayout(colours);
  layout->addStretch();
  return page;
}

QWidget *frmOptions::buildPersonal() {
  auto *page = new QWidget(m_pages);
  auto *grid = new QGridLayout(page);
  grid->addWidget(
      note(page, QStringLiteral(
                     "Enter here some personal data, this is useful, because some Wizards use this data.")),
      0, 0, 1, 3);
  m_ownName = lineEdit(page, "txtPersName");
  m_ownEmail = lineEdit(page, "txtEmail");
  m_homepage = lineEdit(page, "txtHomepage");
  grid->addWidget(label(page, QStringLiteral("&Name:"), m_ownName), 1, 0);
  grid->addWidget(m_ownName, 1, 1, 1, 2);
  // Go buttons are not auto-default, so Return in a field does not open anything.
  const auto goButton = [&](const char *name, const std::function<void()> &go) {
    auto *button = new QPushButton(QStringLiteral("Go"), page);
    button->setObjectName(QLatin1String(name));
    button->setAutoDefault(false);
    connect(button, &QPushButton::clicked, this, go);
    return button;
  };
  grid->addWidget(label(page, QStringLiteral("E&mail Address:"), m_ownEmail), 2, 0);
  grid->addWidget(m_ownEmail, 2, 1);
  grid->addWidget(
      goButton(
          "cmdGoEmail",
          [this] { desktop().openAddress(QUrl(QStringLiteral("mailto:") + m_ownEmail->text().trimmed())); }),
      2, 2);
  grid->addWidget(label(page, QStringLiteral("Home&page URL:"), m_homepage), 3, 0);
  grid->addWidget(m_homepage, 3, 1);
  grid->addWidget(goButton("cmdGoHomepage",
                           [this] {
                             const QString address = m_homepage->text().trimmed();
                             // An empty homepage opens nothing; fromUserInput() turns a bare host
                             // name into a web address.
                             if (!address.isEmpty()) desktop().openAddress(QUrl::fromUserInput(address));
                           }),
                  3, 2);
  grid->setColumnStretch(1, 1);
  grid->setRowStretch(4, 1);
  return page;
}

QWidget *frmOptions::buildPrograms() {
  auto *page = new QWidget(m_pages);
  auto *grid = new QGridLayout(page);
  const QString captions[] = {
      QStringLiteral("&First Browser:"), QStringLiteral("&Second Browser:"),
      QStringLiteral("Thi&rd Browser:"), QStringLiteral("FT&P Program:"),
      QStringLiteral("Gr&aficprogram:"), QStringLiteral("E&xternal Style Sheets Wizard:")};
  // Each program takes two grid rows: its caption on row 2 × row and its name, command and browse
  // button on the row below, so the six programs fill rows 0 to 11.
  for (int row = 0; row < 6; ++row) {
    m_programName[row] = new QLineEdit(page);
    m_programName[row]->setObjectName(QStringLiteral("txtBrowserName%1").arg(row));
    m_programName[row]->setPlaceholderText(QStringLiteral("Name"));
    m_program[row] = new QLineEdit(page);
    m_program[row]->setObjectName(QStringLiteral("txtBrowser%1").arg(row));
    m_program[row]->setPlaceholderText(QStringLiteral("Command"));
    // The helpers are parented to their boxes and need no other owner.
    new WholeTextTip(m_programName[row]);
    new WholeTextTip(m_program[row]);
    QToolButton *browse =
        chooserButton(QStringLiteral("cmdBrowse%1").arg(row), QStringLiteral("Browse"), false, page);
    connect(browse, &QToolButton::clicked, this, [this, row] { browseProgram(row); });
    grid->addWidget(label(page, captions[row], m_programName[row]), row * 2, 0, 1, 3);
    grid->addWidget(m_programName[row], row * 2 + 1, 0);
    grid->addWidget(m_program[row], row * 2 + 1, 1);
    grid->addWidget(browse, row * 2 + 1, 2);
  }
  // Name and command columns share spare width as 2 to 5.
  grid->setColumnStretch(0, 2);
  grid->setColumnStretch(1, 5);

  auto *find = new QPushButton(QStringLiteral("F&ind"), page);
  find->setObjectName(QStringLiteral("cmdFind"));
  find->setAutoDefault(false);
  connect(find, &QPushButton::clicked, this, [this] { findBrowsers(); });
  // The note lists the names BrowserNames() gives, joined by commas.
  auto *findNote = note(page, QStringLiteral("Looks on the search path (PATH) for ") +
                                  BrowserNames().join(QStringLiteral(", ")) + QLatin1Char('.'));
  findNote->setObjectName(QStringLiteral("lblFind"));
  auto *findRow = new QHBoxLayout;
  findRow->addWidget(find, 0, Qt::AlignTop);
  findRow->addWidget(findNote, 1);
  // Row 12 follows the twelve program rows; row 13 takes the spare height.
  grid->addLayout(findRow, 12, 0, 1, 3);
  grid->setRowStretch(13, 1);
  return page;
}

QWidget *frmOptions::buildExplorer() {
  auto *page = new QWidget(m_pages);
  auto *layout = new QVBoxLayout(page);

  auto *pathFrame = new QGroupBox(QStringLiteral("Initial Path"), page);
  auto *pathLayout = new QVBoxLayout(pathFrame);
  m_explorerPath = lineEdit(pathFrame, "txtExDefPath");
  auto *browse = chooserButton(QStringLiteral("cmdExDefPath"), QStringLiteral("Browse"), false, pathFrame);
  m_explorerBrowse = browse;
  connect(browse, &QToolButton::clicked, this,
          [this] { browseFolder(m_explorerPath, QStringLiteral("Browse for Folder")); });
  m_explorerKeepPath = checkBox(pathFrame, "chkExPrevPath", QStringLiteral("&Last used Path"));
  // Both "last used" boxes call enableExplorerControls(), which is what the box named
  // m_explorerBrowse is kept for.
  connect(m_explorerKeepPath, &QCheckBox::toggled, this, [this] { enableExplorerControls(); });
  pathLayout->addLayout(withButton(m_explorerPath, browse));
  pathLayout->addWidget(m_explorerKeepPath);
  layout->addWidget(pathFrame);

  auto *typeFrame = new QGroupBox(QStringLiteral("Default Filetype"), page);
  auto *typeLayout = new QVBoxLayout(typeFrame);
  m_explorerFilter = new QComboBox(typeFrame);
  m_explorerFilter->setObjectName(QStringLiteral("cboDefExt"));
  // In the order of the explorer's own filter list, whose index this setting names.
  m_explorerFilter->addItems(
      {QStringLiteral("Quorvel Projects (*.qvp)"), QStringLiteral("HTML Files (*.htm;*.html;*.shtml)"),
       QStringLiteral("Active Server Pages (*.asp)"), QStringLiteral("Cascading Style Sheets (*.css)"),
       QStringLiteral("Java Files (*.java)"), QStringLiteral("Java Scripts (*.js)"),
       QStringLiteral("Perl Files (*.pl;*.cgi;*.cf)"),
       QStringLiteral("VB (*.bas;*.frm;*.cls;*.ctl;*.dsr;*.pag;*.dob)"), QStringLiteral("VB Scripts (*.vbs)"),
       QStringLiteral("C/C++ Files (*.c;*.cpp;*.cxx;*.h;*.hpp;*.hxx)"),
       QStringLiteral("Pascal Files (*.pas;*.pp)"), QStringLiteral("SQL Files (*.sql)"),
       QStringLiteral("Picture Files (*.bmp;*.jpg;*.jpeg;*.gif;*.png;*.dib)"),
       QStringLiteral("Textfiles (*.txt)"), QStringLiteral("All Files  (*.*)")});
  m_explorerLastType = checkBox(typeFrame, "chkExLastType", QStringLiteral("Last used &Filetype"));
  connect(m_explorerLastType, &QCheckBox::toggled, this, [this] { enableExplorerControls(); });
  typeLayout->addWidget(m_explorerFilter);
  typeLayout->addWidget(m_explorerLastType);
  layout->addWidget(typeFrame);

  auto *actionFrame = new QGroupBox(page);
  auto *actionLayout = new QVBoxLayout(actionFrame);
  m_explorerSingleClick = checkBox(actionFrame, "chkExAction", QStringLiteral("With &singleclick"));
  m_explorerAction[0] =
      radio(actionFrame, QStringLiteral("optExAction0"), QStringLiteral("&Open selected file"));
  m_explorerAction[1] =
      radio(actionFrame, QStringLiteral("optExAction1"), QStringLiteral("&Insert selected file"));
  actionLayout->addWidget(m_explorerSingleClick);
  actionLayout->addWidget(m_explorerAction[0]);
  actionLayout->addWidget(m_explorerAction[1]);
  layout->addWidget(actionFrame);
  layout->addStretch();
  return page;
}

QWidget *frmOptions::buildServer() {
  auto *page = new QWidget(m_pages);
  auto *layout = new QVBoxLayout(page);
  // One chooser title for both folder buttons of this page; each lambda captures its own copy.
  const QString folderTitle = QStringLiteral("Ordner suchen");

  auto *installed = new QGroupBox(QStringLiteral("You have a HTTP Server installed and runnig"), page);
  auto *installedLayout = new QVBoxLayout(installed);
  m_replaceRoot = checkBox(installed, "chkReplaceRoot",
                           QStringLiteral("&Replace the Root Directory with the HTTP Address"));
  m_serverRoot = lineEdit(installed, "txtRootDir0");
  auto *browseRoot = chooserButton(QStringLiteral("cmdRootDir0"), QStringLiteral("Browse"), false, installed);
  connect(browseRoot, &QToolButton::clicked, this,
          [this, folderTitle] { browseFolder(m_serverRoot, folderTitle); });
  m_serverAddress = lineEdit(installed, "txtDomain");
  installedLayout->addWidget(m_replaceRoot);
  installedLayout->addWidget(
      label(installed, QStringLiteral("Root &Directory from your Homepage:"), m_serverRoot));
  installedLayout->addLayout(withButton(m_serverRoot, browseRoot));
  installedLayout->addWidget(
      label(installed, QStringLiteral("&Address (with \"http://\"):"), m_serverAddress));
  installedLayout->addWidget(m_serverAddress);
  // Both notes are shown in bold.
  for (const QString &text : {QStringLiteral("This works only with alredy saved files."),
                              QStringLiteral("Only used when no Project is opened.")}) {
    QLabel *line = note(installed, text);
    QFont bold = line->font();
    bold.setBold(true);
    line->setFont(bold);
    installedLayout->addWidget(line);
  }
  layout->addWidget(installed);

  auto *tinyWeb = new QGroupBox(QStringLiteral("TinyWeb HTTP Server"), page);
  auto *tinyLayout = new QGridLayout(tinyWeb);
  m_serverLogDir = lineEdit(tinyWeb, "txtRootDir1");
  auto *browseLog = chooserButton(QStringLiteral("cmdRootDir1"), QStringLiteral("Browse"), false, tinyWeb);
  connect(browseLog, &QToolButton::clicked, this,
          [this, folderTitle] { browseFolder(m_serverLogDir, folderTitle); });
  m_serverPort = lineEdit(tinyWeb, "txtPort");
  // Only whole numbers from 1 to 65535 can be entered; the box may stay empty since the port is
  // optional.
  m_serverPort->setValidator(new QIntValidator(1, 65535, m_serverPort));
  m_serverIP = lineEdit(tinyWeb, "txtIP");
  // The validator is parented to the box and deleted with it.
  m_serverIP->setValidator(new AddressValidator(m_serverIP));
  tinyLayout->addWidget(label(tinyWeb, QStringLiteral("Directory for the &Log files:"), m_serverLogDir), 0, 0,
                        1, 2);
  tinyLayout->addLayout(withButton(m_serverLogDir, browseLog), 1, 0, 1, 2);
  tinyLayout->addWidget(
      label(tinyWeb, QStringLiteral("P&ort (optional, default is 8080; ports below 1024 need privileges):"),
            m_serverPort),
      2, 0, 1, 2);
  tinyLayout->addWidget(m_serverPort, 3, 0);
  tinyLayout->addWidget(label(tinyWeb, QStringLiteral("&IP Address (optional):"), m_serverIP), 4, 0, 1, 2);
  tinyLayout->addWidget(m_serverIP, 5, 0);
  tinyLayout->setColumnStretch(1, 1);
  layout->addWidget(tinyWeb);
  layout->addStretch();
  return page;
}

// Builds the OK, Cancel, Apply and Help row; its margins are zero so it lines up with the tab
// widget.
QWidget *frmOptions::buttonRow() {
  auto *row = new QWidget(this);
  auto *layout = new QHBoxLayout(row);
  layout->setContentsMargins(0, 0, 0, 0);
  const auto button = [&](const char *name, const QString &caption) {
    auto *b = new QPushButton(caption, row);
    b->setObjectName(QLatin1String(name));
    return b;
  };
  QPushButton *ok = button("cmdOK", QStringLiteral("OK"));
  QPushButton *cancel = button("cmdCancel", QStringLiteral("Cancel"));
  QPushButton *apply = button("cmdApply", QStringLiteral("Apply"));
  QPushButton *help = button("cmdHelp", QStringLiteral("&Help"));
  // OK is the default button; the others are not auto-default, so Return always means OK.
  ok->setDefault(true);
  for (QPushButton *b : {cancel, apply, help}) b->setAutoDefault(false);
  // OK closes only when Apply() reports success; otherwise the dialog stays open with the entries
  // as they are.
  connect(ok, &QPushButton::clicked, this, [this] {
    if (Apply()) accept();
  });
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  // Apply's result is not used here; the dialog stays open either way.
  connect(apply, &QPushButton::clicked, this, [this] { Apply(); });
  connect(help, &QPushButton::clicked, this, [this] { showHelpTopic(this, kHelpTopic); });
  layout->addStretch();
  for (QPushButton *b : {ok, cancel, apply, help}) layout->addWidget(b);
  return row;
}

}  // namespace qv
