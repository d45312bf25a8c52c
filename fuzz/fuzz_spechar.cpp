// The entity table loader on arbitrary file contents, and both conversions with what it loaded.
// Encoding is checked against applying the rows one after another.
#include <QByteArray>
#include <QString>
#include <cstdint>
#include <cstdlib>

#include "html/entitytable.h"

namespace {
QString rowByRow(const qv::EntityTable &table, QString text, bool applyExceptions) {
  for (const qv::EntityRow &row : table.rows()) {
    if (applyExceptions && table.exceptions().contains(row.character)) continue;
    text.replace(row.character, row.entity);
  }
  return text;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, std::size_t size) {
  const QString content = QString::fromUtf8(
      QByteArray::fromRawData(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size)));
  qv::EntityTable table;
  // Without an error reporter every bad line is skipped, so the load always completes.
  if (!table.loadText(content, QStringLiteral("<>\""))) std::abort();
  for (const qv::EntityRow &row : table.rows()) {
    if (row.code < 0 || row.code > 255 || row.entity.isEmpty()) std::abort();
    if (row.entity.indexOf(row.character, 1) >= 0) std::abort();
  }
  const QString samples[] = {content.left(48), QStringLiteral("a & \u00e4 <b>\"x\"</b> &amp;auml; \u20ac")};
  for (const QString &sample : samples) {
    for (const bool exceptions : {true, false}) {
      const QString encoded = table.encode(sample, exceptions);
      if (encoded != rowByRow(table, sample, exceptions)) std::abort();
      if (encoded.size() > sample.size() * qv::EntityTable::kMaxExpansion) std::abort();
    }
    if (table.decode(sample).size() > sample.size()) std::abort();
  }
  return 0;
}
