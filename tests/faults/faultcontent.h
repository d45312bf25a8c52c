#pragma once
// What faultsaver saves, the same in every run, so that a run without a fault shows the test what
// a whole new file of each kind looks like.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVector>

#include "document/helpfiles.h"
#include "external/usertools.h"

namespace qvfaults {

// Long enough that half of it is a real part of the file.
inline QByteArray newPage() {
  QByteArray page = "<HTML>\r\n<BODY>\r\n";
  for (int line = 0; line < 2000; ++line) page += "<P>New text, line " + QByteArray::number(line) + "</P>\r\n";
  return page + "</BODY>\r\n</HTML>\r\n";
}

inline QByteArray newSetting() { return "http://example.org/" + QByteArray(20000, 'n'); }

// The pages of the saved project, made by the test in the profile folder.
inline QStringList projectMembers(const QString &profile) {
  return {profile + QStringLiteral("site/index.htm"), profile + QStringLiteral("site/about.htm")};
}

inline QVector<qv::UserTool> userTools() {
  QVector<qv::UserTool> tools(40);
  for (int i = 0; i < tools.size(); ++i) tools[i].name = QStringLiteral("Tool %1").arg(i);
  return tools;
}

inline QVector<qv::HelpFileRecord> helpFiles() {
  QVector<qv::HelpFileRecord> records;
  for (int i = 0; i < 40; ++i)
    records.append({QStringLiteral("Help %1").arg(i), QStringLiteral("/usr/share/doc/help%1.html").arg(i), 0, i == 0});
  return records;
}

}  // namespace qvfaults
