#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>

#include "html/markupfragments.h"

namespace qv {

// The protocols of the external link dialog: captions in list order and the address each
// starts the address with.
QStringList linkProtocolCaptions();
QString linkProtocolPrefix(int index);

// What the external link dialog collects.
struct ExternalLink {
  QString address;
  QString name;
  QString title;
  QString target;
  QString status;  // the browser's status bar text while the pointer is over the link
  QString text;    // the displayed name
  bool button = false;
  bool convert = false;  // name, title, status and text go through the entity conversion
};
// The markup round the link text: an A element, or a button that jumps to the address.
MarkupPair externalLinkMarkup(const ExternalLink &link);

// The address an Internet shortcut (a ".url" file) points to: key URL of its section
// InternetShortcut, both in any letter case; empty without one.
QString internetShortcutUrl(const QByteArray &content);

// The address a bookmark gives a link: a fragment of the bookmark file itself ("#sec")
// becomes the file's address from the document and that fragment.
QString bookmarkAddress(const QString &bookmark, const QString &bookmarkFile, const QString &documentFile);

// The targets (targetNames) and the in-page references (addresses with "#") of a page, in the
// page's order.
struct PageTargets {
  QStringList targets;
  QStringList references;
};
PageTargets pageTargets(const QString &pageText);
// The same entries in the sorted lists' order: alphabetical without regard to letter case.
QStringList sortedTargets(QStringList entries);
// The start tag the targets dialog proposes for a target, and for a reference.
QString referenceStartTag(const QString &target, bool lowerCase);
QString targetStartTag(const QString &reference, bool lowerCase);

}  // namespace qv
