#pragma once
#include <QString>

namespace qv {

// The files settings live in: the program's settings file, and the HTML wizard's remembered
// entries, both in the profile folder.
enum class SettingsFile { Program, Wizard };
QString settingsFilePath(SettingsFile file);

// One value of a settings file: its section, its key, what it is while missing, and the file.
// Every value the program reads or writes is named once, in the table below, so a key and its
// default cannot drift apart between two places that use it. A write to the program's settings
// file is announced through SettingsNotice (core/settingsnotice.h).
struct SettingKey {
  QString section;
  QString key;
  QString defaultValue;
  SettingsFile file = SettingsFile::Program;

  // From the key's own file, or from the file given.
  QString read() const;
  QString readFrom(const QString &iniFile) const;
  // For the few values whose default depends on where the program is.
  QString readOr(const QString &defaultValue) const;
  QString readFromOr(const QString &iniFile, const QString &defaultValue) const;
  // A flag is on when its text is a non-zero number; a number that is not one raises QvError,
  // which the calling procedure hands to the error reporter.
  bool flag() const;
  long number() const;
  bool write(const QString &value) const;
  bool write(long value) const;
  bool writeTo(const QString &iniFile, const QString &value) const;

  // Names this key, letter case aside as the file has it.
  bool is(const QString &section, const QString &key) const;
};

namespace keys {

// Where the main window, the document windows and the output pane were, in twips.
extern const SettingKey MainLeft, MainTop, MainWidth, MainHeight, MainWinState;
extern const SettingKey DocLeft, DocTop, DocWidth, DocHeight, DocWinState;
extern const SettingKey OutputHeight;
// The tool windows of footnotes and special characters: where they were, in twips.
extern const SettingKey FootnotesLeft, FootnotesTop, SpecialCharactersLeft, SpecialCharactersTop;
// The targets dialog's sorted lists, and the footnotes' style.
extern const SettingKey SortReferences, SortTargets, FootnoteStyleChoice;
// The explorer: shown at start, docked and where, its floating place and size (twips), the
// file browser's folder and filter, and what activating an entry does.
extern const SettingKey ExplorerShow, ExplorerDocked, ExplorerAlign, ExplorerLeft, ExplorerTop, ExplorerWidth,
    ExplorerHeight, ExplorerFolder, ExplorerKeepFolder, ExplorerFilterFollowsLast, ExplorerFilter,
    ExplorerSingleClick, ExplorerInserts;
// The clipboard viewer: open at start, and its place and size in twips.
extern const SettingKey ClipboardShow, ClipboardLeft, ClipboardTop, ClipboardWidth, ClipboardHeight;
// Whether the link checkers also ask the web addresses of the links whether they answer.
extern const SettingKey CheckExternalLinks;
// Whether Check HTML lists warnings besides errors, and whether it runs the accessibility checks.
extern const SettingKey CheckHtmlWarnings, CheckHtmlAccessibility;
// The line speed the document info dialog shows the saved file's download time at.
extern const SettingKey FileInfoSpeed;
// The template chooser's size, in twips (its height without the name field).
extern const SettingKey TemplateChooserWidth, TemplateChooserHeight;

// Bars shown ("-1") or hidden ("0"); every tool bar of the strip by its name.
extern const SettingKey MainToolbar, WindowBar, StatusBar;
SettingKey toolbar(const QString &name);

// The Default tool bar and the markup it inserts.
extern const SettingKey InsertImmediately, TagListLines, LowerCaseTags, NewLineAfterBreak;
extern const SettingKey Homepage, OwnName, OwnEmail;
extern const SettingKey StyleProgramName, StyleProgram, GraphicsProgram;

// The general options.
extern const SettingKey StartAction, Backup, DefaultTemplate, GraphicsExtensions, DateFormat, TimeFormat,
    Offline, ColorPalette, LowerCaseFileNames, MaxRecent, EntityExceptions;
// Picture tags: width and height, and the alternative text, when the caller does not decide.
extern const SettingKey PictureSizes, PictureAltText;

// Each document window's options, read when it loads.
extern const SettingKey LinkToolTips, IntelliSense, ConvertSpecialCharacters, RulersVisible, RulerMode,
    RulerMode2, RulerBackColor, RulerForeColor;
// Whether document windows show the rendered page beside the source while it is typed.
extern const SettingKey LivePreview;
// The size of the tag list that pops up while a tag is typed, in twips.
extern const SettingKey CompletionListWidth, CompletionListHeight;

// Editing time: shown in the status bar, and logged when a document closes.
extern const SettingKey ShowEditTime, LogEditTime, LogOption, LogFile, LogInDocumentFolder, LogFolder,
    LogPrefix;
// Where the edit log goes while no file or folder is set: the user's own folder, which the user
// can always write, never the program's.
QString defaultLogFile();
QString defaultLogFolder();

// Find next's search flags.
extern const SettingKey FindWholeWord, FindMatchCase;
// Find in files: the search text, the file filter, and the dialog's five check boxes.
extern const SettingKey FindInFilesText, FindInFilesFilter, FindInFilesMatchCase, FindInFilesProject,
    FindInFilesIdle, FindInFilesDisplayLines, FindInFilesClear;

// The server that stands for the site's root folder in previews.
extern const SettingKey ServerReplace, ServerAddress, ServerRoot;
// The local web server: its port and address, and the folder it logs into (by default in the
// profile folder).
extern const SettingKey ServerPort, ServerIP, ServerLogDir;
QString defaultServerLogDir();

// The outside programs the View menu starts: the browsers by slot (0 to 2), the FTP program and
// the graphics program's caption; the commands are "Pfad_" keys, the captions "Name_" keys.
SettingKey browserProgram(int slot);
SettingKey browserName(int slot);
extern const SettingKey FtpProgram, FtpProgramName, GraphicsProgramName;
// The Run dialog's commands, the latest first.
SettingKey runHistory(int index);

// The HTML wizard's remembered entries (its own file): the title, document type and style
// sheet; the background picture and the colours of background, text, link, visited and active
// link; the meta tags.
extern const SettingKey WizardTitle, WizardDocType, WizardStyleSheet, WizardBackPicture;
extern const SettingKey WizardColours[5];
extern const SettingKey WizardKeywords, WizardDescription, WizardCopyright, WizardEmail, WizardLanguage,
    WizardRevisit, WizardNoIndex, WizardNoFollow, WizardType;

// Numbered lists: the recent files, and the recovery copies the last end after a failure left.
SettingKey recentFile(int index);
SettingKey recoveryCopy(int index);

}  // namespace keys

}  // namespace qv
