// The gallery's picture of the program's icon, as the desktop shows it at each size.
#include <QGridLayout>
#include <QLabel>

#include "controls/programicon.h"
#include "stage.h"

namespace qvgallery {

std::vector<Shot> desktopShots() {
  return {
      {"program-icon",
       "The program's icon at 256, 64, 32, 24 and 16 pixels as the desktop gets it, and below, 32 and 16 "
       "pixels enlarged eight times to show each pixel.",
       [](Stage &) {
         static QWidget *sheet = nullptr;
         if (!sheet) {
           sheet = new QWidget;
           sheet->setWindowTitle(QStringLiteral("Quorvel icon"));
           sheet->setStyleSheet(QStringLiteral("background: white"));
           auto *grid = new QGridLayout(sheet);
           const QIcon icon = qv::programIcon();
           int column = 0;
           for (const int size : {256, 64, 32, 24, 16}) {
             auto *label = new QLabel;
             label->setPixmap(icon.pixmap(QSize(size, size)));
             label->setAlignment(Qt::AlignCenter);
             grid->addWidget(label, 0, column++);
           }
           column = 0;
           for (const int size : {32, 16}) {
             // Whole pixels, not smoothed, so what a small screen shows is what is seen.
             const QPixmap small = icon.pixmap(QSize(size, size), 1.0);
             auto *label = new QLabel;
             label->setPixmap(small.scaled(size * 8, size * 8, Qt::KeepAspectRatio, Qt::FastTransformation));
             grid->addWidget(label, 1, column, 1, column == 0 ? 2 : 3);
             column += 2;
           }
         }
         sheet->show();
         return Subject::window(sheet);
       }},
  };
}

}  // namespace qvgallery
