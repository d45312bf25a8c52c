#pragma once
#include <QDateTime>
#include <QLocale>
#include <QString>

#include "core/fileio.h"

namespace qv {

// Where and how a document's editing time is logged when its window closes.
struct EditLogSettings {
  int option = 0;          // 0: one file for all documents, else one file per document
  QString sharedFile;      // the one file
  bool docFolder = false;  // per-document files beside the document
  QString folder;          // per-document files elsewhere
  QString prefix;          // of per-document file names
  QString defaultFolder;   // for documents never saved; with trailing separator

  // The Log section of a settings file, with its defaults.
  static EditLogSettings read(const QString &iniFile);
};

// The log file for a document with this Filename ("" when never saved) and caption.
QString EditLogFile(const EditLogSettings &settings, const QString &filename, const QString &caption);

// One record, every line ending with CR LF. The shared file writes "File: " with a blank, a
// per-document file "File:" without.
QString EditLogRecord(bool sharedFile, const QString &name, const QDateTime &created, const QDateTime &closed,
                      qint64 elapsedMs, const QLocale &locale = QLocale());

// Appends text as UTF-8, creating the file; false with a reason when it cannot be written.
bool AppendEditLog(const QString &file, const QString &record, FileError *error);

}  // namespace qv
