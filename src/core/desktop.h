#pragma once
#include <QString>
#include <QUrl>

namespace qv {

// What the program hands to the user's desktop rather than doing itself: addresses to the
// browser or mail program, files to the application they belong to, folders to the file
// manager, and files to the trash. The program installs the real hand-off; tests install one
// that records each request, so no browser opens and no trash fills during a test run.
class DesktopHandOff {
 public:
  virtual ~DesktopHandOff() = default;

  // Each answers whether the desktop took the request.
  virtual bool openAddress(const QUrl &address) = 0;
  virtual bool openFile(const QString &path) = 0;
  // Offers the desktop's own choice of the application to open the file with; false where the
  // desktop has no such choice.
  virtual bool chooseApplicationFor(const QString & /*path*/) { return false; }
  // Shows the folder in the file manager; a file's own folder when a file is given.
  virtual bool revealFolder(const QString &path) = 0;
  // To the desktop's trash, so a mistake can be undone; false when the file stays.
  virtual bool moveToTrash(const QString &path) = 0;
};

// Moves the user's file to the desktop's trash; when the desktop does not take it, says so and
// leaves the file where it is (a file the user meant to keep a way back to is never deleted
// outright). Answers whether the file went.
bool TrashOrSay(const QString &path);

// The installed hand-off. Before one is installed every request is refused.
DesktopHandOff &desktop();
// Installs a hand-off the caller keeps alive (nullptr: none) and returns the one it replaces.
DesktopHandOff *setDesktop(DesktopHandOff *handOff);

}  // namespace qv
