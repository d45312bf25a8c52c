#pragma once
#include <QDir>
#include <QImage>
#include <QList>
#include <QPointer>
#include <QRect>
#include <QString>
#include <QWidget>
#include <functional>
#include <vector>

class QMenu;

namespace qv {
class frmDocument;
class frmMain;
}  // namespace qv

namespace qvgallery {

// What one picture shows: windows, or parts of windows, whose screen rectangles together make
// the picture; or a dialog that runs its own event loop, pictured while it shows.
struct Subject {
  QList<QPointer<QWidget>> parts;
  // Screen pixels around the parts that come along, so a menu is seen with what it drops from;
  // only as far as the windows of the parts reach.
  int margin = 0;
  // For a dialog with its own event loop: starts it (and returns only when it is closed again).
  std::function<void()> open;
  // Gets the dialog or pop-up once it shows, may fill in its fields, and tells what to picture.
  std::function<Subject(QWidget *shown)> shown;
  // Closes the dialog after its picture; by default the way Escape would.
  std::function<void(QWidget *shown)> dismiss;

  // A top-level window with its frame.
  static Subject window(QWidget *window);
  // The bounding box of some widgets, plus a margin.
  static Subject area(const QList<QWidget *> &parts, int margin = 0);
  // An open pop-up menu, with every submenu open beside it and the widgets it came from.
  static Subject menu(QMenu *menu, const QList<QWidget *> &from = {});
  // A dialog or pop-up that open() runs modally; shown() defaults to picturing it as a window,
  // or as a menu when it is one.
  static Subject modal(std::function<void()> open, std::function<Subject(QWidget *)> shown = {},
                       std::function<void(QWidget *)> dismiss = {});
};

class Stage;

// One picture of the gallery: the file's name (without ".png"), its caption in the index, and
// what puts the program into the state to picture.
struct Shot {
  const char *name;
  const char *caption;
  std::function<Subject(Stage &)> subject;
};

// The gallery's table, in the order of the index page.
const std::vector<Shot> &shots();

// The running program the pictures are taken of, and the waiting and grabbing that make a
// picture show what a person would see.
class Stage {
 public:
  Stage(qv::frmMain &frame, const QDir &site);

  qv::frmMain &frame() const { return m_frame; }
  const QDir &site() const { return m_site; }

  // The open document window whose file has this name (index.htm, menu.htm, ...).
  qv::frmDocument *document(const QString &fileName) const;
  // Brings that document to the front with its source on show.
  qv::frmDocument *showDocument(const QString &fileName);
  // A browser's bookmark file of three links in the site; its path.
  QString bookmarkFile() const;
  // The state every picture starts from: no pop-up or dialog open, index.htm in front showing
  // its source, the Default tool bar in front, the output pane closed, the frame active.
  void reset();

  // Opens a menu of the menu bar by clicking its title, then the submenus on the path.
  QMenu *openMenuBarMenu(QMenu *menu, const QStringList &path = {});
  // Opens each submenu on the path, by its caption without '&', with the keyboard; returns the
  // last menu opened.
  QMenu *openSubmenus(QMenu *menu, const QStringList &path);
  // Clicks the right mouse button on a widget.
  void rightClick(QWidget *widget, const QPoint &pos);
  // Waits until the window shows on screen, framed by the window manager when it has a frame.
  bool waitShown(QWidget *window);
  // Waits until the screen stops changing inside the rectangle; false when it never does.
  bool waitSettled(const QRect &screenRect, int timeoutMs = 4000);

  // Puts the program into the shot's state and returns the picture taken; a null picture and
  // a reason when that fails.
  QImage take(const Shot &shot, QString *failure);

 private:
  QRect screenRect(const Subject &subject) const;
  QImage picture(const Subject &subject, QString *failure);
  QImage pictureModal(const Subject &subject, QString *failure);

  qv::frmMain &m_frame;
  QDir m_site;
};

}  // namespace qvgallery
