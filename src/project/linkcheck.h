#pragma once
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>

namespace qv {

// How a link of a page is judged: a target in the page itself, a file on disk, or an address
// outside that is listed but not checked.
enum class LinkClass { Target, Local, External };
enum class LinkVerdict { Ok, FileNotFound, CaseDiffers, TargetNotFound, Skipped, NotChecked };

struct CheckedLink {
  QString name;       // the link's caption without tags, trimmed
  QString url;        // the address as the page writes it
  QString wholePath;  // the file a local link means, or the page and the target; empty otherwise
  QString type;       // the address's kind by its scheme
  LinkClass kind = LinkClass::External;
  LinkVerdict verdict = LinkVerdict::Skipped;
  int line = 0;    // where the address is written, from 1
  int column = 0;  // its first character in that line, from 0
};

// Whether the address leaves the site: it names a scheme other than "file:" (https:,
// mailto:, javascript:, data: ...) or a host ("//host/page").
bool IsOutsideAddress(const QString &address);

// What the checks of one run read from disk, read once however many links ask: each folder's
// listing, each file's verdict and each linked page's targets. Not shared between threads.
class LinkLookup {
 public:
  // A page whose text the caller holds (an open document): its targets come from this text
  // rather than from its file.
  void knowPage(const QString &path, const QString &text);
  // Whether the file or folder exists under the letter case the path gives.
  LinkVerdict judgeFile(const QString &path);
  // The names "#name" reaches in the page at path; none for a folder or an unreadable file.
  const QSet<QString> &targetsOf(const QString &path);

 private:
  struct Folder {
    bool listed = false;
    QSet<QString> names;
    QHash<QString, QString> byFoldedName;  // name in lower case -> name on disk
  };
  const Folder &folder(const QString &path);

  QHash<QString, Folder> m_folders;
  QHash<QString, LinkVerdict> m_files;
  QHash<QString, QSet<QString>> m_targets;
  QHash<QString, QString> m_knownTexts;
};

// Every HREF and then every SRC of the page's text, judged. fileName is the page's own file;
// in a page never saved there is no folder to look relative links up from.
QList<CheckedLink> CheckLinks(const QString &text, const QString &fileName);
QList<CheckedLink> CheckLinks(const QString &text, const QString &fileName, LinkLookup &lookup);

// The comment shown for a verdict.
QString VerdictText(LinkVerdict verdict);
// Whether a link with this verdict does not work where the site is published.
bool IsBroken(LinkVerdict verdict);

}  // namespace qv
