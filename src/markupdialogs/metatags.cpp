/*
 * Builds META element text and suggests a value for a META name. metaElement writes one element,
 * and metaProposal maps a name, in any letter case, to a MetaProposal: either a plain text or a
 * list whose entries are fixed or come from a config file. metaGenerator formats the text that
 * metaProposal is given for "generator". metaBlock joins finished elements into the text to
 * insert. None of these functions keeps any state.
 */
#include "markupdialogs/metatags.h"

namespace qv {

// Only the tag name's case follows lowerCase; the attribute names are always lower case, and name
// and value go in as given. For example, (HttpEquiv, "refresh", "5", false) gives <META
// http-equiv="refresh" content="5">.
QString metaElement(MetaKind kind, const QString &name, const QString &value, bool lowerCase) {
  return (lowerCase ? QStringLiteral("<meta") : QStringLiteral("<META")) +
         (kind == MetaKind::HttpEquiv ? QStringLiteral(" http-equiv=\"") : QStringLiteral(" name=\"")) +
         name + QStringLiteral("\" content=\"") + value + QStringLiteral("\">");
}

MetaProposal metaProposal(const QString &name, const MetaPersonal &me, const QString &generator, int year) {
  // Matching is done on the lower-cased name, so "Robots" and "ROBOTS" get the same proposal.
  const QString key = name.toLower();
  MetaProposal p;
  // Both lambdas write into p by reference. text sets only the value; list also marks the proposal
  // as a list, stores the entries and makes the first entry the text.
  const auto text = [&](const QString &value) { p.value = value; };
  const auto list = [&](const QStringList &entries) {
    p.list = true;
    p.entries = entries;
    p.firstChosen = true;
    p.value = entries.value(0);
  };
  // The entries come from lang.txt, but firstChosen stays false, so the text is "en" and not the
  // file's first line.
  if (key == QLatin1String("content-language")) {
    p.list = true;
    p.listFile = QStringLiteral("lang.txt");
    p.value = QStringLiteral("en");
  } else if (key == QLatin1String("content-style-type")) {
    text(QStringLiteral("text/css"));
  } else if (key == QLatin1String("content-script-type")) {
    text(QStringLiteral("text/javascript"));
  } else if (key == QLatin1String("generator")) {
    text(generator);
  } else if (key == QLatin1String("reply-to")) {
    text(me.email);
  } else if (key == QLatin1String("revisit-after")) {
    text(QStringLiteral("30 days"));
  } else if (key == QLatin1String("author")) {
    text(me.name);
  } else if (key == QLatin1String("copyright")) {
    // The value is the year, then " - ", then the user's name.
    text(QString::number(year) + QStringLiteral(" - ") + me.name);
  } else if (key == QLatin1String("distribution")) {
    list({QStringLiteral("global"), QStringLiteral("domestic"), QStringLiteral("local"),
          QStringLiteral("private")});
  } else if (key == QLatin1String("pragma") || key == QLatin1String("cache-control")) {
    text(QStringLiteral("no-cache"));
  } else if (key == QLatin1String("expires")) {
    text(QStringLiteral("now"));
  } else if (key == QLatin1String("rating")) {
    text(QStringLiteral("general"));
  } else if (key == QLatin1String("refresh")) {
    text(QStringLiteral("5; URL=") + (me.homepage.isEmpty() ? QStringLiteral("http://") : me.homepage));
  } else if (key == QLatin1String("recource-type") || key == QLatin1String("resource-type")) {
    // The name list offers the spelling pages use; the old misspelt name still gets its list.
    list({QStringLiteral("document"), QStringLiteral("catalog"), QStringLiteral("bibliography"),
          QStringLiteral("news release")});
  } else if (key == QLatin1String("robots")) {
    list({QStringLiteral("all"), QStringLiteral("noindex"), QStringLiteral("index"),
          QStringLiteral("nofollow"), QStringLiteral("follow"), QStringLiteral("noindex,nofollow"),
          QStringLiteral("index,follow"), QStringLiteral("none")});
  } else if (key == QLatin1String("content-type")) {
    // Unlike content-language, no value is set here; firstChosen makes the first line of
    // doctype.txt the text.
    p.list = true;
    p.listFile = QStringLiteral("doctype.txt");
    p.firstChosen = true;
  }
  // An unknown name gets the default proposal: not a list, with no value.
  return p;
}

// Each arg fills the next placeholder in order, so (1, 2, 3) gives "V.1.2.3 [en]" after the
// program name.
QString metaGenerator(int major, int minor, int revision) {
  return QStringLiteral("Quorvel V.%1.%2.%3 [en]").arg(major).arg(minor).arg(revision);
}

QString metaBlock(const QStringList &elements) {
  // The leading CR LF puts the first element on a line of its own. Every element, the last one
  // included, ends with CR LF, and an empty list gives only the CR LF.
  QString block = QStringLiteral("\r\n");
  for (const QString &element : elements) block += element + QStringLiteral("\r\n");
  return block;
}

}  // namespace qv
