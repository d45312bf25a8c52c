#pragma once
#include <QList>
#include <QString>

namespace qv {

// How a link of a page is judged: a target in the page itself, a file on disk, or an address
// outside that is listed but not checked.
enum class LinkClass { Target, Local, External };
enum class LinkVerdict { Ok, FileNotFound, CaseDiffers, TargetNotFound, Skipped };

struct CheckedLink {
  QString name;       // the link's caption without tags, trimmed
  QString url;        // the address as the page writes it
  QString wholePath;  // the file a local link means, or the page and the target; empty otherwise
  QString type;       // the address's kind by its scheme
  LinkClass kind = LinkClass::External;
  LinkVerdict verdict = LinkVerdict::Skipped;
};

// Every HREF and then every SRC of the page's text, judged. fileName is the page's own file
// (empty for an unsaved page: relative links are then looked up from the current folder).
QList<CheckedLink> CheckLinks(const QString &text, const QString &fileName);

// The comment shown for a verdict.
QString VerdictText(LinkVerdict verdict);

}  // namespace qv
