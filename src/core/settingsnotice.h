#pragma once
#include <QObject>
#include <QString>
#include <functional>
#include <initializer_list>
#include <vector>

#include "core/settingkeys.h"

namespace qv {

// Tells whoever keeps a setting in memory that its value in the settings file has changed, so
// the options dialog's choices take effect without a restart. Every write through the key
// table announces itself; a value read once and kept follows through follow().
class SettingsNotice : public QObject {
  Q_OBJECT
 public:
  static SettingsNotice &instance();

  // For writes that do not go through the table (none should).
  void announce(const QString &section, const QString &key);

  // Runs apply whenever one of the keys is written, until context is destroyed. A value that
  // cannot be read (a word where a number belongs) leaves what apply set before.
  static QMetaObject::Connection follow(QObject *context, std::initializer_list<SettingKey> keys,
                                        std::function<void()> apply);

 signals:
  void changed(const QString &section, const QString &key);

 private:
  SettingsNotice() = default;
};

}  // namespace qv
