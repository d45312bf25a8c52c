#pragma once
#include <QString>

#include "html/markupfragments.h"

namespace qv {

// The nine frameset layouts of the frames dialog, from 1; the element names in lower case
// when the lower-case option is on. Empty for a layout that does not exist.
QString frameLayout(int layout, bool lowerCase);

// What the applet dialog collects.
struct AppletFields {
  QString code, codebase, name, alt, width, height, vspace, hspace, align;
};
// The APPLET start tag; code and codebase in lower case when file names are kept so.
QString appletTag(const AppletFields &fields, bool lowerCaseFiles);
// The codebase of a class file: its address from the document, up to and with its last "/".
QString appletCodebase(const QString &address);

// What the script dialog collects; source is already the address to write.
struct ScriptFields {
  QString language, source, type, script;
};
// The SCRIPT element round the selection: the inline script inside a comment.
MarkupPair scriptMarkup(const ScriptFields &fields, bool lowerCaseFiles);

}  // namespace qv
