#pragma once
#include <QString>

namespace qv {

// The separator of paths on this platform. The text rules take it as a parameter so
// that they can be checked with either separator; links written into pages always use '/'.
inline constexpr QChar kSep = QLatin1Char('/');

// Text rules: pure functions of their arguments.
QString AddBackslash(const QString &path, QChar sep = kSep);
QString RemoveBackslash(const QString &path, QChar sep = kSep);
QString ExtractPath(const QString &path, QChar sep = kSep);
QString ExtractPathURL(const QString &url);
QString ExtractFilename(const QString &path, QChar sep = kSep);
QString ExtractFilenameURL(const QString &url);
QString FileExtension(const QString &path, QChar sep = kSep);
QString RemoveSuffix(const QString &name, bool dropDot);
QString ShortFileName(const QString &text, int maxLen, QChar sep = kSep);
// The link written into the page fromFile to reach target: relative ("./" or "../" first)
// where the two share a root, else the target itself as a file link. Without drive letters
// ('/') only an unsaved page leaves no relative link. A relative target, or an address with a
// scheme, is the link as written, its backslashes made '/'.
QString File2URL(const QString &target, const QString &fromFile, bool filePrefix, QChar sep = kSep);
// What a field that takes a path (picture, background, style sheet, script, applet, link)
// writes into the page fromFile. A path the user typed relative, or an address, stays as
// written; an absolute path becomes a link as File2URL makes it, in lower case when the user
// keeps file names so.
QString FieldAddress(const QString &typed, const QString &fromFile, bool lowerCaseFiles, QChar sep = kSep);
// Whether an address from File2URL leads out of the page's folder to reach its file.
bool LeavesFolder(const QString &address);
QString URL2File(const QString &link, const QString &baseFolder, QChar sep = kSep);

// File-system operations.

// True for an existing entry that is not a folder. A name with '*' or '?' is true when its
// first match (in name order) is not a folder.
bool FileExists(const QString &path);
bool FolderExists(const QString &path);
bool CreateFolderPath(const QString &folder);
QString GetTempPath();
// Creates a new, empty file readable by its owner only and returns its full path; "" when
// the temporary folder takes no new files.
QString GetTempFileName();

// Paths have one spelling here: both give the path itself when it exists and "" when it does
// not, so either serves as an existence test. A command line built from them still has to
// quote an argument with blanks (QuoteArgument).
QString GetShortFileName(const QString &path);
QString GetLongFilename(const QString &path);
bool RecycleFile(const QString &path);
// Runs the program through the installed process runner (arguments as SplitCommandLine gives
// them), sharing our standard channels, and waits for its end; false when it could not be
// started.
bool RunAndWait(const QString &commandLine);

// Splits a command line into program and arguments the way RunAndWait does: blanks
// separate, double quotes keep blanks inside one argument, and inside quotes a doubled
// quote stands for one literal quote.
QStringList SplitCommandLine(const QString &commandLine);

// Quotes an argument that holds blanks (or quotes, or nothing) so that SplitCommandLine
// gives it back as one argument.
QString QuoteArgument(const QString &argument);

}  // namespace qv
