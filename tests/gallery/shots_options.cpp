// The gallery's pictures of the program options, one for each of its pages.
#include <QAction>
#include <QTabWidget>

#include "mainwindow/commands/commandregistry.h"
#include "mainwindow/frame/frmmain.h"
#include "options/frmoptions.h"
#include "stage.h"

namespace qvgallery {

std::vector<Shot> optionsShots() {
  // Listed in the dialog's page order, so each entry's position is the tab index it selects.
  static const struct {
    const char *name;
    const char *caption;
  } pages[] = {
      {"dialog-options-general", "View > Programoptions...: the General page."},
      {"dialog-options-log", "View > Programoptions...: the Log Edittime page."},
      {"dialog-options-miscellaneous", "View > Programoptions...: the Miscellaneous page."},
      {"dialog-options-personal", "View > Programoptions...: the Personal page."},
      {"dialog-options-programs", "View > Programoptions...: the Programs page, with its Find note."},
      {"dialog-options-explorer", "View > Programoptions...: the Explorer page."},
      {"dialog-options-server", "View > Programoptions...: the HTTP Server page."},
  };
  std::vector<Shot> shots;
  // One shot for each page, all opening the same options dialog.
  for (int index = 0; index < int(std::size(pages)); ++index) {
    // index is captured by value, so each shot keeps its own page number after the loop has moved
    // on.
    shots.push_back({pages[index].name, pages[index].caption, [index](Stage &s) {
                       return Subject::modal(
                           [&s] { s.frame().commands()->action(QStringLiteral("view.options"))->trigger(); },
                           [index](QWidget *shown) {
                             // With a table of seven pages, index 4 ("dialog-options-programs")
                             // selects the fifth tab; a shown widget that is not frmOptions is
                             // pictured unchanged.
                             if (auto *options = qobject_cast<qv::frmOptions *>(shown))
                               options->pages()->setCurrentIndex(index);
                             return Subject::window(shown);
                           });
                     }});
  }
  // The shots are returned in table order.
  return shots;
}

}  // namespace qvgallery
