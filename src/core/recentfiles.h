#pragma once
#include <QString>
#include <QStringList>
#include <utility>

namespace qv {

// The list of recently opened files kept in the settings file's "Recent" section, most
// recent first; entries 0 to 3 also appear in the File menu.
class RecentFiles {
 public:
  explicit RecentFiles(QString iniFile) : m_iniFile(std::move(iniFile)) {}

  // Highest index of the list (Allg/MaxRecent); the default when it is not a usable number.
  int maxIndex() const;

  // Recent/0 to Recent/maxIndex as stored, empty entries included.
  QStringList entries() const;

  // Puts path at the head (an empty path only closes gaps), drops duplicates without regard
  // to case, cuts the list to its size and writes it back, emptying the keys after its end.
  // Returns the new list.
  QStringList update(const QString &path) const;

  // Entries 0 to 3 as they now stand in the file: what the File menu shows.
  QStringList menuEntries() const;

 private:
  QString m_iniFile;
};

}  // namespace qv
