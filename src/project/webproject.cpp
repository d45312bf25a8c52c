/*
 * Keeps the members twice: an ordered QStringList, and a set of case-folded keys that answers
 * membership checks. Every add, remove and clear updates both together. Adding or removing a
 * member marks the project unsaved and emits membersChanged, and the settings setters mark it
 * unsaved as well. The two free functions read and flip the server-address choice. They use the
 * project's flag when it has a name, and the program setting when it has none.
 */
#include "project/webproject.h"

#include <QFileInfo>

#include "core/settingkeys.h"

namespace qv {

namespace {
QString keyOf(const QString &path) { return path.toCaseFolded(); }
}  // namespace

WebProject::WebProject(QObject *parent) : QObject(parent) {}

void WebProject::setProjectName(const QString &name) {
  m_name = name;
  // Clearing the name drops the members but leaves the settings and the saved flag as they were.
  if (name.isEmpty() && !m_files.isEmpty()) {
    m_files.clear();
    m_keys.clear();
    emit membersChanged();
  }
}

bool WebProject::AddProjFile(const QString &path) {
  // The membership check runs on the folded key, so "A.html" is refused while "a.html" is a
  // member.
  if (path.isEmpty() || IsInProject(path) || !QFileInfo(path).isFile()) return false;
  m_files.append(path);
  m_keys.insert(keyOf(path));
  m_saved = false;
  emit membersChanged();
  return true;
}

bool WebProject::RemoveProjFile(const QString &path) {
  const qsizetype index = indexOf(path);
  if (index < 0) return false;
  m_files.removeAt(index);
  m_keys.remove(keyOf(path));
  m_saved = false;
  emit membersChanged();
  return true;
}

bool WebProject::IsInProject(const QString &path) const { return m_keys.contains(keyOf(path)); }

void WebProject::clearProject() {
  m_settings = ProjectSettings();
  const bool hadFiles = !m_files.isEmpty();
  m_files.clear();
  m_keys.clear();
  if (hadFiles) emit membersChanged();
}

void WebProject::setPSReplaceRoot(bool on) {
  // On is stored as -1, and PSReplaceRoot treats any nonzero value as on.
  m_settings.replaceRoot = on ? -1 : 0;
  m_saved = false;
}

void WebProject::setPSLineDel(int value) {
  m_settings.lineDel = static_cast<qint16>(value);
  m_saved = false;
}

void WebProject::setText(QString &field, const QString &value) {
  field = ProjectSettings::storeText(value);
  m_saved = false;
}

qsizetype WebProject::indexOf(const QString &path) const {
  // The set answers first, so a path that is not a member skips the linear scan.
  if (!IsInProject(path)) return -1;
  const QString key = keyOf(path);
  for (qsizetype i = 0; i < m_files.size(); ++i)
    if (keyOf(m_files.at(i)) == key) return i;
  return -1;
}

bool UsesServerAddress(const WebProject &project) {
  if (!project.ProjectName().isEmpty()) return project.PSReplaceRoot();
  // The preview reads a value that is no number as off; the mark shows what it will do.
  bool number = false;
  const long replace = keys::ServerReplace.read().trimmed().toLong(&number);
  // A stored " 2 " trims to 2 and counts as on, while "yes" or an empty value counts as off.
  return number && replace != 0;
}

void ToggleServerAddress(WebProject &project) {
  const bool on = UsesServerAddress(project);
  if (!project.ProjectName().isEmpty())
    project.setPSReplaceRoot(!on);
  else
    keys::ServerReplace.write(on ? QStringLiteral("0") : QStringLiteral("1"));
}

}  // namespace qv
