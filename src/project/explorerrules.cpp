/*
 * Sorts files by the lower-cased text after the last dot of the file name. The result picks a
 * project-tree category and an index into the filter box. The file also builds the HTML of a
 * picture preview. The positions in explorerFilterForExtension's own list match the first twelve
 * strings of explorerFilters.
 */
#include "project/explorerrules.h"

#include <QFileInfo>
#include <QUrl>

namespace qv {

namespace {
struct CategoryRow {
  const char *key;
  const char *caption;
  QStringList extensions;
};

// Built on the first call; rows are searched top to bottom, so an extension listed in two rows
// goes to the earlier one.
const QList<CategoryRow> &categoryRows() {
  static const QList<CategoryRow> rows = {
      {"HTML", "HTML Files", {"htm", "html", "asp", "shtml", "shtm", "stm"}},
      {"XML", "XML Files", {"xml"}},
      {"Bin",
       "Archives",
       {"zip", "cab", "rar", "lzh", "lha", "ace", "arj", "jar", "arc", "zoo", "bh", "tar", "uue", "xxe"}},
      {"EXE", "Programs", {"exe", "dll", "ocx", "class"}},
      {"Java", "Java Files", {"java"}},
      {"JavaScript", "JavaScript Files", {"js"}},
      {"VB", "VB Files", {"bas", "frm", "cls", "ctl", "dsr", "pag", "dob", "vbp"}},
      {"VBScript", "VBScript Files", {"vbs"}},
      {"C", "C/C++ Files", {"c", "cpp", "cxx", "h", "hpp", "hxx"}},
      {"Pascal", "Pascal Files", {"pas", "pp", "dpr", "~pa", "~dp", "~dpr", "~dfm", "~pas", "dfm"}},
      {"Perl", "Perl Files", {"pl", "cgi", "cf"}},
      {"SQL", "SQL Files", {"sql"}},
      {"Css", "Style Sheets Files", {"css"}},
      {"Text", "Textfiles", {"txt", "log"}},
      {"Graphic", "Graphics", {"bmp", "jpg", "jpeg", "gif", "png", "dib"}},
      {"HTMLHelp", "HTML Help Files", {"hhp", "chm", "hhc", "hhk"}},
  };
  return rows;
}

// The extension as the tables list it: what follows the last dot of the name, in lower case.
QString extensionOf(const QString &path) {
  const QString name = QFileInfo(path).fileName();
  // Only the file name is searched, so a dotted folder is ignored: ".bashrc" gives "bashrc",
  // "notes." gives an empty extension.
  const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
  return dot < 0 ? QString() : name.mid(dot + 1).toLower();
}

// Escaping turns a double quote into an entity, so a path holding one does not close the
// attribute.
QString quoted(const QString &text) { return QLatin1Char('"') + text.toHtmlEscaped() + QLatin1Char('"'); }
}  // namespace

FileCategory fileCategoryOf(const QString &path) {
  const QString extension = extensionOf(path);
  // No extension goes straight to Other; "Page.HTM" gives the HTML row, "a.tar.gz" gives "gz" and
  // Other.
  if (!extension.isEmpty())
    for (const CategoryRow &row : categoryRows())
      if (row.extensions.contains(extension))
        return {QString::fromLatin1(row.key), QString::fromLatin1(row.caption)};
  return {QStringLiteral("Other"), QStringLiteral("Other Files")};
}

QStringList explorerFilters() {
  return {QStringLiteral("*.qvp"),
          QStringLiteral("*.htm;*.html;*.shtml"),
          QStringLiteral("*.asp"),
          QStringLiteral("*.css"),
          QStringLiteral("*.java"),
          QStringLiteral("*.js"),
          QStringLiteral("*.pl;*.cgi;*.cf"),
          QStringLiteral("*.bas;*.frm;*.cls;*.ctl;*.dsr;*.pag;*.dob"),
          QStringLiteral("*.vbs"),
          QStringLiteral("*.c;*.cpp;*.cxx;*.h;*.hpp;*.hxx"),
          QStringLiteral("*.pas;*.pp"),
          QStringLiteral("*.sql"),
          QStringLiteral("*.bmp;*.jpg;*.jpeg;*.gif;*.png;*.dib"),
          QStringLiteral("*.txt"),
          QStringLiteral("*.*")};
}

int explorerFilterForExtension(const QString &extension) {
  static const QList<QStringList> byFilter = {
      {"qvp"},
      {"htm", "html", "shtml", "shtm", "stm", "xml"},
      {"asp"},
      {"css"},
      {"java"},
      {"js"},
      {"pl", "cgi", "cf"},
      {"bas", "frm", "cls", "ctl", "dsr", "pag", "dob"},
      {"vbs"},
      {"c", "cpp", "cxx", "h", "hpp", "hxx"},
      {"pas", "pp", "dpr", "~pa", "~dp", "~dpr", "~dfm", "~pas", "dfm"},
      {"sql"},
  };
  // "CPP" becomes "cpp" and returns 9; "xml" returns the page filter at 1.
  const QString lower = extension.toLower();
  for (int i = 0; i < byFilter.size(); ++i)
    if (byFilter.at(i).contains(lower)) return i;
  // 13 and 14 are the "*.txt" and "*.*" entries; any extension not listed, empty included, gets
  // 14.
  if (lower == QLatin1String("txt")) return 13;
  return 14;
}

QString picturePreviewHtml(const QString &path, const QString &type, int width, int height, int depth,
                           qint64 bytes) {
  // The file URL is what the img tag loads, while the plain path is the alt text.
  const QString address = QUrl::fromLocalFile(path).toString();
  return QStringLiteral("<img src=") + quoted(address) + QStringLiteral(" alt=") + quoted(path) +
         QStringLiteral("><br><br><br><b>Pictureinfo:</b><br><br>Type: ") + type.toHtmlEscaped() +
         QStringLiteral("<br>Width: %1 Pixel<br>Height: %2 Pixel<br>Colordepth: %3 Bit<br>Filesize: %4 Byte")
             .arg(width)
             .arg(height)
             .arg(depth)
             .arg(bytes);
}

// True only for extensions of the Graphic row, in any letter case.
bool isExplorerPicture(const QString &path) { return fileCategoryOf(path).key == QLatin1String("Graphic"); }

}  // namespace qv
