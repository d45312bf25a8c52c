#pragma once
#include <QHash>
#include <QString>

namespace qv {

// The sectioned key/value files that hold every setting. No copy is kept in memory:
// each read goes to the file and each write changes it at once.

// Value of key in section of file; the default when the file, the section or the key is
// missing. At most 32,767 characters are returned.
QString GetINIString(const QString &file, const QString &section, const QString &key,
                     const QString &defaultValue);

// Sets key in section to value, creating what is missing. Nothing is written when the
// file's folder does not exist.
bool WriteINI(const QString &file, const QString &section, const QString &key,
              const QString &value);

// A whole file read once, for a reader that wants many of its values: each value as
// GetINIString would give it, without reading and scanning the file again for each.
class IniValues {
 public:
  explicit IniValues(const QString &file);
  QString value(const QString &section, const QString &key, const QString &defaultValue) const;

 private:
  // Section and key names folded, so that they match letter case aside.
  QHash<QString, QHash<QString, QString>> m_sections;
};

}  // namespace qv
