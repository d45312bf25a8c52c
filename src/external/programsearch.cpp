/*
 * Looks through the folders of a PATH value for known browsers and file-search programs, in the
 * order the tables list them. The browser search keeps every distinct browser it finds. The file
 * search returns the first hit only.
 */
#include "external/programsearch.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>
#include <QStandardPaths>

namespace qv {

namespace {

struct Candidate {
  const char *executable;
  const char *name;
};

// Several executable names share one menu name. FindBrowsers drops the later ones, and
// BrowserNames lists each name once.
const Candidate kBrowsers[] = {
    {"firefox", "Firefox"},
    {"firefox-esr", "Firefox"},
    {"chromium", "Chromium"},
    {"chromium-browser", "Chromium"},
    {"google-chrome", "Google Chrome"},
    {"google-chrome-stable", "Google Chrome"},
    {"brave-browser", "Brave"},
    {"microsoft-edge", "Microsoft Edge"},
    {"vivaldi", "Vivaldi"},
    {"opera", "Opera"},
    {"epiphany", "Web"},
    {"epiphany-browser", "Web"},
    {"konqueror", "Konqueror"},
    {"falkon", "Falkon"},
    {"midori", "Midori"},
    {"qutebrowser", "qutebrowser"},
    {"seamonkey", "SeaMonkey"},
};

// Search tools first; a file manager at least shows the folder to look through.
const Candidate kFileSearch[] = {
    {"catfish", "Catfish"},
    {"gnome-search-tool", "Search for Files"},
    {"nautilus", "Files"},
    {"dolphin", "Dolphin"},
    {"thunar", "Thunar"},
    {"pcmanfm", "PCManFM"},
    {"pcmanfm-qt", "PCManFM-Qt"},
    {"nemo", "Nemo"},
    {"caja", "Caja"},
};

// Empty entries, as in "a::b", are dropped rather than read as a folder.
QStringList searchPath(const QString &pathVariable) {
  const QString path = pathVariable.isEmpty() ? qEnvironmentVariable("PATH") : pathVariable;
  return path.split(QDir::listSeparator(), Qt::SkipEmptyParts);
}

QString findOnPath(const char *executable, const QStringList &folders) {
  // With no folders findExecutable would search the process's own path.
  if (folders.isEmpty()) return {};
  // This gives the absolute path found in the first folder that has the file, or nothing.
  return QStandardPaths::findExecutable(QLatin1String(executable), folders);
}

}  // namespace

QVector<FoundProgram> FindBrowsers(const QString &pathVariable) {
  const QStringList folders = searchPath(pathVariable);
  QVector<FoundProgram> found;
  QSet<QString> names;
  QSet<QString> targets;
  for (const Candidate &browser : kBrowsers) {
    const QString command = findOnPath(browser.executable, folders);
    if (command.isEmpty()) continue;
    // One entry per browser, though distributions install it under several names.
    const QString target = QFileInfo(command).canonicalFilePath();
    const QString name = QLatin1String(browser.name);
    // Either check alone skips the entry. A second "Chromium" executable that is a separate file
    // is still dropped by its name.
    if (names.contains(name) || targets.contains(target)) continue;
    names.insert(name);
    targets.insert(target);
    found.append({name, command});
  }
  return found;
}

QStringList BrowserNames() {
  QStringList names;
  for (const Candidate &browser : kBrowsers)
    if (!names.contains(QLatin1String(browser.name))) names << QLatin1String(browser.name);
  return names;
}

FoundProgram FindFileSearch(const QString &pathVariable) {
  const QStringList folders = searchPath(pathVariable);
  for (const Candidate &tool : kFileSearch) {
    const QString command = findOnPath(tool.executable, folders);
    // The first hit wins, so a search tool found anywhere on the path beats any file manager.
    if (!command.isEmpty()) return {QLatin1String(tool.name), command};
  }
  // Both name and command are empty.
  return {};
}

}  // namespace qv
