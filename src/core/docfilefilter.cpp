/*
 * Builds the Open/Save filter text from a fixed table of description and pattern pairs. It picks
 * an entry, counted from 1, for a file extension through a second table that lists each entry's
 * extensions. Entry numbers follow the order of kEntries, so kPreselect's indices, the 14 used
 * below and the header's constants must change together with it.
 */
#include "core/docfilefilter.h"

#include <QStringList>

#include "core/paths.h"

namespace qv {

namespace {
struct FilterEntry {
  const char *description;
  const char *patterns;
};
// Position in this table, counted from 1, is the filter index: 1 is projects, 13 is text files and
// 14 is all files.
const FilterEntry kEntries[] = {
    {"Quorvel Projects (*.qvp)", "*.qvp"},
    {"HTML Files (*.htm;*.html;*.shtml)", "*.htm;*.html;*.shtml"},
    {"Active Server Pages (*.asp)", "*.asp"},
    {"Cascading Style Sheets (*.css)", "*.css"},
    {"Java Files (*.java)", "*.java"},
    {"Java Scripts (*.js)", "*.js"},
    {"Perl Files (*.pl;*.cgi;*.cf)", "*.pl;*.cgi;*.cf"},
    {"VB (*.bas;*.frm;*.cls;*.ctl;*.dsr;*.pag;*.dob)", "*.bas;*.frm;*.cls;*.ctl;*.dsr;*.pag;*.dob"},
    {"VBScripts (*.vbs)", "*.vbs"},
    {"C/C++ (*.c;*.cpp;*.cxx;*.h;*.hpp;*.hxx)", "*.c;*.cpp;*.cxx;*.h;*.hpp;*.hxx"},
    {"Pascal Files (*.pas;*.pp)", "*.pas;*.pp"},
    {"SQL (*.sql)", "*.sql"},
    {"Textfiles (*.txt)", "*.txt"},
    {"All Files (*.*)", "*.*"},
};
// Extensions are separated by spaces and written in lower case; they are matched against the
// extension after it has been lower-cased.
const struct {
  int index;
  const char *extensions;
} kPreselect[] = {
    {2, "htm html"},
    {3, "asp"},
    {4, "css"},
    {5, "java"},
    {6, "js"},
    {7, "pl cgi cf"},
    {8, "bas frm cls ctl dsr pag dob"},
    {9, "vbs"},
    {10, "c cpp cxx h hpp hxx"},
    {11, "pas pp dpr ~pa ~dp"},
    {12, "sql"},
    {13, "txt"},
};

QString entryText(const FilterEntry &entry) {
  // For example, the SQL entry gives "SQL (*.sql)|*.sql".
  return QLatin1String(entry.description) + QLatin1Char('|') + QLatin1String(entry.patterns);
}
}  // namespace

QString DocumentFilter() {
  QStringList parts;
  for (const FilterEntry &entry : kEntries) parts << entryText(entry);
  // Entries and their two halves share the '|' separator, which gives "desc1|pat1|desc2|pat2|...".
  return parts.join(QLatin1Char('|'));
}

QString ProjectFilter() { return entryText(kEntries[0]); }

int FilterIndexForExtension(const QString &extension, bool forOpen) {
  const QString ext = extension.toLower();
  // When saving, a project extension gets 14, which is "All Files".
  if (ext == QLatin1String("qvp")) return forOpen ? kProjectFilterIndex : 14;
  for (const auto &entry : kPreselect)
    if (QString::fromLatin1(entry.extensions).split(QLatin1Char(' ')).contains(ext)) return entry.index;
  return 14;
}

bool IsGraphicsFile(const QString &path, const QString &graphExt) {
  return graphExt.contains(QLatin1Char('.') + FileExtension(path), Qt::CaseInsensitive);
}

}  // namespace qv
