#include "document/macrostore.h"

#include <Qsci/qscicommand.h>
#include <Qsci/qscicommandset.h>
#include <Qsci/qscimacro.h>
#include <Qsci/qsciscintilla.h>

#include <QHash>
#include <QList>
#include <QString>

namespace qv {

namespace {
// Recordings live for the whole run and are shared by every editor, like the key table.
QString g_macros[MacroStore::kSlots];
bool g_recording = false;
}  // namespace

MacroStore::MacroStore(QsciScintilla *sci) : m_sci(sci) {}

MacroStore::~MacroStore() {
  if (m_recorder) g_recording = false;
}

QByteArray MacroStore::block(int slot) {
  return slot >= 0 && slot < kSlots ? g_macros[slot].toUtf8() : QByteArray();
}

void MacroStore::setBlock(int slot, const QByteArray &block) {
  if (slot >= 0 && slot < kSlots) g_macros[slot] = QString::fromUtf8(block);
}

bool MacroStore::isRecording() { return g_recording; }

bool MacroStore::startRecording() {
  if (g_recording) return false;
  m_recorder = std::make_unique<QsciMacro>(m_sci);
  m_recorder->startRecording();
  g_recording = true;
  return true;
}

void MacroStore::stopRecording() {
  if (!m_recorder) return;
  m_recorder->endRecording();
  for (int slot = kSlots - 1; slot > 0; --slot) g_macros[slot] = g_macros[slot - 1];
  g_macros[0] = m_recorder->save();
  m_recorder.reset();
  g_recording = false;
}

bool MacroStore::play(int slot) {
  if (slot < 0 || slot >= kSlots || g_macros[slot].isEmpty()) return false;
  QsciMacro macro(m_sci);
  if (!macro.load(g_macros[slot])) return false;
  m_sci->beginUndoAction();
  macro.play();
  m_sci->endUndoAction();
  return true;
}

QByteArray MacroStore::keyTable() const {
  QByteArray table;
  for (QsciCommand *cmd : m_sci->standardCommands()->commands())
    table += QByteArray::number(int(cmd->command())) + ' ' + QByteArray::number(cmd->key()) + ' ' +
             QByteArray::number(cmd->alternateKey()) + '\n';
  return table;
}

bool MacroStore::setKeyTable(const QByteArray &table) {
  QHash<int, QPair<int, int>> keys;
  for (const QByteArray &line : table.split('\n')) {
    if (line.trimmed().isEmpty()) continue;
    const QList<QByteArray> parts = line.simplified().split(' ');
    bool ok1 = false, ok2 = false, ok3 = false;
    if (parts.size() != 3) return false;
    const int command = parts[0].toInt(&ok1);
    const int key = parts[1].toInt(&ok2);
    const int alternate = parts[2].toInt(&ok3);
    if (!ok1 || !ok2 || !ok3) return false;
    keys.insert(command, qMakePair(key, alternate));
  }
  for (QsciCommand *cmd : m_sci->standardCommands()->commands()) {
    const auto it = keys.constFind(int(cmd->command()));
    if (it == keys.constEnd()) continue;
    cmd->setKey(it->first);
    cmd->setAlternateKey(it->second);
  }
  return true;
}

}  // namespace qv
