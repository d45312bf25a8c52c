/*
 * Maps file extensions to a colouring mode and help file kind through a fixed table, and colouring
 * modes to the editor's language name.
 */
#include "document/filetype.h"

#include <initializer_list>

namespace qv {

namespace {
struct Row {
  std::initializer_list<const char *> extensions;
  FileType type;
};

// Searched in order, first match wins. Each row's help number is its position, 0 to 11; 12 comes
// only from the FileType default for unknown extensions.
const Row kRows[] = {
    {{"htm", "html", "shtml", "shtm", "stm"}, {modeHtml, 0}},
    {{"asp"}, {modeHtml, 1}},
    {{"xml", "xsl"}, {modeXml, 2}},
    {{"css"}, {modeMarkupUncoloured, 3}},
    {{"java"}, {modeJava, 4}},
    {{"js"}, {modeJava, 5}},
    {{"pl", "cgi", "cf"}, {kKeepMode, 6}},
    {{"bas", "frm", "cls", "ctl", "dsr", "pag", "dob"}, {modeBasic, 7}},
    {{"vbs"}, {modeBasic, 8}},
    {{"c", "cpp", "cxx", "h", "hpp", "hxx"}, {modeCpp, 9}},
    {{"pas", "pp", "dpr", "~pa", "~dp", "~dpr", "~dfm", "~pas", "dfm"}, {modePascal, 10}},
    {{"sql"}, {modeSql, 11}},
};
}  // namespace

FileType FileTypeOf(const QString &extension) {
  const QString lower = extension.toLower();
  for (const Row &row : kRows)
    for (const char *ext : row.extensions)
      if (lower == QLatin1String(ext)) return row.type;
  // An unknown extension gets the FileType defaults: modePlain and help type 12.
  return {};
}

QString ModeLanguage(DocMode mode) {
  static const char *const kLanguages[] = {"HTML", "XML", "Java", "Basic", "C/C++", "Pascal", "SQL"};
  // kLanguages is indexed by the mode's number, so the names must stay in DocMode order 0 to 6;
  // the range check keeps kKeepMode (-1), 7 and 8 off the array.
  if (mode < modeHtml || mode > modeSql) return {};
  return QString::fromLatin1(kLanguages[mode]);
}

}  // namespace qv
