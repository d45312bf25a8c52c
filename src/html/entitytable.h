#pragma once
#include <QChar>
#include <QHash>
#include <QString>
#include <array>
#include <cstdint>
#include <vector>

namespace qv {

// One row of the entity table: a Windows-1252 character and the entity text that stands for it.
struct EntityRow {
  int code = 0;  // as written in the file, 0 to 255
  QChar character;
  QString entity;
};

// Holds the ordered character/entity rows of the program's table and converts text either way
// with them.
class EntityTable {
 public:
  EntityTable();

  // Reads a table file (UTF-8). Every bad line goes to the error reporter under "mHTML" /
  // "loadText" (an unreadable file under "loadFile"); the answer retries the line, skips it, or abandons the
  // load. Returns false when the load did not complete, and then the table is left as it was.
  bool loadFile(const QString &file, const QString &exceptionSetting);
  bool loadText(const QString &content, const QString &exceptionSetting);

  const std::vector<EntityRow> &rows() const { return m_rows; }
  // The characters never converted while exceptions apply: the setting plus a space.
  const QString &exceptions() const { return m_exceptions; }

  // Every character replaced by its entity, exactly as if the rows were applied one after
  // another in file order.
  QString encode(const QString &text, bool applyExceptions) const;
  // Every entity replaced by its character in one left-to-right pass.
  QString decode(const QString &text) const;

  // The program's table, read from the program folder on first use with the exception setting
  // of the settings file. Null while it cannot be loaded; the next call tries again.
  static const EntityTable *shared();
  // Makes the given file the program's table (tests); false when it did not load.
  static bool loadShared(const QString &file, const QString &exceptionSetting);
  // Forgets the program's table so that the next use reads it again.
  static void resetShared();

  // A character's expansion never grows beyond this; a row that would make one longer is refused.
  static constexpr int kMaxExpansion = 1024;

 private:
  // A small map from characters to indexes: an array for Latin-1, a hash for the rest, which
  // only the few Windows-1252 signs and odd entity texts reach.
  class CharIndex {
   public:
    CharIndex() { m_low.fill(-1); }
    int find(QChar c) const {
      const char16_t u = c.unicode();
      if (u < 256) return m_low[u];
      return m_high.isEmpty() ? -1 : m_high.value(u, -1);
    }
    void set(QChar c, int value) {
      if (c.unicode() < 256)
        m_low[c.unicode()] = value;
      else
        m_high.insert(c.unicode(), value);
    }

   private:
    std::array<int, 256> m_low;
    QHash<char16_t, int> m_high;
  };

  // What rows applied in order make of each character: text(index) for characters that change.
  struct Expansion {
    CharIndex index;
    std::vector<QString> text;
    void apply(QChar c, const QString &entity);
    bool fits(QChar c, const QString &entity) const;
  };

  bool isException(QChar c) const { return m_exceptions.contains(c); }
  void parseLine(const QString &line, int lineNumber, std::vector<EntityRow> &rows, Expansion &all,
                 Expansion &withExceptions) const;
  void rebuildDecoder();

  std::vector<EntityRow> m_rows;
  QString m_exceptions;
  Expansion m_all;
  Expansion m_withExceptions;
  // Decoding: the entities by their first two characters, each list in file order, and the
  // first row whose whole entity is the one character.
  struct EntityStart {
    int single = -1;
    CharIndex second;
    std::vector<std::vector<int>> rows;
  };
  CharIndex m_decodeFirst;
  std::vector<EntityStart> m_decodeStarts;
};

}  // namespace qv
