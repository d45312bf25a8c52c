#pragma once
#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <optional>

#include "document/textcodec.h"

namespace qv {

// One document's unsaved text as the recovery store keeps it: what names the document, when the
// copy was taken, and the text exactly as the editor held it (UTF-8, line ends untouched), with
// the encoding the document is saved in.
struct RecoveryEntry {
  QString name;  // the file's path, or the caption of a document that has none
  bool untitled = false;
  QString extension;
  TextEncoding encoding = TextEncoding::Utf8;
  QDateTime time;
  QByteArray text;
};

// The bytes of an entry's file: a short header of "key=value" lines, an empty line, the text.
QByteArray RecoveryFileBytes(const RecoveryEntry &entry);

// Reads what RecoveryFileBytes wrote. A damaged file (wrong start, a missing or bad field, a
// text cut short or longer than its header says, text that is not UTF-8) gives nothing, and
// why in *problem. With headerOnly the text is not kept (a listing needs only the header).
std::optional<RecoveryEntry> ReadRecoveryFile(const QByteArray &bytes, QString *problem,
                                              bool headerOnly = false);

}  // namespace qv
