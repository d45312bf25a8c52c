/*
 * A single process-wide object relays each write of a settings key as the changed signal. follow()
 * ties a callback to a set of keys. The callback runs once per matching write, inside a Procedure,
 * so that an error thrown while it rereads the value is handled there and does not escape into the
 * writer.
 */
#include "core/settingsnotice.h"

#include "core/errorreport.h"

namespace qv {

SettingsNotice &SettingsNotice::instance() {
  static SettingsNotice notice;
  return notice;
}

void SettingsNotice::announce(const QString &section, const QString &key) { emit changed(section, key); }

QMetaObject::Connection SettingsNotice::follow(QObject *context, std::initializer_list<SettingKey> keys,
                                               std::function<void()> apply) {
  // The initializer_list's storage ends with this call, so the keys are copied into a vector that
  // the lambda holds by value.
  const std::vector<SettingKey> followed(keys);
  // Passing context as the receiver makes Qt drop the connection when context is destroyed.
  return connect(&instance(), &SettingsNotice::changed, context,
                 [followed, apply = std::move(apply)](const QString &section, const QString &key) {
                   for (const SettingKey &k : followed) {
                     if (!k.is(section, key)) continue;
                     Procedure quiet(QStringLiteral("SettingsNotice"), section + QLatin1Char('/') + key,
                                     Procedure::Mode::Quiet);
                     quiet.step(apply);
                     // Returning after the first match runs apply only once, even when the key is
                     // listed twice.
                     return;
                   }
                 });
}

}  // namespace qv
