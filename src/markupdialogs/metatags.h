#pragma once
#include <QString>
#include <QStringList>

namespace qv {

// The two kinds of META element.
enum class MetaKind { HttpEquiv, Name };

// '<META http-equiv="name" content="value">' (or name=), "<meta" with the lower-case option.
QString metaElement(MetaKind kind, const QString &name, const QString &value, bool lowerCase);

// The user's own details some proposals use.
struct MetaPersonal {
  QString name;
  QString email;
  QString homepage;
};

// What the value control offers for a name: a text with a value, or a list.
struct MetaProposal {
  bool list = false;
  QString value;             // the text, or the list's text
  QStringList entries;       // the fixed list entries
  QString listFile;          // or the config file the list comes from ("lang.txt", "doctype.txt")
  bool firstChosen = false;  // the list's first entry becomes its text
};
// The proposal for name (any letter case); generator is the program's generator text.
MetaProposal metaProposal(const QString &name, const MetaPersonal &me, const QString &generator, int year);

// "Quorvel V.1.2.3 [en]".
QString metaGenerator(int major, int minor, int revision);

// The text inserted before the end of the head: a line break, then each element on a line.
QString metaBlock(const QStringList &elements);

}  // namespace qv
