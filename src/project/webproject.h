#pragma once
#include <QObject>
#include <QSet>
#include <QStringList>

#include "project/projectsettings.h"

namespace qv {

// The current web project held by the main window: its member files in the order they joined
// (looked up without regard to letter case), its name, whether the project file holds the
// current state, and its settings record.
class WebProject : public QObject {
  Q_OBJECT
 public:
  explicit WebProject(QObject *parent = nullptr);

  const QStringList &ProjectFiles() const { return m_files; }
  QString ProjectName() const { return m_name; }
  // An empty name also removes every member.
  void setProjectName(const QString &name);
  bool ProjectSaved() const { return m_saved; }
  void setProjectSaved(bool saved) { m_saved = saved; }

  // Adds an existing file that is not yet a member; false when nothing was added.
  bool AddProjFile(const QString &path);
  // Removes the member with that key; false when there was none.
  bool RemoveProjFile(const QString &path);
  bool IsInProject(const QString &path) const;
  // Every member and setting goes; the name stays.
  void clearProject();

  const ProjectSettings &settings() const { return m_settings; }
  // Replaces the whole record, as reading a project file does; the saved flag is the caller's.
  void setSettings(const ProjectSettings &settings) { m_settings = settings; }

  bool PSReplaceRoot() const { return m_settings.replaceRoot != 0; }
  void setPSReplaceRoot(bool on);
  QString PSRootDir() const { return ProjectSettings::readText(m_settings.rootDir); }
  void setPSRootDir(const QString &value) { setText(m_settings.rootDir, value); }
  QString PSServerAdd() const { return ProjectSettings::readText(m_settings.serverAdd); }
  void setPSServerAdd(const QString &value) { setText(m_settings.serverAdd, value); }
  QString PSImageDir() const { return ProjectSettings::readText(m_settings.imageDir); }
  void setPSImageDir(const QString &value) { setText(m_settings.imageDir, value); }
  QString PSCSSDir() const { return ProjectSettings::readText(m_settings.cssDir); }
  void setPSCSSDir(const QString &value) { setText(m_settings.cssDir, value); }
  QString PSIndexFile() const { return ProjectSettings::readText(m_settings.indexFile); }
  void setPSIndexFile(const QString &value) { setText(m_settings.indexFile, value); }
  QString PSJSDir() const { return ProjectSettings::readText(m_settings.jsDir); }
  void setPSJSDir(const QString &value) { setText(m_settings.jsDir, value); }
  int PSLineDel() const { return m_settings.lineDel; }
  void setPSLineDel(int value);
  // Documents are written with CR LF unless the project asks for LF.
  bool EnableCRLF() const { return m_settings.lineDel == 0; }

 signals:
  // A file joined or left the project.
  void membersChanged();

 private:
  void setText(QString &field, const QString &value);
  qsizetype indexOf(const QString &path) const;

  QStringList m_files;
  QSet<QString> m_keys;  // case-folded members, for quick lookups
  QString m_name;
  bool m_saved = true;
  ProjectSettings m_settings;
};

// Whether the preview goes through the server address: the named project's flag, or without a
// named project the program's setting.
bool UsesServerAddress(const WebProject &project);
// Turns that the other way, in the place UsesServerAddress reads it from.
void ToggleServerAddress(WebProject &project);

}  // namespace qv
