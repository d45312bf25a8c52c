/*
 * Defines frmMain's Einfuegen and EinfuegenOne; each ignores its strings and returns.
 */
#include "mainwindow/frmmain.h"

namespace qv {

void frmMain::Einfuegen(const QString &open, const QString &close) {
  Q_UNUSED(open);
  Q_UNUSED(close);
}

void frmMain::EinfuegenOne(const QString &text) { Q_UNUSED(text); }

}  // namespace qv
