// What the options dialog reads, checks and writes, and its choosers.
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>

#include "controls/ctlruler.h"
#include "controls/xcdlg.h"
#include "core/errorreport.h"
#include "core/prompt.h"
#include "core/settingkeys.h"
#include "core/settingnumber.h"
#include "document/busypointer.h"
#include "external/programcall.h"
#include "external/programsearch.h"
#include "options/frmoptions.h"

namespace qv {

namespace {

// Module name that fill and writeAll pass to their Procedure, alongside the handler name each
// uses.
const QString kModule = QStringLiteral("frmOptions");

// The command and caption keys of the rows of the Programs page.
struct ProgramRow {
  SettingKey program;
  SettingKey name;
};
// Rows 0 to 2 take the indexed browser keys, row 3 the FTP keys and row 4 the graphics keys. Any
// other row, negative ones included, falls to the style program keys, so callers keep rows within
// 0 to 5.
ProgramRow programRow(int row) {
  switch (row) {
    case 0:
    case 1:
    case 2:
      return {keys::browserProgram(row), keys::browserName(row)};
    case 3:
      return {keys::FtpProgram, keys::FtpProgramName};
    case 4:
      return {keys::GraphicsProgram, keys::GraphicsProgramName};
    default:
      return {keys::StyleProgram, keys::StyleProgramName};
  }
}

// Flags are stored as the text "1" or "0"; the box must exist.
QString flagText(const QAbstractButton *box) {
  return box->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
}

// The colour as the colour dialog takes it: red in the low byte.
long rgbValue(const QColor &colour) { return colour.red() + 256L * colour.green() + 65536L * colour.blue(); }

}  // namespace

// Each helper below first puts a default into its control and only then reads the stored value
// inside proc.step, so the control already holds a value before the stored one is read.
void frmOptions::fill() {
  Procedure proc(kModule, QStringLiteral("Form_Load"));
  // The offset turns the stored number into the shown one, and writeAll takes it off again. The
  // stored number is clamped to plus or minus one million before the int cast, and
  // QSpinBox::setValue then clamps it to the box's own range.
  const auto setNumber = [&](QSpinBox *box, const SettingKey &key, long offset) {
    box->setValue(static_cast<int>(offset + (key.defaultValue.toLong())));
    proc.step([&] { box->setValue(static_cast<int>(qBound(-1000000L, key.number(), 1000000L) + offset)); });
  };
  const auto setFlag = [&](QAbstractButton *box, const SettingKey &key) {
    proc.step([&] { box->setChecked(key.flag()); });
  };
  // Button 0 is ticked first, so a stored index outside 0 to count-1 leaves it ticked. For
  // example, 7 with count 5 shows the first start action.
  const auto setChoice = [&](QRadioButton *const *buttons, int count, const SettingKey &key) {
    buttons[0]->setChecked(true);
    proc.step([&] {
      const long index = key.number();
      if (index >= 0 && index < count) buttons[index]->setChecked(true);
    });
  };

  // Offset 1 pairs with the minus 1 in writeAll. A stored 4 shows as 5, and 5 is written back as
  // 4.
  setNumber(m_recent, keys::MaxRecent, 1);
  setChoice(m_start, 5, keys::StartAction);
  m_dateFormat->setText(keys::DateFormat.read());
  m_timeFormat->setText(keys::TimeFormat.read());
  setFlag(m_webOffline, keys::Offline);
  setFlag(m_backup, keys::Backup);
  setNumber(m_tagLines, keys::TagListLines, 0);
  m_exceptions->setText(keys::EntityExceptions.read());
  m_graphExt->setText(keys::GraphicsExtensions.read());

  setFlag(m_enableLog, keys::LogEditTime);
  setFlag(m_logStatus, keys::ShowEditTime);
  m_logOption[0]->setChecked(true);
  // Stored 0 picks the first option and any other number the second. writeAll only ever writes 0
  // or 1.
  proc.step([&] { m_logOption[keys::LogOption.number() == 0 ? 0 : 1]->setChecked(true); });
  m_logFile->setText(keys::LogFile.readOr(keys::defaultLogFile()));
  m_logFolder->setText(keys::LogFolder.readOr(keys::defaultLogFolder()));
  setFlag(m_docFolder, keys::LogInDocumentFolder);
  m_logPrefix->setText(keys::LogPrefix.read());
  // Run after the log flags are loaded, so the status box's enabled state matches the loaded tick.
  enableLogControls();

  setFlag(m_tooltips, keys::LinkToolTips);
  setFlag(m_intelliSense, keys::IntelliSense);
  setFlag(m_specialChars, keys::ConvertSpecialCharacters);
  setFlag(m_newLine, keys::NewLineAfterBreak);
  setFlag(m_lowerCaseFiles, keys::LowerCaseFileNames);
  setFlag(m_pictureSizes, keys::PictureSizes);
  setFlag(m_altText, keys::PictureAltText);
  setFlag(m_tagLowerCase, keys::LowerCaseTags);
  setFlag(m_ruler, keys::RulersVisible);
  const SettingKey *colourKeys[] = {&keys::RulerBackColor, &keys::RulerForeColor};
  for (int i = 0; i < 2; ++i) {
    fillColour(i, SettingLong(colourKeys[i]->defaultValue));
    proc.step([&] { fillColour(i, colourKeys[i]->number()); });
  }

  m_ownName->setText(keys::OwnName.read());
  m_ownEmail->setText(keys::OwnEmail.read());
  m_homepage->setText(keys::Homepage.read());

  for (int row = 0; row < 6; ++row) {
    const ProgramRow keysOfRow = programRow(row);
    m_program[row]->setText(keysOfRow.program.read());
    m_programName[row]->setText(keysOfRow.name.read());
  }

  m_explorerPath->setText(keys::ExplorerFolder.read());
  setFlag(m_explorerKeepPath, keys::ExplorerKeepFolder);
  // An index outside the list falls back to the first entry. For example, stored 9 with four
  // entries shows entry 0.
  proc.step([&] {
    const long filter = keys::ExplorerFilter.number();
    m_explorerFilter->setCurrentIndex(filter >= 0 && filter < m_explorerFilter->count() ? int(filter) : 0);
  });
  setFlag(m_explorerLastType, keys::ExplorerFilterFollowsLast);
  setFlag(m_explorerSingleClick, keys::ExplorerSingleClick);
  setChoice(m_explorerAction, 2, keys::ExplorerInserts);
  // Run after both explorer flags are loaded, so the disabled boxes match the loaded ticks.
  enableExplorerControls();

  setFlag(m_replaceRoot, keys::ServerReplace);
  m_serverRoot->setText(keys::ServerRoot.read());
  m_serverAddress->setText(keys::ServerAddress.read());
  m_serverLogDir->setText(keys::ServerLogDir.readOr(keys::defaultServerLogDir()));
  m_serverPort->setText(keys::ServerPort.read());
  m_serverIP->setText(keys::ServerIP.read());
}

// The raw number is kept unchanged in m_rulerColourValue, which is what writeAll stores. The label
// only shows it, converted through OleColorToQColor with the dialog's own palette passed along.
void frmOptions::fillColour(int index, long colour) {
  m_rulerColourValue[index] = colour;
  QPalette palette = m_rulerColour[index]->palette();
  palette.setColor(QPalette::Window, OleColorToQColor(colour, this->palette()));
  m_rulerColour[index]->setPalette(palette);
}

// The status box is usable only while logging is ticked. Its tick is still written as it stands
// either way.
void frmOptions::enableLogControls() { m_logStatus->setEnabled(m_enableLog->isChecked()); }

// Keeping the last path disables both the path box and its browse button, and following the last
// type disables the filter list. writeAll still writes the values of disabled boxes.
void frmOptions::enableExplorerControls() {
  m_explorerPath->setEnabled(!m_explorerKeepPath->isChecked());
  m_explorerBrowse->setEnabled(!m_explorerKeepPath->isChecked());
  m_explorerFilter->setEnabled(!m_explorerLastType->isChecked());
}

// Nothing is written unless checkPages passes. The busy pointer lasts only for the writing, since
// it leaves scope on return.
bool frmOptions::Apply() {
  if (!checkPages()) return false;
  BusyPointer busy;
  writeAll();
  return true;
}

// The checks stop at the first failure, in the order explorer path, port, address. An empty port
// or address passes and is written as empty. hasAcceptableInput goes by whatever validator or
// input mask the box carries.
bool frmOptions::checkPages() {
  // The explorer remembers the last folder itself while "Last used Path" is ticked, so the
  // box it disables is not asked about.
  if (!m_explorerKeepPath->isChecked() && !QFileInfo(m_explorerPath->text()).isDir()) {
    refuse(Explorer, m_explorerPath, QStringLiteral("This Path doen't exist."));
    return false;
  }
  if (!m_serverPort->text().isEmpty() && !m_serverPort->hasAcceptableInput()) {
    refuse(HttpServer, m_serverPort, QStringLiteral("The Port must be a number from 1 to 65535."));
    return false;
  }
  if (!m_serverIP->text().isEmpty() && !m_serverIP->hasAcceptableInput()) {
    refuse(HttpServer, m_serverIP, QStringLiteral("This isn't an IP Address."));
    return false;
  }
  return true;
}

// The page enum is used directly as a tab index, so the tabs must be added in enum order. The page
// is switched before the prompt, and focus is set after it.
void frmOptions::refuse(Page page, QWidget *box, const QString &message) {
  m_pages->setCurrentIndex(page);
  Prompt(message, PromptIcon::Critical);
  box->setFocus();
}

// Each setting is written in its own proc.step. choice gives the index of the first ticked button,
// or "0" when none is ticked.
void frmOptions::writeAll() {
  Procedure proc(kModule, QStringLiteral("cmdApply_Click"));
  const auto write = [&](const SettingKey &key, const QString &value) {
    proc.step([&] { key.write(value); });
  };
  const auto writeFlag = [&](const SettingKey &key, const QAbstractButton *box) {
    write(key, flagText(box));
  };
  const auto choice = [](QRadioButton *const *buttons, int count) {
    for (int i = 0; i < count; ++i)
      if (buttons[i]->isChecked()) return QString::number(i);
    return QStringLiteral("0");
  };

  // Reverses fill's offset of 1; a box showing 5 writes "4".
  write(keys::MaxRecent, QString::number(m_recent->value() - 1));
  write(keys::StartAction, choice(m_start, 5));
  write(keys::DateFormat, m_dateFormat->text());
  write(keys::TimeFormat, m_timeFormat->text());
  writeFlag(keys::Offline, m_webOffline);
  writeFlag(keys::Backup, m_backup);
  write(keys::EntityExceptions, m_exceptions->text());
  write(keys::GraphicsExtensions, m_graphExt->text());

  writeFlag(keys::LogEditTime, m_enableLog);
  write(keys::LogFile, m_logFile->text());
  writeFlag(keys::ShowEditTime, m_logStatus);
  write(keys::LogFolder, m_logFolder->text());
  // Written as 0 or 1, which fill reads back as the first or second option.
  write(keys::LogOption, m_logOption[0]->isChecked() ? QStringLiteral("0") : QStringLiteral("1"));
  writeFlag(keys::LogInDocumentFolder, m_docFolder);
  write(keys::LogPrefix, m_logPrefix->text());

  writeFlag(keys::LinkToolTips, m_tooltips);
  writeFlag(keys::IntelliSense, m_intelliSense);
  writeFlag(keys::ConvertSpecialCharacters, m_specialChars);
  writeFlag(keys::NewLineAfterBreak, m_newLine);
  writeFlag(keys::LowerCaseFileNames, m_lowerCaseFiles);
  writeFlag(keys::PictureSizes, m_pictureSizes);
  writeFlag(keys::PictureAltText, m_altText);
  writeFlag(keys::RulersVisible, m_ruler);
  // The raw colour numbers as last set by fillColour, from loading or from chooseRulerColour.
  write(keys::RulerBackColor, QString::number(m_rulerColourValue[0]));
  write(keys::RulerForeColor, QString::number(m_rulerColourValue[1]));
  writeFlag(keys::LowerCaseTags, m_tagLowerCase);
  // No offset here, matching fill's offset 0 for this key.
  write(keys::TagListLines, QString::number(m_tagLines->value()));

  // All six rows are written, including the two findBrowsers may have replaced.
  for (int row = 0; row < 6; ++row) {
    const ProgramRow keysOfRow = programRow(row);
    write(keysOfRow.program, m_program[row]->text());
    write(keysOfRow.name, m_programName[row]->text());
  }
  write(keys::OwnName, m_ownName->text());
  write(keys::OwnEmail, m_ownEmail->text());
  write(keys::Homepage, m_homepage->text());

  writeFlag(keys::ExplorerKeepFolder, m_explorerKeepPath);
  write(keys::ExplorerFolder, m_explorerPath->text());
  // An empty list writes -1, which fill reads back as entry 0.
  write(keys::ExplorerFilter, QString::number(m_explorerFilter->currentIndex()));
  writeFlag(keys::ExplorerFilterFollowsLast, m_explorerLastType);
  writeFlag(keys::ExplorerSingleClick, m_explorerSingleClick);
  write(keys::ExplorerInserts, choice(m_explorerAction, 2));

  writeFlag(keys::ServerReplace, m_replaceRoot);
  write(keys::ServerRoot, m_serverRoot->text());
  write(keys::ServerAddress, m_serverAddress->text());
  write(keys::ServerLogDir, m_serverLogDir->text());
  write(keys::ServerPort, m_serverPort->text());
  write(keys::ServerIP, m_serverIP->text());
}

// Rows 0 and 1 are cleared first. With one browser found, row 1 stays empty, and with none both
// do. Row 2 is never touched. Commands go through quotedForCommand, as in browseProgram.
void frmOptions::findBrowsers(const QString &pathVariable) {
  BusyPointer busy;
  for (int row = 0; row < 2; ++row) {
    m_programName[row]->clear();
    m_program[row]->clear();
  }
  const QVector<FoundProgram> found = FindBrowsers(pathVariable);
  for (int row = 0; row < 2 && row < found.size(); ++row) {
    m_programName[row]->setText(found[row].name);
    m_program[row]->setText(quotedForCommand(found[row].command));
  }
}

// The stored number is turned into a QColor and then packed with red in the low byte for the
// dialog. Pure red gives 255 and pure blue 16711680. A result of -1 leaves the colour as it was.
void frmOptions::chooseRulerColour(int index) {
  const long start = rgbValue(OleColorToQColor(m_rulerColourValue[index], palette()));
  const long chosen = DLG_Color(this, 0, start);
  if (chosen != -1) fillColour(index, chosen);
}

// The box's current text is the starting file. Cancelling leaves the box unchanged.
void frmOptions::browseLogFile() {
  const FileChoice choice =
      DLG_Save(this, QStringLiteral("Textfiles (*.txt)|*.txt|All Files (*)|*"), m_logFile->text(),
               QStringLiteral("txt"), ofn::HideReadOnly, QStringLiteral("Logdatei"), 1, QString());
  if (choice.chosen) m_logFile->setText(choice.fileName);
}

// An empty result, as from cancelling, leaves the box as it was.
void frmOptions::browseFolder(QLineEdit *box, const QString &title) {
  const QString chosen = BrowseForFolderByPath(this, title, box->text());
  if (!chosen.isEmpty()) box->setText(chosen);
}

// The chosen file replaces the whole command line with just the quoted program, so any arguments
// that followed it in the box are dropped.
void frmOptions::browseProgram(int row) {
  // The box holds a command line; the chooser starts from its program.
  const ProgramCall call = programCall(m_program[row]->text());
  const FileChoice choice =
      DLG_Open(this, QStringLiteral("All Files (*)|*"), call.program, QString(),
               ofn::FileMustExist | ofn::HideReadOnly, QStringLiteral("Browse"), 1, QString());
  if (choice.chosen) m_program[row]->setText(quotedForCommand(choice.fileName));
}

}  // namespace qv
