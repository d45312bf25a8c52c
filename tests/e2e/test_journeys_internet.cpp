// Journeys of File > URL... and Extras > Look for Updates, against a web server on this machine.
#include "journeys.h"
#include "localwebserver.h"

namespace {

using qve2e::Journeys;
using qve2e::LocalWebServer;

// A page in Windows-1252 that says so only in its meta element (the server names no charset).
const QByteArray kBakeryPage =
    "<HTML><HEAD><META http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1252\">\r\n"
    "<TITLE>B\xE4\x63kerei</TITLE></HEAD>\r\n<BODY><P>Br\xF6tchen \x96 0,40 \x80</P></BODY></HTML>\r\n";

TEST_F(Journeys, APageFetchedByItsAddressIsSavedWithTheBytesThatCame) {
  LocalWebServer server({{QStringLiteral("bakery.htm"), kBakeryPage}});
  ASSERT_NE(server.port(), 0) << "python3 -m http.server did not start";
  j.start();
  j.menu({QStringLiteral("File"), QStringLiteral("Open"), QStringLiteral("URL...")});
  j.waitForWindow(QStringLiteral("Open URL"));
  j.type(QString::fromLatin1(server.url("bakery.htm")));
  j.key(QStringLiteral("Return"));
  // The page comes into a new document of its own, its editor ready for keys.
  j.waitForFrame();
  j.waitForEditor();
  j.key(QStringLiteral("ctrl+s"));
  const QString saved = j.pathOf(QStringLiteral("bakery.htm"));
  j.chooseFile(QStringLiteral("Save as"), saved);
  j.waitForFile(saved, kBakeryPage);
  // Typed into, the page is written in its own code page still: its letters stay one byte each.
  j.waitForFrame();
  j.key(QStringLiteral("ctrl+End"));
  j.type(QStringLiteral("x"));
  j.key(QStringLiteral("ctrl+s"));
  j.waitForFile(saved, kBakeryPage + "x");
}

TEST_F(Journeys, LookForUpdatesShowsANewerVersionAndItsNews) {
  LocalWebServer server(
      {{QStringLiteral("lfupdate.txt"),
        "99.0.0;\r\nhttps://quorvel.example/de.tar.gz;\r\nhttps://quorvel.example/en.tar.gz;\r\n"
        "Pages open by their address;\r\nTables get captions\r\n"}});
  ASSERT_NE(server.port(), 0) << "python3 -m http.server did not start";
  // The build names no update address; the check then reads the one the environment gives.
  j.setEnvironment(QStringLiteral("QUORVEL_UPDATE_ADDRESS"), QString::fromLatin1(server.url("lfupdate.txt")));
  j.start();
  j.menu({QStringLiteral("Extras"), QStringLiteral("Look for Updates")});
  j.waitForWindow(QStringLiteral("Update found"));
  j.waitForText(QStringLiteral("https://quorvel.example/en.tar.gz"));
  j.key(QStringLiteral("alt+n"));
  j.waitForText(QStringLiteral("News in Version 99.0.0:"));
  j.key(QStringLiteral("Escape"));
  j.waitForFrame();
}

}  // namespace
