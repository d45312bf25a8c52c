// The gallery's pictures of fetching pages and looking for updates.
#include <QHostAddress>
#include <QLineEdit>
#include <QListWidget>
#include <QTcpServer>

#include "internet/frmcancelurl.h"
#include "internet/frmenterurl.h"
#include "internet/frmupdate.h"
#include "internet/pagedownload.h"
#include "mainwindow/commands/commandregistry.h"
#include "mainwindow/frame/frmmain.h"
#include "stage.h"

namespace qvgallery {

std::vector<Shot> internetShots() {
  return {
      {"dialog-open-url",
       "File > URL...: a bookmark file read, a bookmark chosen, and a file to save the page to.",
       [](Stage &s) {
         // Each call writes the bookmark file again into the site folder and returns its path.
         const QString bookmarks = s.bookmarkFile();
         const QString saveAs = s.site().filePath(QStringLiteral("ovens.htm"));
         return Subject::modal(
             [&s] { s.frame().commands()->action(QStringLiteral("file.open.url"))->trigger(); },
             [bookmarks, saveAs](QWidget *shown) {
               // static_cast relies on the shown widget always being the frmEnterURL that
               // file.open.url opens.
               auto *dialog = static_cast<qv::frmEnterURL *>(shown);
               dialog->readBookmarkFile(bookmarks);
               // Row 1 is the second of the three bookmarks Stage writes, "Stone ovens", which
               // matches the ovens.htm save name.
               dialog->lstNSBookmark()->setCurrentRow(1);
               dialog->txtSaveAs()->setText(saveAs);
               return Subject::window(shown);
             });
       }},
      {"window-cancel-url", "The \"Open URL\" window while a page comes in, with its Cancel button.",
       [](Stage &s) {
         // A server on this machine that takes the request and never answers keeps the window up.
         static QTcpServer silent;
         // Static, and started only once with no port given, so the system picks a free port;
         // repeated takes reuse the same server.
         if (!silent.isListening()) silent.listen(QHostAddress::LocalHost);
         // Static, because open() runs after this lambda returns, and it needs the download object
         // to still exist then.
         static qv::PageDownload download;
         const QUrl address(QStringLiteral("http://127.0.0.1:%1/bakery/index.htm").arg(silent.serverPort()));
         return Subject::modal([&s, address] { qv::frmCancelURL::run(&s.frame(), download, address); });
       }},
      {"window-update-found",
       "Extras > Look for Updates found a newer version: its links, and its news opened.",
       [](Stage &s) {
         return Subject::modal(
             [&s] {
               // Made inside open() because exec() runs the window's own event loop, and this
               // lambda returns only after the window closes.
               qv::frmUpdate window(&s.frame());
               window.CurrentVersion = QStringLiteral("0.2.0");
               window.DownloadAddDe =
                   QStringLiteral("https://quorvel.example/download/quorvel-0.2.0-de.tar.gz");
               window.DownloadAddEn =
                   QStringLiteral("https://quorvel.example/download/quorvel-0.2.0-en.tar.gz");
               // The news lines are separated by \r\n.
               window.strNews = QStringLiteral(
                   "Pages open from the web by their address.\r\nTables get captions.\r\n"
                   "Find in files remembers its folders.\r\n");
               window.exec();
             },
             [](QWidget *shown) {
               // Called once the window is visible, so the picture shows the news opened.
               static_cast<qv::frmUpdate *>(shown)->showNews();
               return Subject::window(shown);
             });
       }},
  };
}

}  // namespace qvgallery
