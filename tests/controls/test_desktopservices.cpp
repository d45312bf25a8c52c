// The real desktop hand-off, with Qt's own handlers standing in for browser and file manager.
#include <gtest/gtest.h>

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QUrl>

#include "controls/desktopservices.h"

namespace {

// Stands in for the browser and file manager. QDesktopServices calls the open slot by name for
// each URL of a registered scheme, and the slot keeps the URLs in arrival order.
class UrlCatcher : public QObject {
  Q_OBJECT
 public:
  QList<QUrl> urls;
 public slots:
  void open(const QUrl &url) { urls << url; }
};

TEST(DesktopServices, AddressesFilesAndFoldersReachTheDesktopAsAddresses) {
  QTemporaryDir dir;
  const QString page = dir.path() + QStringLiteral("/my page.htm");
  // Creating the file gives openFile and revealFolder a real path, and that path's name holds a
  // blank.
  QFile(page).open(QIODevice::WriteOnly);
  UrlCatcher catcher;
  for (const char *scheme : {"file", "https", "mailto"})
    QDesktopServices::setUrlHandler(QLatin1String(scheme), &catcher, "open");
  qv::DesktopServices desktop;
  const QUrl web(QStringLiteral("https://example.org/a%20b?x=1"));
  EXPECT_TRUE(desktop.openAddress(web));
  EXPECT_TRUE(desktop.openFile(page));
  // A file's folder is revealed, not the file opened.
  EXPECT_TRUE(desktop.revealFolder(page));
  EXPECT_TRUE(desktop.revealFolder(dir.path()));
  EXPECT_FALSE(desktop.openFile(QString()));
  EXPECT_FALSE(desktop.openAddress(QUrl()));
  EXPECT_FALSE(desktop.revealFolder(QString()));
  for (const char *scheme : {"file", "https", "mailto"})
    QDesktopServices::unsetUrlHandler(QLatin1String(scheme));

  // Four hand-offs arrive in call order: the web address unchanged, the file as a file URL, then
  // its folder twice, once from the file and once from the folder itself. The three empty inputs
  // hand nothing over.
  EXPECT_EQ(catcher.urls, (QList<QUrl>{web, QUrl::fromLocalFile(page), QUrl::fromLocalFile(dir.path()),
                                       QUrl::fromLocalFile(dir.path())}));
}

}  // namespace

#include "test_desktopservices.moc"
