#include "html/entities.h"

#include "html/entitytable.h"

namespace qv {

// While the table cannot be loaded the text is handed back unconverted: the failure has been
// reported, and a half-converted page would be worse than an untouched one.

QString SC2HTM(const QString &text, bool applyExceptions) {
  if (text.isEmpty()) return text;
  const EntityTable *table = EntityTable::shared();
  if (!table) return text;
  return table->encode(table->decode(text), applyExceptions);
}

QString HTM2SC(const QString &text) {
  if (text.isEmpty()) return text;
  const EntityTable *table = EntityTable::shared();
  if (!table) return text;
  return table->decode(text);
}

}  // namespace qv
