// Saves a picture of the whole X display to the file named by the only argument; the
// journeys leave one beside their log when a check fails. It has no other use.
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <cstdio>

int main(int argc, char *argv[]) {
  qputenv("QT_QPA_PLATFORM", "xcb");
  QGuiApplication app(argc, argv);
  const QStringList args = QCoreApplication::arguments();
  if (args.size() != 2) {
    std::fprintf(stderr, "usage: qvshot FILE.png\n");
    return 2;
  }
  QScreen *screen = QGuiApplication::primaryScreen();
  if (!screen || !screen->grabWindow(0).save(args.at(1))) {
    std::fprintf(stderr, "qvshot: no picture written to %s\n", qPrintable(args.at(1)));
    return 1;
  }
  return 0;
}
