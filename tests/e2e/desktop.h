#pragma once
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include "children.h"

namespace qve2e {

// The private X display every journey runs on: an Xvfb server and the openbox window
// manager, started once for the whole test program, plus the two tools that look at it from
// outside (xdotool, and qvshot for pictures).
class Desktop {
 public:
  static Desktop &instance();

  // Empty on success, else what went wrong.
  QString start();
  void stop();

  // For programs shown on the display: its DISPLAY, a home of their own, and the platform
  // plugin chosen by Qt (the in-process tests force offscreen).
  QProcessEnvironment environment() const;

  // Runs xdotool; *ok (when given) says whether it exited with 0. The output is trimmed.
  QString xdotool(const QStringList &args, bool *ok = nullptr) const;
  bool screenshot(const QString &pngPath) const;

 private:
  Desktop() = default;
  bool waitForWindowManager();

  QTemporaryDir m_home{scratchTemplate()};
  QString m_display;
  Child m_server{SIGTERM};
  Child m_windowManager;
};

}  // namespace qve2e
