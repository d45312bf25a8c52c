#include "core/recentfiles.h"

#include "core/errorreport.h"
#include "core/settingkeys.h"
#include "core/settingnumber.h"

namespace qv {

int RecentFiles::maxIndex() const {
  int n = static_cast<int>(keys::MaxRecent.defaultValue.toLong());
  // A damaged value must not shrink the list and lose entries, so it counts as the default.
  Procedure quiet(QStringLiteral("frmMain"), QStringLiteral("maxIndex"), Procedure::Mode::Quiet);
  quiet.step([&] {
    const long value = SettingLong(keys::MaxRecent.readFrom(m_iniFile));
    if (value >= 0) n = static_cast<int>(value);
  });
  return n;
}

QStringList RecentFiles::entries() const {
  QStringList list;
  const int n = maxIndex();
  for (int i = 0; i <= n; ++i) list << keys::recentFile(i).readFrom(m_iniFile);
  return list;
}

QStringList RecentFiles::update(const QString &path) const {
  const int n = maxIndex();
  const QStringList old = entries();
  QStringList list;
  if (!path.isEmpty()) list << path;
  for (const QString &entry : old) {
    if (list.size() > n) break;
    if (entry.isEmpty() || entry.compare(path, Qt::CaseInsensitive) == 0) continue;
    list << entry;
  }
  Procedure quiet(QStringLiteral("frmMain"), QStringLiteral("update"), Procedure::Mode::Quiet);
  for (int i = 0; i <= n; ++i) {
    const QString value = i < list.size() ? list.at(i) : QString();
    // Every write rewrites the whole file: a key that already holds its value is left alone.
    if (value != old.value(i)) quiet.step([&] { keys::recentFile(i).writeTo(m_iniFile, value); });
  }
  return list;
}

QStringList RecentFiles::menuEntries() const {
  QStringList list;
  for (int i = 0; i < 4; ++i) list << keys::recentFile(i).readFrom(m_iniFile);
  return list;
}

}  // namespace qv
