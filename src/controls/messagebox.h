#pragma once

class QWidget;

namespace qv {

// Makes every prompt of the program a real message box owned by parent.
void installMessageBoxPrompts(QWidget *parent = nullptr);

}  // namespace qv
