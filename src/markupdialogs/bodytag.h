#pragma once
#include <QString>
#include <QVector>

namespace qv {

// One attribute of a start tag as the page holds it.
struct TagAttribute {
  QString name;   // as written
  QString value;  // without its quotes; empty for a bare name
  QString raw;    // the attribute exactly as written, with its leading blanks
};

// Where a start tag stands in a text: from its "<" through its ">" (end is one past it).
// A ">" inside a quoted value does not end the tag; a tag without ">" runs to the text's end.
struct TagSpan {
  bool found = false;
  qsizetype start = 0;
  qsizetype end = 0;
};
// The first start tag of element (any letter case) in text.
TagSpan findStartTag(const QString &text, const QString &element);

// The attributes of a start tag's text ("<body ...>"); line breaks count as blanks. Values
// may be double-quoted, single-quoted or bare.
QVector<TagAttribute> readAttributes(const QString &tag);

// A colour as the dialogs show it: a hexadecimal colour (with or without "#", 3 or 6 digits)
// as "#" and upper-case digits; anything else, such as a colour name, as written.
QString colourText(const QString &value);

// The fields of the document body dialog, read from a BODY start tag.
struct BodyFields {
  QString background;  // the address as the page holds it
  QString bgcolor, text, link, vlink, alink;
  QString topMargin, leftMargin;
  // Every attribute the dialog does not edit, in the page's order, kept as written.
  QVector<TagAttribute> others;
};
BodyFields readBodyTag(const QString &tag);

// The new start tag: "<BODY", the edited attributes that are not empty in a fixed order, the
// kept ones, ">". background is the address to write.
QString buildBodyTag(const BodyFields &fields);

}  // namespace qv
