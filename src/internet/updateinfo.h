#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QVector>
#include <optional>

namespace qv {

// What the update information file on the program's web site says: the newest version, the
// download addresses of the German and the English edition, and the news of that version.
struct UpdateInfo {
  QString version;
  QString downloadDe;
  QString downloadEn;
  QStringList news;
};

// The file's fields: line breaks anywhere are ignored, fields end at ';'. Fewer than three
// fields are no update information (nullopt). Empty news at the end (a closing ';') are left out.
std::optional<UpdateInfo> ParseUpdateInfo(const QByteArray &bytes);

// The numbers of a version text such as "5.3.0"; nullopt unless it is one to four numbers
// joined by '.', blanks around it allowed.
std::optional<QVector<quint32>> VersionParts(const QString &text);

enum class UpdateVerdict { Newer, NotNewer, Unreadable };
// Whether offered is a newer version than running, comparing the numbers part by part
// ("5.10" is newer than "5.9"; a missing part counts as 0).
UpdateVerdict CompareUpdate(const QString &offered, const QString &running);

// A download field as an address the desktop may open: an http or https address with a host,
// else an empty address, so a forged reply cannot hand the desktop a local program.
QUrl DownloadAddress(const QString &field);

}  // namespace qv
