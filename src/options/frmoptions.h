#pragma once
#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QSpinBox;
class QTabWidget;
class QWidget;

namespace qv {

// "Options": the program-wide settings on seven pages. The dialog changes nothing in the
// running program itself; what it writes is announced by the settings notice, and every part
// of the program takes a value where it reads it. Apply checks every page before it writes
// anything, so a refused value leaves the settings file as it was.
class frmOptions : public QDialog {
  Q_OBJECT
 public:
  enum Page { General, LogEdittime, Miscellaneous, Personal, Programs, Explorer, HttpServer, PageCount };

  explicit frmOptions(QWidget *owner = nullptr);

  QTabWidget *pages() const { return m_pages; }

  // Writes every setting of every page when each page's values pass their checks; otherwise
  // says what is wrong, shows that page with the box in question focused, and writes nothing.
  bool Apply();
  // Fills the first two browser rows with the browsers found on the search path (a PATH value;
  // empty: the program's own). Nothing is written before Apply.
  void findBrowsers(const QString &pathVariable = QString());
  // The next page (step 1) or the previous one (step -1), round from the last to the first.
  void turnPage(int step);

 private:
  QWidget *buildGeneral();
  QWidget *buildLog();
  QWidget *buildMiscellaneous();
  QWidget *buildPersonal();
  QWidget *buildPrograms();
  QWidget *buildExplorer();
  QWidget *buildServer();
  QWidget *buttonRow();

  void fill();
  void fillColour(int index, long colour);
  bool checkPages();
  void refuse(Page page, QWidget *box, const QString &message);
  void writeAll();

  void enableLogControls();
  void enableExplorerControls();
  void chooseRulerColour(int index);
  void browseLogFile();
  void browseFolder(QLineEdit *box, const QString &title);
  void browseProgram(int row);

  QTabWidget *m_pages = nullptr;

  QSpinBox *m_recent = nullptr;
  QRadioButton *m_start[5] = {};
  QLineEdit *m_dateFormat = nullptr;
  QLineEdit *m_timeFormat = nullptr;
  QCheckBox *m_webOffline = nullptr;
  QCheckBox *m_backup = nullptr;
  QSpinBox *m_tagLines = nullptr;
  QLineEdit *m_exceptions = nullptr;
  QLineEdit *m_graphExt = nullptr;

  QCheckBox *m_enableLog = nullptr;
  QCheckBox *m_logStatus = nullptr;
  QRadioButton *m_logOption[2] = {};
  QLineEdit *m_logFile = nullptr;
  QLineEdit *m_logFolder = nullptr;
  QCheckBox *m_docFolder = nullptr;
  QLineEdit *m_logPrefix = nullptr;

  QCheckBox *m_tooltips = nullptr;
  QCheckBox *m_intelliSense = nullptr;
  QCheckBox *m_specialChars = nullptr;
  QCheckBox *m_newLine = nullptr;
  QCheckBox *m_lowerCaseFiles = nullptr;
  QCheckBox *m_pictureSizes = nullptr;
  QCheckBox *m_altText = nullptr;
  QCheckBox *m_tagLowerCase = nullptr;
  QCheckBox *m_ruler = nullptr;
  QLabel *m_rulerColour[2] = {};
  long m_rulerColourValue[2] = {};

  QLineEdit *m_ownName = nullptr;
  QLineEdit *m_ownEmail = nullptr;
  QLineEdit *m_homepage = nullptr;

  QLineEdit *m_programName[6] = {};
  QLineEdit *m_program[6] = {};

  QLineEdit *m_explorerPath = nullptr;
  QWidget *m_explorerBrowse = nullptr;
  QCheckBox *m_explorerKeepPath = nullptr;
  QComboBox *m_explorerFilter = nullptr;
  QCheckBox *m_explorerLastType = nullptr;
  QCheckBox *m_explorerSingleClick = nullptr;
  QRadioButton *m_explorerAction[2] = {};

  QCheckBox *m_replaceRoot = nullptr;
  QLineEdit *m_serverRoot = nullptr;
  QLineEdit *m_serverAddress = nullptr;
  QLineEdit *m_serverLogDir = nullptr;
  QLineEdit *m_serverPort = nullptr;
  QLineEdit *m_serverIP = nullptr;
};

}  // namespace qv
