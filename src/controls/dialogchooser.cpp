#include "controls/dialogchooser.h"

#include <utility>

#include "controls/qtdialogchooser.h"

namespace qv {

namespace {
DialogChooser *&chooserSlot() {
  static DialogChooser *chooser = nullptr;
  return chooser;
}
}  // namespace

DialogChooser *setDialogChooser(DialogChooser *chooser) { return std::exchange(chooserSlot(), chooser); }

DialogChooser &dialogChooser() {
  static QtDialogChooser qtDialogs;
  return chooserSlot() ? *chooserSlot() : qtDialogs;
}

}  // namespace qv
