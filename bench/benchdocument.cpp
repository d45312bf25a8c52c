/*
 * Builds the text every benchmark types into and the one document window they share. BenchPage
 * repeats a fixed markup block until the text reaches the asked size. BenchDocument points the
 * program's paths at the build's program folder and a temporary profile before it makes the
 * window, and both statics live until the process ends.
 */
#include "benchdocument.h"

#include <QCoreApplication>
#include <QDir>
#include <QString>
#include <QTemporaryDir>

#include "core/apppaths.h"
#include "document/frmdocument.h"

namespace qvbench {

QString BenchPage(int mb) {
  const QString block = QStringLiteral(
      "<TR>\r\n\t<TD CLASS=\"cell\">Gr\u00fc\u00dfe &amp; K\u00e4se</TD>\r\n"
      "\t<TD><A HREF=\"seite.htm\">Weiter &auml;hnlich &sect; 5</A></TD>\r\n"
      "\t<TD>plain words between tags, nothing to convert here at all</TD>\r\n</TR>\r\n");
  QString result;
  // The target counts QString characters, not bytes: 20 gives 20,971,520, and the loop stops at
  // the first block that reaches it, so the reserve leaves room for one block more.
  const qsizetype target = qsizetype(mb) * 1024 * 1024;
  result.reserve(target + block.size());
  while (result.size() < target) result += block;
  return result;
}

qv::frmDocument &BenchDocument() {
  // Declared before the window so the profile folder already exists when the lambda reads its
  // path.
  static QTemporaryDir profile;
  static qv::frmDocument *doc = [] {
    qv::AppPaths paths;
    paths.programDir =
        QDir::cleanPath(QCoreApplication::applicationDirPath() + QStringLiteral("/../program")) +
        QLatin1Char('/');
    paths.profileDir = profile.path() + QLatin1Char('/');
    paths.iniFile = paths.profileDir + QStringLiteral("qvop.ini");
    qv::setAppPaths(paths);
    auto *d = new qv::frmDocument(nullptr);
    d->resize(800, 600);
    d->setMode(qv::modeHtml);  // coloured like a page the user edits
    return d;
  }();
  return *doc;
}

}  // namespace qvbench
