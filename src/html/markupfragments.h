#pragma once
#include <QString>
#include <QStringList>

namespace qv {

// The fixed markup the Format and Insert menus and the markup tool bars insert: the tables
// of captions and elements, and the rules that build a fragment from a caption or a setting.

// An opening and a closing text; a single text leaves close empty and sets one.
struct MarkupPair {
  QString open;
  QString close;
};

// "Textstyle" captions and their elements, in menu order.
struct TextStyle {
  const char *caption;
  const char *element;
};
const TextStyle *textStyles(int *count);

// The "Fontsize" sizes: relative ones first, then the absolute sizes 1 to 7.
QStringList relativeFontSizes();
QStringList absoluteFontSizes();
// The ready-made face lists of the "Font" submenu.
QStringList fontLists();
// The attribute names of Insert > "Events".
QStringList eventNames();
// The entries of the Div drop-down; an empty entry stands for a dividing line.
QStringList divEntries();

// "<E>" and "</E>".
MarkupPair elementPair(const QString &element);
// A Div drop-down entry split where the caret should land: the first two entries ("<>" and
// "</>") split before their first '>', so the caret stands inside the brackets; the others
// right after it, so the caret stands between start and end tag.
MarkupPair divEntryPair(const QString &entry, int index);

// "<BR>", with a line break after it when the user asked for one.
QString linebreakFragment(bool newLine);

// A link to the user's own address: with nothing selected the user's name is the link text.
MarkupPair ownLink(const QString &hrefStart, const QString &address, const QString &name, bool hasSelection);

// The address of target as written into the page fromFile: relative where it can be, and in
// lower case when the user keeps file names in lower case (Allg/LCFiles).
QString fileAddress(const QString &target, const QString &fromFile);
// A link round the selection to address.
MarkupPair linkPair(const QString &address);
// The LINK element that makes a page use a style sheet.
QString styleSheetLink(const QString &address);

// The message of a script that could not be inserted.
QString scriptFailureText(long number, const QString &description);

}  // namespace qv
