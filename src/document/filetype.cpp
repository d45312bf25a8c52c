#include "document/filetype.h"

#include <initializer_list>

namespace qv {

namespace {
struct Row {
  std::initializer_list<const char *> extensions;
  FileType type;
};

const Row kRows[] = {
    {{"htm", "html", "shtml", "shtm", "stm"}, {0, 0}},
    {{"asp"}, {0, 1}},
    {{"xml", "xsl"}, {1, 2}},
    {{"css"}, {7, 3}},
    {{"java"}, {2, 4}},
    {{"js"}, {2, 5}},
    {{"pl", "cgi", "cf"}, {kKeepMode, 6}},
    {{"bas", "frm", "cls", "ctl", "dsr", "pag", "dob"}, {3, 7}},
    {{"vbs"}, {3, 8}},
    {{"c", "cpp", "cxx", "h", "hpp", "hxx"}, {4, 9}},
    {{"pas", "pp", "dpr", "~pa", "~dp", "~dpr", "~dfm", "~pas", "dfm"}, {5, 10}},
    {{"sql"}, {6, 11}},
};
}  // namespace

FileType FileTypeOf(const QString &extension) {
  const QString lower = extension.toLower();
  for (const Row &row : kRows)
    for (const char *ext : row.extensions)
      if (lower == QLatin1String(ext)) return row.type;
  return {};
}

QString ModeLanguage(int mode) {
  static const char *const kLanguages[] = {"HTML", "XML", "Java", "Basic", "C/C++", "Pascal", "SQL"};
  if (mode < 0 || mode > 6) return {};
  return QString::fromLatin1(kLanguages[mode]);
}

}  // namespace qv
