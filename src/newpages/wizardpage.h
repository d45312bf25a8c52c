#pragma once
#include <QString>

namespace qv {

// Everything the HTML wizard knows when the user presses Finish.
struct WizardPage {
  QString fileName;  // where the page will be saved; empty for an unsaved page
  QString title;
  QString docType;            // the first line, as typed
  QString styleSheet;         // a path
  QString backgroundPicture;  // a path
  QString colours[5];         // background, text, link, visited, active, as typed
  QString description, type, keywords, creation, expires, revisit, copyright, email, language;
  bool noIndex = false;
  bool noFollow = false;
  QString author;     // the user's name from the settings
  QString generator;  // "Quorvel V.1.2.3 [de]"
  bool lowerCase = false;
  bool lowerCaseFiles = false;  // the addresses made from absolute paths
};

// The page text: lines joined by CR LF, no line end after the last.
QString buildWizardPage(const WizardPage &page);

// The generator value the wizard writes.
QString wizardGenerator(int major, int minor, int revision);

}  // namespace qv
