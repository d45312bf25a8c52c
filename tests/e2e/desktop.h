#pragma once
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include "atspi.h"
#include "children.h"

namespace qve2e {

// The private desktop a test program drives: an Xvfb server, the openbox window manager and
// a session bus of its own with at-spi2-core's accessibility bus on it, started once for the
// test program; plus the tools that look at it from outside (xdotool, qvshot for pictures,
// and the accessibility tree). Each ctest entry is a test program of its own, so two entries
// that run at once never see each other's windows or keys.
class Desktop {
 public:
  static Desktop &instance();

  // Starts the desktop at the first call; empty when it runs, else what went wrong. A
  // desktop that fails to start is tried again from scratch: displays come and go on a
  // machine shared with other test runs.
  QString ready();
  void stop();

  // For programs shown on the display: its DISPLAY and session bus, a home of their own, the
  // platform plugin chosen by Qt (the in-process tests force offscreen), and Qt's
  // accessibility bridge switched on although no screen reader asked for it.
  QProcessEnvironment environment() const;
  AccessibilityBus &accessibility() { return m_accessibility; }

  // Runs xdotool; *ok (when given) says whether it exited with 0. The output is trimmed.
  QString xdotool(const QStringList &args, bool *ok = nullptr) const;
  bool screenshot(const QString &pngPath) const;

 private:
  Desktop() = default;
  QString start();
  bool waitForWindowManager();
  // Starts a child that prints one line (a display number, a bus address) and gives it.
  static QString firstLine(Child &child, const QString &program, const QStringList &args,
                           const QProcessEnvironment &env);

  QTemporaryDir m_home{scratchTemplate()};
  QString m_display;
  QString m_sessionBus;
  QString m_error;
  bool m_started = false;
  Child m_server{SIGTERM};
  Child m_windowManager;
  Child m_bus{SIGTERM};
  AccessibilityBus m_accessibility;
};

}  // namespace qve2e
