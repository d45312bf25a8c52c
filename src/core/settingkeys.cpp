/*
 * Gives each setting a section, a key, a default text and the file that holds it, and reads and
 * writes its value as text in ini files. A read falls back to the key's default or to a fallback
 * the caller passes; a successful write to the program's settings file is then announced through
 * SettingsNotice. Most fixed keys are made by key for the program file or by wizardKey for
 * wizard.ini. Numbered lists such as recent files, browsers, run history and recovery copies get
 * one key per index from small functions.
 */
#include "core/settingkeys.h"

#include <QDir>

#include "core/apppaths.h"
#include "core/ini.h"
#include "core/settingnumber.h"
#include "core/settingsnotice.h"

namespace qv {

// The wizard file name is appended to profileDir with no separator added, so profileDir has to end
// in one.
QString settingsFilePath(SettingsFile file) {
  switch (file) {
    case SettingsFile::Program:
      return appPaths().iniFile;
    case SettingsFile::Wizard:
      return appPaths().profileDir + QStringLiteral("wizard.ini");
  }
  // Reached only for a value outside the enum, which is then read from and written to the
  // program's file.
  return appPaths().iniFile;
}

// read and readFrom use the key's own default; readOr and readFromOr let the caller supply one,
// for a default that is only known at run time, such as the palette or log file.
QString SettingKey::read() const { return readFrom(settingsFilePath(file)); }

QString SettingKey::readFrom(const QString &iniFile) const { return readFromOr(iniFile, defaultValue); }

QString SettingKey::readOr(const QString &fallback) const {
  return readFromOr(settingsFilePath(file), fallback);
}

// Every read ends here, so the file, section, key and fallback all reach GetINIString together.
QString SettingKey::readFromOr(const QString &iniFile, const QString &fallback) const {
  return GetINIString(iniFile, section, key, fallback);
}

// Parsing is left to SettingFlag and SettingLong, so defaults here are written as text they take,
// such as "-1" or "19".
bool SettingKey::flag() const { return SettingFlag(read()); }

long SettingKey::number() const { return SettingLong(read()); }

bool SettingKey::write(const QString &value) const { return writeTo(settingsFilePath(file), value); }

// Numbers are stored in decimal text: write(19) stores "19".
bool SettingKey::write(long value) const { return write(QString::number(value)); }

// The notice goes out only after WriteINI succeeds, and only when the path is spelled exactly like
// the program's settings file. Writes to wizard.ini or to another ini file stay silent.
bool SettingKey::writeTo(const QString &iniFile, const QString &value) const {
  if (!WriteINI(iniFile, section, key, value)) return false;
  if (iniFile == appPaths().iniFile) SettingsNotice::instance().announce(section, key);
  return true;
}

// Both parts compare without regard to case, so "allg" and "maxrecent" name MaxRecent. This lets a
// listener tell which key an announced section and key stand for.
bool SettingKey::is(const QString &otherSection, const QString &otherKey) const {
  return section.compare(otherSection, Qt::CaseInsensitive) == 0 &&
         key.compare(otherKey, Qt::CaseInsensitive) == 0;
}

namespace keys {

namespace {
// Every key made here lives in the program's settings file; a key given no default reads as empty
// text when it is missing.
SettingKey key(const char *section, const char *name, const char *defaultValue = "") {
  return SettingKey{QLatin1String(section), QLatin1String(name), QLatin1String(defaultValue),
                    SettingsFile::Program};
}
}  // namespace

const SettingKey MainLeft = key("Windows", "MainLeft", "1000");
const SettingKey MainTop = key("Windows", "MainTop", "1000");
const SettingKey MainWidth = key("Windows", "MainWidth", "13000");
const SettingKey MainHeight = key("Windows", "MainHeight", "9800");
const SettingKey MainWinState = key("Windows", "MainWinState", "0");
const SettingKey DocLeft = key("Windows", "DocLeft", "120");
const SettingKey DocTop = key("Windows", "DocTop", "120");
const SettingKey DocWidth = key("Windows", "DocWidth", "9090");
const SettingKey DocHeight = key("Windows", "DocHeight", "6500");
const SettingKey DocWinState = key("Windows", "DocWinState", "0");
const SettingKey FootnotesLeft = key("Windows", "FootNotesLeft", "500");
const SettingKey FootnotesTop = key("Windows", "FootNotesTop", "500");
const SettingKey SpecialCharactersLeft = key("Windows", "SpecCharLeft", "500");
const SettingKey SpecialCharactersTop = key("Windows", "SpecCharTop", "500");
const SettingKey SortReferences = key("Settings", "RefSort", "0");
const SettingKey SortTargets = key("Settings", "TargetsSort", "0");
const SettingKey FootnoteStyleChoice = key("Settings", "FooterOpt", "0");
const SettingKey CheckExternalLinks = key("CheckLinks", "External", "0");
const SettingKey CheckHtmlWarnings = key("CheckHTML", "Warnings", "-1");
const SettingKey CheckHtmlAccessibility = key("CheckHTML", "Accessibility", "0");
const SettingKey FileInfoSpeed = key("FileInfo", "Speed", "0");
const SettingKey ClipboardShow = key("Clipboard", "Show", "0");
const SettingKey ClipboardLeft = key("Clipboard", "Left", "500");
const SettingKey ClipboardTop = key("Clipboard", "Top", "500");
const SettingKey ClipboardWidth = key("Clipboard", "Width", "5000");
const SettingKey ClipboardHeight = key("Clipboard", "Height", "3000");
const SettingKey ExplorerShow = key("Explorer", "Show", "1");
const SettingKey ExplorerDocked = key("Explorer", "ExDocked", "1");
const SettingKey ExplorerAlign = key("Explorer", "AlignEx", "3");
const SettingKey ExplorerLeft = key("Explorer", "ExLeft", "10");
const SettingKey ExplorerTop = key("Explorer", "ExTop", "10");
const SettingKey ExplorerWidth = key("Explorer", "ExWidth", "3000");
const SettingKey ExplorerHeight = key("Explorer", "ExHeight", "7000");
// The default is the program folder, given where it is read.
// Pages are written somewhere under the home folder, never in the program's own.
const SettingKey ExplorerFolder{QStringLiteral("Explorer"), QStringLiteral("DefPath"), QDir::homePath(),
                                SettingsFile::Program};
// Keys written "0" or "-1" are parsed by flag or number where they are read; their meaning rests
// with the code that reads them.
const SettingKey ExplorerKeepFolder = key("Explorer", "PrevPath", "0");
const SettingKey ExplorerFilterFollowsLast = key("Explorer", "LastType", "0");
const SettingKey ExplorerFilter = key("Explorer", "DefExt", "0");
const SettingKey ExplorerSingleClick = key("Explorer", "OpenOp", "0");
const SettingKey ExplorerInserts = key("Explorer", "ExOption", "0");
const SettingKey TemplateChooserWidth = key("Windows", "NewWidth", "4800");
const SettingKey TemplateChooserHeight = key("Windows", "NewHeight", "3750");
const SettingKey OutputHeight = key("Settings", "OutputHeight", "1700");

const SettingKey MainToolbar = key("ToolBar", "Main", "-1");
const SettingKey WindowBar = key("ToolBar", "WinBar", "-1");
const SettingKey StatusBar = key("ToolBar", "StatBar", "-1");
// Any toolbar name becomes a ToolBar key with the same "-1" default as MainToolbar, WindowBar and
// StatusBar, so a toolbar has no fixed list of its own.
SettingKey toolbar(const QString &name) {
  return SettingKey{QStringLiteral("ToolBar"), name, QStringLiteral("-1"), SettingsFile::Program};
}

const SettingKey InsertImmediately = key("Settings", "SofortTags", "0");
const SettingKey TagListLines = key("Settings", "CboLines", "20");
const SettingKey LowerCaseTags = key("Editor", "TagLCase", "0");
const SettingKey NewLineAfterBreak = key("Editor", "NewLine", "0");
const SettingKey Homepage = key("Pers", "Homepage");
const SettingKey OwnName = key("Pers", "Name");
const SettingKey OwnEmail = key("Pers", "Email");
const SettingKey StyleProgramName = key("StyleAss", "Name_0");
const SettingKey StyleProgram = key("StyleAss", "Pfad_0");
const SettingKey GraphicsProgram = key("Grafik", "Pfad_0");

const SettingKey StartAction = key("Allg", "Start", "0");
const SettingKey Backup = key("Allg", "Backup", "0");
const SettingKey DefaultTemplate = key("Allg", "DefaultDoc", "blank.htm");
// Extensions follow one another, each with its leading dot and no separator between them.
const SettingKey GraphicsExtensions = key("Allg", "GraphExt", ".jpg.gif.bmp.png.dib");
const SettingKey DateFormat = key("Allg", "DateFormat", "dd.mm.yy");
const SettingKey TimeFormat = key("Allg", "TimeFormat", "hh:nn:ss");
const SettingKey Offline = key("Allg", "Offline", "1");
// The palette's default is a file of the program folder, filled in where it is read.
const SettingKey ColorPalette = key("Allg", "ColorPal");
const SettingKey LowerCaseFileNames = key("Allg", "LCFiles", "0");
const SettingKey PictureSizes = key("Allg", "PicDim", "1");
const SettingKey PictureAltText = key("Allg", "AltText", "1");
// The highest index of the list, not its length: with "19", RecentFiles keeps Recent/0 to
// Recent/19, which is twenty entries.
const SettingKey MaxRecent = key("Allg", "MaxRecent", "19");
const SettingKey EntityExceptions = key("Allg", "SCExcept", "<>\"");

const SettingKey LinkToolTips = key("Editor", "TooltipsFile", "1");
const SettingKey IntelliSense = key("Editor", "IntelliSense", "1");
const SettingKey ConvertSpecialCharacters = key("Editor", "ConvSpChar", "1");
const SettingKey RulersVisible = key("Editor", "RulerVisible", "1");
const SettingKey RulerMode = key("Editor", "RulerMode", "2");
const SettingKey RulerMode2 = key("Editor", "RulerMode2", "2");
const SettingKey RulerBackColor = key("Editor", "RulerBackColor", "&H8000000F");
const SettingKey RulerForeColor = key("Editor", "RulerForeColor", "0");
const SettingKey LivePreview = key("Editor", "LivePreview", "0");
const SettingKey CompletionListWidth = key("Editor", "IntelliSenseWidth", "4455");
const SettingKey CompletionListHeight = key("Editor", "IntelliSenseHeight", "2370");

const SettingKey ShowEditTime = key("Log", "StatBar", "1");
const SettingKey LogEditTime = key("Log", "Enable", "0");
const SettingKey LogOption = key("Log", "Option", "0");
// The file and folder defaults depend on the profile folder: defaultLogFile, defaultLogFolder.
const SettingKey LogFile = key("Log", "Filename");
const SettingKey LogInDocumentFolder = key("Log", "DocFolder", "0");
const SettingKey LogFolder = key("Log", "Folder");
const SettingKey LogPrefix = key("Log", "Prefix", "qvlog_");
// LogFile and LogFolder store no default of their own. These are meant to be passed as the
// fallback to readOr, because the profile folder is only known at run time.
QString defaultLogFile() { return appPaths().profileDir + QStringLiteral("qvlog.txt"); }
QString defaultLogFolder() { return appPaths().profileDir; }

const SettingKey FindWholeWord = key("FindReplace", "WholeWord", "0");
const SettingKey FindMatchCase = key("FindReplace", "MatchCase", "0");
// The empty default is spelled out here; leaving it off would give the same value.
const SettingKey FindInFilesText = key("FindInFiles", "FindWhat", "");
const SettingKey FindInFilesFilter = key("FindInFiles", "FileFilter", "*.*");
const SettingKey FindInFilesMatchCase = key("FindInFiles", "MatchCase", "0");
const SettingKey FindInFilesProject = key("FindInFiles", "Project", "0");
const SettingKey FindInFilesIdle = key("FindInFiles", "Idle", "1");
const SettingKey FindInFilesDisplayLines = key("FindInFiles", "DispLines", "1");
const SettingKey FindInFilesClear = key("FindInFiles", "Clear", "0");

const SettingKey ServerReplace = key("Server", "Replace", "0");
const SettingKey ServerAddress = key("Server", "Address", "http://localhost/");
const SettingKey ServerRoot = key("Server", "Root");
const SettingKey ServerPort = key("Server", "Port");
const SettingKey ServerIP = key("Server", "IP");
const SettingKey ServerLogDir = key("Server", "LogDir");
// Same pattern as the log defaults: ServerLogDir is empty, and this gives the fallback inside the
// profile folder.
QString defaultServerLogDir() { return appPaths().profileDir + QStringLiteral("tinyweb/log"); }

const SettingKey FtpProgram = key("FTP_Prog", "Pfad_0");
const SettingKey FtpProgramName = key("FTP_Prog", "Name_0");
const SettingKey GraphicsProgramName = key("Grafik", "Name_0");

namespace {
// Same as key, except that the file is switched to the wizard's, so these keys are read from and
// written to wizard.ini. Their writes are not announced, as long as that path differs from the
// program's settings file.
SettingKey wizardKey(const char *section, const char *name, const char *defaultValue = "") {
  SettingKey k = key(section, name, defaultValue);
  k.file = SettingsFile::Wizard;
  return k;
}
}  // namespace

const SettingKey WizardTitle = wizardKey("Main", "Title", "Enter here the title from the site");
const SettingKey WizardDocType = wizardKey("Main", "DocType");
const SettingKey WizardStyleSheet = wizardKey("Main", "CSS");
const SettingKey WizardBackPicture = wizardKey("Body", "BackPic");
// Indexed 0 to 4 in the order BackCol, TextCol, LinkCol, VLinkCol, ALinkCol. All of them default
// to empty.
const SettingKey WizardColours[5] = {wizardKey("Body", "BackCol"), wizardKey("Body", "TextCol"),
                                     wizardKey("Body", "LinkCol"), wizardKey("Body", "VLinkCol"),
                                     wizardKey("Body", "ALinkCol")};
const SettingKey WizardKeywords = wizardKey("MetaTag", "KeyWords");
const SettingKey WizardDescription = wizardKey("MetaTag", "Description");
const SettingKey WizardCopyright = wizardKey("MetaTag", "Copyright");
const SettingKey WizardEmail = wizardKey("MetaTag", "Email");
const SettingKey WizardLanguage = wizardKey("MetaTag", "Language", "en");
const SettingKey WizardRevisit = wizardKey("MetaTag", "Revisit");
const SettingKey WizardNoIndex = wizardKey("MetaTag", "NoIndex", "0");
const SettingKey WizardNoFollow = wizardKey("MetaTag", "NoFollow", "0");
const SettingKey WizardType = wizardKey("MetaTag", "Type");

// The key name is the decimal index, so recentFile(3) is Recent/3. The empty default lets an index
// past the stored list read as an empty entry, which RecentFiles skips.
SettingKey recentFile(int index) {
  return SettingKey{QStringLiteral("Recent"), QString::number(index), QString(), SettingsFile::Program};
}
// Program and name of one browser pair by slot number: slot 2 gives Browser/Pfad_2 and
// Browser/Name_2, the same pattern as the single Pfad_0 and Name_0 keys above.
SettingKey browserProgram(int slot) {
  return SettingKey{QStringLiteral("Browser"), QStringLiteral("Pfad_%1").arg(slot), QString(),
                    SettingsFile::Program};
}
SettingKey browserName(int slot) {
  return SettingKey{QStringLiteral("Browser"), QStringLiteral("Name_%1").arg(slot), QString(),
                    SettingsFile::Program};
}
// Run history and recovery copies are numbered lists like Recent: one key per decimal index, empty
// by default.
SettingKey runHistory(int index) {
  return SettingKey{QStringLiteral("Run"), QString::number(index), QString(), SettingsFile::Program};
}
SettingKey recoveryCopy(int index) {
  return SettingKey{QStringLiteral("Recovery"), QString::number(index), QString(), SettingsFile::Program};
}

}  // namespace keys

}  // namespace qv
