/*
 * Loads the key table and the macro slots into MacroStore once per run, and writes them back to
 * the profile. LoadEditorExtras is guarded by g_loaded, which ForgetEditorExtras clears along with
 * the store. Damaged files are noted in the error protocol, while failed saves are shown to the
 * user.
 */
#include "document/editorextras.h"

#include <QFile>
#include <QFileInfo>

#include "core/apppaths.h"
#include "core/errorreport.h"
#include "core/errprotocol.h"
#include "core/fileio.h"
#include "core/prompt.h"
#include "document/macrostore.h"

namespace qv {

namespace {

// Set before loading, so damaged files are not read again when the next editor opens.
bool g_loaded = false;

void note(const QString &procedure, const QString &description) {
  noteInErrorProtocol(QStringLiteral("mCodeMax"), procedure, description);
}

// The whole file, or nothing when it is missing or unreadable. These files are small; one
// far larger than a key table or ten recordings is not read at all.
std::optional<QByteArray> readSmallFile(const QString &path) {
  constexpr qint64 kLimit = 64 * 1024 * 1024;
  QFile file(path);
  if (!file.exists() || QFileInfo(path).size() > kLimit || !file.open(QIODevice::ReadOnly)) return std::nullopt;
  return file.readAll();
}

void loadKeyTable() {
  // The profile's file comes first, and a missing or unreadable one falls through to the
  // program's. A file that is present but damaged ends the search with the built-in table rather
  // than the next file. With neither file, the store is left as it is.
  for (const QString &path : {hotkeysPath(), defaultHotkeysPath()}) {
    const std::optional<QByteArray> bytes = readSmallFile(path);
    if (!bytes) continue;
    const std::optional<QByteArray> block = readHotkeysFile(*bytes);
    const std::optional<KeyTable> table = block ? parseKeyTable(*block) : std::nullopt;
    // A table that parses but holds no keys counts as damaged.
    if (!table || table->isEmpty()) {
      note(QStringLiteral("LoadHotKeys"),
           QStringLiteral("'%1' is damaged; the default key table is used.").arg(path));
      MacroStore::setKeyTable(MacroStore::defaultKeyTable());
      return;
    }
    MacroStore::setKeyTable(*table);
    return;
  }
}

void loadMacros() {
  const std::optional<QByteArray> bytes = readSmallFile(macrosPath());
  // Without the file, the slots keep what they already hold.
  if (!bytes) return;
  const MacrosFileRead read = readMacrosFile(*bytes);
  QStringList damaged;
  for (int slot = 0; slot < kMacroSlots; ++slot) {
    // The note numbers slots from 1, so failures in slots 0 and 3 read "1, 4".
    if (!MacroStore::setBlock(slot, read.blocks[slot])) damaged << QString::number(slot + 1);
  }
  if (read.damaged)
    note(QStringLiteral("LoadMacros"),
         QStringLiteral("'%1' is damaged; the macros after the damage are empty.").arg(macrosPath()));
  if (!damaged.isEmpty())
    note(QStringLiteral("LoadMacros"), QStringLiteral("'%1' holds no macro the editor can play in slot %2; "
                                                      "the slot is empty.")
                                           .arg(macrosPath(), damaged.join(QStringLiteral(", "))));
}

bool save(const QString &path, const QByteArray &bytes, const QString &what) {
  FileError error;
  // The failure text comes from the FileError that WriteFileAtomically filled in.
  if (WriteFileAtomically(path, bytes, &error)) return true;
  Prompt(QStringLiteral("The %1 could not be saved to '%2':\r\n%3").arg(what, path, error.description),
         PromptIcon::Exclamation);
  return false;
}

}  // namespace

QString hotkeysPath() { return appPaths().profileDir + QStringLiteral("hotkeys.dat"); }
QString macrosPath() { return appPaths().profileDir + QStringLiteral("macros.dat"); }
QString defaultHotkeysPath() { return appPaths().programDir + QStringLiteral("config/hotkeys.dat"); }

void LoadEditorExtras() {
  if (g_loaded) return;
  g_loaded = true;
  loadKeyTable();
  loadMacros();
}

void ForgetEditorExtras() {
  g_loaded = false;
  // Clears the store as well, so a test does not see the key table or macros of an earlier
  // profile.
  MacroStore::setKeyTable(MacroStore::defaultKeyTable());
  for (int slot = 0; slot < kMacroSlots; ++slot) MacroStore::setBlock(slot, QByteArray());
}

bool SaveKeyTable() {
  return save(hotkeysPath(), hotkeysFileBytes(keyTableBytes(MacroStore::keyTable())), QStringLiteral("key table"));
}

bool SaveMacros() {
  MacroBlocks blocks;
  for (int slot = 0; slot < kMacroSlots; ++slot) blocks[slot] = MacroStore::block(slot);
  return save(macrosPath(), macrosFileBytes(blocks), QStringLiteral("macros"));
}

}  // namespace qv
