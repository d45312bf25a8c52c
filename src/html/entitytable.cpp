/*
 * Loads the program's table of characters and their entities from lines of "code TAB entity",
 * codes being Windows-1252 bytes, and converts text both ways. Parsing fills rows in file order
 * and two Expansion maps, one over all rows and one skipping exception characters, each holding
 * what applying every row in turn makes of one character, so encode needs one lookup per
 * character. rebuildDecoder indexes rows by first and second character so decode tries only rows
 * that could start at a place. One shared table is built on first use and dropped when the
 * exception setting changes.
 */
#include "html/entitytable.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringView>
#include <algorithm>
#include <memory>

#include "core/apppaths.h"
#include "core/errorreport.h"
#include "core/settingkeys.h"
#include "core/settingsnotice.h"
#include "html/cp1252.h"

namespace qv {

namespace {

QString lineError(int lineNumber, const QString &what, const QString &line) {
  return QStringLiteral("Line %1 of the entity table %2: '%3'").arg(lineNumber).arg(what, line);
}

// Data files are matched without regard to letter case, as on the file systems the program
// was first written for.
QString findConfigFile(const QString &folder, const QString &name) {
  // The exact name is tried first; when nothing matches in any letter case, the exact path is
  // still returned so the read failure names it.
  const QString exact = folder + name;
  if (QFileInfo::exists(exact)) return exact;
  const QStringList all = QDir(folder).entryList(QDir::Files);
  for (const QString &entry : all)
    if (entry.compare(name, Qt::CaseInsensitive) == 0) return folder + entry;
  return exact;
}

// Empty until the first successful load, and again after resetShared.
std::unique_ptr<EntityTable> &sharedSlot() {
  static std::unique_ptr<EntityTable> table;
  return table;
}

}  // namespace

// The space is an exception from the start, before any setting is read.
EntityTable::EntityTable() : m_exceptions(QStringLiteral(" ")) {}

bool EntityTable::Expansion::fits(QChar c, const QString &entity) const {
  // Checks every text made so far: a 5-character text holding c twice grows by 2×(6−1) to 15 with
  // a 6-character entity.
  if (entity.size() > kMaxExpansion) return false;
  for (const QString &t : text) {
    const qsizetype n = t.count(c);
    if (n && t.size() + n * (entity.size() - 1) > kMaxExpansion) return false;
  }
  return true;
}

// Applying one more row to every expansion keeps the composition exact: each row maps single
// characters to texts, so applying the rows in turn to a text equals replacing each of its
// characters by what the rows in turn make of that character alone.
void EntityTable::Expansion::apply(QChar c, const QString &entity) {
  // Order matters: with "<" → "&lt;" and then "&" → "&amp;", "<" encodes as "&amp;lt;", while the
  // reverse order leaves it "&lt;". Only a character's first row adds its text; a later row for it
  // only changes texts still holding it.
  for (QString &t : text) t.replace(c, entity);
  if (index.find(c) < 0) {
    index.set(c, static_cast<int>(text.size()));
    text.push_back(entity);
  }
}

void EntityTable::parseLine(const QString &line, int lineNumber, std::vector<EntityRow> &rows, Expansion &all,
                            Expansion &withExceptions) const {
  const qsizetype tab = line.indexOf(QLatin1Char('\t'));
  if (tab < 0) throw QvError(lineError(lineNumber, QStringLiteral("has no TAB"), line));
  const QString codeText = line.left(tab).trimmed();
  // One to three digits only, so "+65", "0x41" or "0065" are refused before the 0 to 255 check.
  bool digits = !codeText.isEmpty() && codeText.size() <= 3;
  for (const QChar c : codeText) digits = digits && c >= QLatin1Char('0') && c <= QLatin1Char('9');
  const int code = digits ? codeText.toInt() : -1;
  if (code < 0 || code > 255)
    throw QvError(lineError(lineNumber, QStringLiteral("has no character code from 0 to 255"), line));
  const QString entity = line.mid(tab + 1);
  if (entity.isEmpty()) throw QvError(lineError(lineNumber, QStringLiteral("has no entity"), line));
  const QChar character = Windows1252Char(static_cast<unsigned char>(code));
  // Replacing the character by a text that holds it again past its start would never end.
  if (entity.indexOf(character, 1) >= 0)
    throw QvError(
        lineError(lineNumber, QStringLiteral("has an entity that contains its own character"), line));
  // An exception character still enters the all map, which encode uses when exceptions are not
  // applied.
  const bool applies = !isException(character);
  // Both maps are checked before either changes.
  if (!all.fits(character, entity) || (applies && !withExceptions.fits(character, entity)))
    throw QvError(lineError(lineNumber, QStringLiteral("makes a character's entity too long"), line));
  all.apply(character, entity);
  if (applies) withExceptions.apply(character, entity);
  // Rows keep file order, which decode uses to break ties.
  rows.push_back({code, character, entity});
}

bool EntityTable::loadFile(const QString &file, const QString &exceptionSetting) {
  Procedure proc(QStringLiteral("mHTML"), QStringLiteral("loadFile"));
  QByteArray bytes;
  // step returns false when the lambda threw.
  const bool read = proc.step([&] {
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
      throw QvError(QStringLiteral("The entity table '%1' can't be read: %2").arg(file, f.errorString()));
    bytes = f.readAll();
    if (f.error() != QFileDevice::NoError)
      throw QvError(QStringLiteral("The entity table '%1' can't be read: %2").arg(file, f.errorString()));
  });
  if (!read) return false;
  return loadText(QString::fromUtf8(bytes), exceptionSetting);
}

bool EntityTable::loadText(const QString &content, const QString &exceptionSetting) {
  Procedure proc(QStringLiteral("mHTML"), QStringLiteral("loadText"));
  // isException reads m_exceptions while lines are parsed, so the new setting goes in first and
  // the old one comes back if the load fails.
  const QString previousExceptions = m_exceptions;
  m_exceptions = exceptionSetting + QLatin1Char(' ');
  std::vector<EntityRow> rows;
  Expansion all;
  Expansion withExceptions;
  QStringView rest(content);
  if (rest.startsWith(QChar(0xFEFF))) rest = rest.mid(1);
  int lineNumber = 0;
  // Stops at the first line that failed.
  while (!rest.isEmpty() && !proc.left()) {
    const qsizetype end = rest.indexOf(QLatin1Char('\n'));
    QStringView line = end < 0 ? rest : rest.left(end);
    rest = end < 0 ? QStringView() : rest.mid(end + 1);
    if (line.endsWith(QLatin1Char('\r'))) line.chop(1);
    ++lineNumber;
    // Skipped lines still count, so error numbers match the file's own lines.
    if (line.startsWith(QLatin1String("//")) || line.trimmed().isEmpty()) continue;
    const QString text = line.toString();
    proc.step([&] { parseLine(text, lineNumber, rows, all, withExceptions); });
  }
  if (proc.left()) {
    m_exceptions = previousExceptions;
    return false;
  }
  // Nothing is replaced until every line has parsed, so a failed load leaves the table in use as
  // it was.
  m_rows = std::move(rows);
  m_all = std::move(all);
  m_withExceptions = std::move(withExceptions);
  rebuildDecoder();
  return true;
}

// Indexes non-exception rows by first character; a one-character entity is kept as that start's
// single row, the first such only, and longer ones are bucketed by their second character in
// ascending row order, which decode relies on.
void EntityTable::rebuildDecoder() {
  m_decodeFirst = CharIndex();
  m_decodeStarts.clear();
  for (int i = 0; i < static_cast<int>(m_rows.size()); ++i) {
    const EntityRow &row = m_rows[i];
    if (isException(row.character)) continue;
    int slot = m_decodeFirst.find(row.entity.front());
    if (slot < 0) {
      slot = static_cast<int>(m_decodeStarts.size());
      m_decodeFirst.set(row.entity.front(), slot);
      m_decodeStarts.emplace_back();
    }
    EntityStart &start = m_decodeStarts[slot];
    if (row.entity.size() == 1) {
      if (start.single < 0) start.single = i;
      continue;
    }
    int second = start.second.find(row.entity.at(1));
    if (second < 0) {
      second = static_cast<int>(start.rows.size());
      start.second.set(row.entity.at(1), second);
      start.rows.emplace_back();
    }
    start.rows[second].push_back(i);
  }
}

QString EntityTable::encode(const QString &text, bool applyExceptions) const {
  const Expansion &map = applyExceptions ? m_withExceptions : m_all;
  // A map without any entry returns the text as it is.
  if (map.text.empty()) return text;
  QString out;
  out.reserve(text.size() + text.size() / 8);
  const QChar *begin = text.constData();
  const QChar *end = begin + text.size();
  const QChar *run = begin;
  for (const QChar *p = begin; p != end; ++p) {
    const int slot = map.index.find(*p);
    if (slot < 0) continue;
    out.append(run, p - run);
    out.append(map.text[slot]);
    run = p + 1;
  }
  // No character matched, so the original string is returned.
  if (run == begin) return text;
  out.append(run, end - run);
  return out;
}

// One pass, and a decoded character is never read again: "&amp;auml;" stays "&auml;" rather
// than becoming a letter. Where several entities start at the same place the earlier row wins.
QString EntityTable::decode(const QString &text) const {
  if (m_decodeStarts.empty()) return text;
  QString out;
  const QStringView view(text);
  const qsizetype size = view.size();
  qsizetype run = 0;
  bool changed = false;
  for (qsizetype i = 0; i < size;) {
    const int slot = m_decodeFirst.find(view[i]);
    const EntityRow *hit = nullptr;
    if (slot >= 0) {
      // Of the entities that start here, the one of the earliest row wins.
      const EntityStart &start = m_decodeStarts[slot];
      int best = start.single;
      // The second character is looked at only when one exists; a lone last character can match
      // only a one-character entity.
      const int second = i + 1 < size ? start.second.find(view[i + 1]) : -1;
      if (second >= 0) {
        const QStringView here = view.mid(i);
        for (const int r : start.rows[second]) {
          // Rows are ascending, so the first match is the earliest longer row, and none past the
          // single row can win: with rows 4 "&amp;" and 7 "&am", "&amp;" decodes whole; swapped,
          // "&am" wins and "p;" is left.
          if (best >= 0 && r > best) break;
          if (here.startsWith(m_rows[r].entity)) {
            best = r;
            break;
          }
        }
      }
      if (best >= 0) hit = &m_rows[best];
    }
    if (!hit) {
      ++i;
      continue;
    }
    if (!changed) {
      out.reserve(size);
      changed = true;
    }
    out.append(view.mid(run, i - run));
    out.append(hit->character);
    i += hit->entity.size();
    run = i;
  }
  if (!changed) return text;
  out.append(view.mid(run));
  return out;
}

// The connection is made once, on the first call. A failed load returns null and leaves the slot
// empty, so each later call tries again.
const EntityTable *EntityTable::shared() {
  // The table holds the excepted characters, so a new choice of them makes it again.
  static const QMetaObject::Connection followExceptions = QObject::connect(
      &SettingsNotice::instance(), &SettingsNotice::changed, [](const QString &section, const QString &key) {
        // A change of the exception setting drops the table; the next call loads it again with the
        // new setting.
        if (keys::EntityExceptions.is(section, key)) resetShared();
      });
  (void)followExceptions;
  std::unique_ptr<EntityTable> &slot = sharedSlot();
  if (slot) return slot.get();
  const QString exceptions = keys::EntityExceptions.read();
  const QString file =
      findConfigFile(appPaths().programDir + QStringLiteral("config/"), QStringLiteral("SpecChar.txt"));
  auto table = std::make_unique<EntityTable>();
  if (!table->loadFile(file, exceptions)) return nullptr;
  slot = std::move(table);
  return slot.get();
}

// Replaces the shared table only when the file loads; otherwise the old one stays.
bool EntityTable::loadShared(const QString &file, const QString &exceptionSetting) {
  auto table = std::make_unique<EntityTable>();
  if (!table->loadFile(file, exceptionSetting)) return false;
  sharedSlot() = std::move(table);
  return true;
}

void EntityTable::resetShared() { sharedSlot().reset(); }

}  // namespace qv
