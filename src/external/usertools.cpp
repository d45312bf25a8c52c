/*
 * Keeps the Tools menu's definitions in an INI-style file and turns one tool's command and folder
 * templates into a program call and a working folder. ReadUserTools and UserToolsText use the same
 * keys, a Main section with Count and one numbered section per tool, so a written list reads back
 * alike. UserToolCall splits the command into words with SplitToolCommand before replaceFirst puts
 * the file and folder in, so inserted values are never split or quoted again; relative programs
 * and folders are resolved against startFolder().
 */
#include "external/usertools.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include <algorithm>

#include "core/apppaths.h"
#include "core/fileio.h"
#include "core/ini.h"
#include "core/processrunner.h"

namespace qv {

namespace {
// The key names shared by reading and writing, so the two stay in step.
const QString kMain = QStringLiteral("Main");
const QString kCount = QStringLiteral("Count");
const QString kName = QStringLiteral("Name");
const QString kCommand = QStringLiteral("Command");
const QString kWindow = QStringLiteral("Window");
const QString kWait = QStringLiteral("Wait");
const QString kDosFormat = QStringLiteral("DosFormat");
const QString kConsole = QStringLiteral("Console");
const QString kFilter = QStringLiteral("CFilter");
const QString kDir = QStringLiteral("Dir");
const QString kBackup = QStringLiteral("Backup");
const QString kPromptSave = QStringLiteral("PromptSave");
const QString kSave = QStringLiteral("Save");

// A whole number in [low, high]; anything else is the fallback.
int numberIn(const QString &text, int low, int high, int fallback) {
  bool ok = false;
  const int value = text.trimmed().toInt(&ok);
  // E.g. " 3 " in 0..5 gives 3, while "7" or "x" gives the fallback.
  return ok && value >= low && value <= high ? value : fallback;
}

// Only the exact text "0" is off; an empty value, "no" or " 0" count as on.
bool flag(const QString &text) { return text != QLatin1String("0"); }

QString flagText(bool on) { return on ? QStringLiteral("1") : QStringLiteral("0"); }

// Where a placeholder was first found: which text, and where in it.
struct Found {
  qsizetype text = -1;
  qsizetype at = -1;
  QString name;
  QString value;
};

// Puts each value in place of the first occurrence of its name, letter case aside, as the texts
// were given: a value put in never holds a placeholder for the next. A text that was nothing but
// a placeholder whose value is empty is dropped when dropEmpty is set.
QStringList replaceFirst(QStringList texts, const QVector<QPair<QString, QString>> &values, bool dropEmpty) {
  QVector<Found> found;
  for (const auto &[name, value] : values) {
    for (qsizetype i = 0; i < texts.size(); ++i) {
      // The search stops at the first text holding the name, so each name is replaced at most
      // once.
      const qsizetype at = texts.at(i).indexOf(name, 0, Qt::CaseInsensitive);
      if (at < 0) continue;
      found.append(Found{i, at, name, value});
      break;
    }
  }
  // From the back, so the places found further on stay where they were.
  std::sort(found.begin(), found.end(), [](const Found &a, const Found &b) {
    // Later texts first, then later places within a text: removing text 2 leaves texts 0 and 1
    // where they were found, and replacing "%P" at 5 leaves "%1" at 1 in place.
    return a.text != b.text ? a.text > b.text : a.at > b.at;
  });
  for (const Found &f : found) {
    // A text exactly as long as the name is nothing but it; checked on the text as it stands, so
    // "%1%P" with both values empty shrinks to "%1" and is then dropped as well.
    if (dropEmpty && f.value.isEmpty() && texts.at(f.text).size() == f.name.size()) {
      texts.removeAt(f.text);
      continue;
    }
    texts[f.text].replace(f.at, f.name.size(), f.value);
  }
  return texts;
}
}  // namespace

bool UserTool::operator==(const UserTool &o) const {
  return name == o.name && command == o.command && dir == o.dir && window == o.window &&
         console == o.console && outputRule == o.outputRule && wait == o.wait && dosFormat == o.dosFormat &&
         backup == o.backup && save == o.save && promptSave == o.promptSave;
}

const QStringList &UserToolWindowModes() {
  static const QStringList modes{QStringLiteral("Hidden"),
                                 QStringLiteral("Normal with focus"),
                                 QStringLiteral("Minimized with focus"),
                                 QStringLiteral("Maximized with focus"),
                                 QStringLiteral("Normal without focus"),
                                 QStringLiteral("Minimized without focus")};
  return modes;
}

const QStringList &UserToolOutputRules() {
  static const QStringList rules{QStringLiteral("(%l)"), QStringLiteral("Line %l"), QStringLiteral(":%l:"),
                                 QStringLiteral("line%l")};
  return rules;
}

QString UserToolsFile() { return appPaths().profileDir + QStringLiteral("tooldef.ini"); }

QVector<UserTool> ReadUserTools(const QString &file) {
  const IniValues ini(file);
  bool number = false;
  const qlonglong stated = ini.value(kMain, kCount, QStringLiteral("0")).trimmed().toLongLong(&number);
  // E.g. "1000" reads 255, while "-3" and "abc" read 0.
  const int count = number ? static_cast<int>(std::clamp<qlonglong>(stated, 0, kMaxUserTools)) : 0;
  QVector<UserTool> tools;
  tools.reserve(count);
  for (int n = 1; n <= count; ++n) {
    const QString section = QString::number(n);
    const auto get = [&](const QString &key, const QString &fallback) { return ini.value(section, key, fallback); };
    UserTool tool;
    // A key missing from the file takes these fallbacks, not the member defaults: the name is
    // empty rather than "New Tool".
    tool.name = get(kName, QString());
    tool.command = get(kCommand, QString());
    // The range is 0 to 5, one per window mode caption.
    tool.window = numberIn(get(kWindow, QStringLiteral("1")), 0, UserToolWindowModes().size() - 1, 1);
    tool.wait = flag(get(kWait, QStringLiteral("0")));
    tool.dosFormat = flag(get(kDosFormat, QStringLiteral("1")));
    tool.console = flag(get(kConsole, QStringLiteral("0")));
    tool.outputRule = get(kFilter, QString());
    tool.dir = get(kDir, QString());
    tool.backup = flag(get(kBackup, QStringLiteral("0")));
    tool.promptSave = flag(get(kPromptSave, QStringLiteral("0")));
    tool.save = numberIn(get(kSave, QStringLiteral("0")), UserTool::SaveNothing, UserTool::SaveAll,
                         UserTool::SaveNothing);
    tools.append(tool);
  }
  return tools;
}

QByteArray UserToolsText(const QVector<UserTool> &tools) {
  // The count written matches the sections written, at most kMaxUserTools.
  const qsizetype count = std::min<qsizetype>(tools.size(), kMaxUserTools);
  QString text;
  const auto line = [&text](const QString &key, const QString &value) {
    // A line break would end the value early and start a line of its own.
    QString single = value;
    single.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
    text += key + QLatin1Char('=') + single + QStringLiteral("\r\n");
  };
  text += QLatin1Char('[') + kMain + QStringLiteral("]\r\n");
  line(kCount, QString::number(count));
  for (qsizetype i = 0; i < count; ++i) {
    const UserTool &tool = tools.at(i);
    text += QLatin1Char('[') + QString::number(i + 1) + QStringLiteral("]\r\n");
    line(kName, tool.name);
    line(kCommand, tool.command);
    line(kWindow, QString::number(tool.window));
    line(kWait, flagText(tool.wait));
    line(kDosFormat, flagText(tool.dosFormat));
    line(kConsole, flagText(tool.console));
    line(kFilter, tool.outputRule);
    line(kDir, tool.dir);
    line(kBackup, flagText(tool.backup));
    line(kPromptSave, flagText(tool.promptSave));
    line(kSave, QString::number(tool.save));
  }
  return text.toUtf8();
}

bool WriteUserTools(const QString &file, const QVector<UserTool> &tools, FileError *error) {
  return WriteFileAtomically(file, UserToolsText(tools), error);
}

QStringList SplitToolCommand(const QString &command) {
  QStringList words;
  QString word;
  // Any non-blank sets inWord, quotes included, so a quote pair with nothing inside still makes a
  // word: "a '' b" gives "a", "" and "b".
  bool inWord = false;
  const qsizetype n = command.size();
  for (qsizetype i = 0; i < n; ++i) {
    const QChar c = command.at(i);
    if (c == u' ' || c == u'\t' || c == u'\n' || c == u'\r') {
      if (inWord) words << word;
      word.clear();
      inWord = false;
      continue;
    }
    inWord = true;
    if (c == u'\'') {
      // An unclosed single quote takes the rest; i lands on the closing quote, and the loop's step
      // moves past it.
      const qsizetype end = command.indexOf(u'\'', i + 1);
      const qsizetype stop = end < 0 ? n : end;
      word += command.mid(i + 1, stop - i - 1);
      i = stop;
    } else if (c == u'"') {
      // Ends on the closing quote, which the outer step then skips, or at the end of the command.
      for (++i; i < n && command.at(i) != u'"'; ++i) {
        const QChar d = command.at(i);
        if (d == u'\\' && i + 1 < n) {
          const QChar next = command.at(i + 1);
          // A backslash before a line end removes both, joining the lines.
          if (next == u'\n') {
            ++i;
            continue;
          }
          if (next == u'$' || next == u'`' || next == u'"' || next == u'\\') {
            word += next;
            ++i;
            continue;
          }
        }
        // Any other backslash stays, so a\b in double quotes keeps both characters.
        word += d;
      }
    } else if (c == u'\\' && i + 1 < n) {
      // A lone backslash as the last character falls to the plain branch and is kept.
      if (command.at(i + 1) != u'\n') word += command.at(i + 1);
      ++i;
    } else {
      word += c;
    }
  }
  if (inWord) words << word;
  return words;
}

QString QuotedToolArgument(const QString &argument) {
  static const QString special = QStringLiteral(" \t\r\n'\"\\");
  // An empty argument is quoted too, since '' is the only way to write an empty word.
  const bool plain = !argument.isEmpty() &&
                     std::none_of(argument.begin(), argument.end(), [](QChar c) { return special.contains(c); });
  if (plain) return argument;
  QString quoted = argument;
  // Each quote closes the quoting, adds an escaped quote and reopens: it's becomes 'it'\''s'.
  quoted.replace(QLatin1Char('\''), QStringLiteral("'\\''"));
  return QLatin1Char('\'') + quoted + QLatin1Char('\'');
}

ProgramCall UserToolCall(const QString &command, const ToolPlaces &places) {
  // Splitting first means a file "my notes.txt" in "edit %1" gives program "edit" with the single
  // argument "my notes.txt".
  QStringList parts = replaceFirst(SplitToolCommand(command),
                                   {{QStringLiteral("%1"), places.file}, {QStringLiteral("%P"), places.documentFolder}},
                                   true);
  ProgramCall call;
  // A blank command, or one whose only word was an emptied placeholder, gives an empty call.
  if (parts.isEmpty()) return call;
  call.program = parts.takeFirst();
  call.arguments = parts;
  return call;
}

QString UserToolProgramFolder(const ProgramCall &call) {
  if (call.program.isEmpty()) return {};
  // A name with a slash is a path taken from startFolder(); a bare name is searched for on PATH.
  const QString found = call.program.contains(QLatin1Char('/'))
                            ? QDir(startFolder()).absoluteFilePath(call.program)
                            : QStandardPaths::findExecutable(call.program);
  const QFileInfo program(found);
  return !found.isEmpty() && program.isFile() ? QDir::cleanPath(program.absolutePath()) : QString();
}

QString UserToolFolder(const QString &dir, const QString &programFolder, const ToolPlaces &places) {
  // dropEmpty is off, so the single text always survives and value(0) finds it.
  const QString folder = replaceFirst({dir},
                                      {{QStringLiteral("${Program}"), programFolder},
                                       {QStringLiteral("${Document}"), places.documentFolder},
                                       {QStringLiteral("${Project}"), places.projectFolder}},
                                      false)
                             .value(0);
  if (folder.trimmed().isEmpty()) return {};
  // A relative folder is taken from startFolder(), and it must exist as a folder.
  const QFileInfo info(QDir(startFolder()).absoluteFilePath(folder));
  return info.isDir() ? info.absoluteFilePath() : QString();
}

}  // namespace qv
