#pragma once
#include <QString>
#include <exception>
#include <functional>
#include <string>

namespace qv {

// The user's answer to an unexpected failure, in the order of the error dialog's buttons.
enum class ErrAnswer { Retry = 0, Continue = 1, Leave = 2, End = 3 };

struct ErrorInfo {
  QString module;       // window or module name, e.g. "frmMain"
  QString procedure;    // e.g. "MDIForm_Load"
  QString description;  // what went wrong
  long number = 0;      // error number, 0 when there is none
  QString source;       // the component that raised the failure
  long lastError = 0;   // the thread's errno when the failure was caught
};

using ErrorHandler = std::function<ErrAnswer(const ErrorInfo &)>;

// Hands an unexpected failure to the installed reporter and returns the user's answer.
// Without a reporter (console runs of the core library) the answer is Continue.
ErrAnswer OnError(const ErrorInfo &info);

// For hand-written catch blocks: describes the exception being handled (if any) and reports
// it under the given names.
ErrAnswer OnError(const QString &module, const QString &procedure);

// What the exception being handled says about itself, under the given names. Outside a
// catch block the description stays empty.
ErrorInfo currentErrorInfo(const QString &module, const QString &procedure);

ErrorHandler setErrorHandler(ErrorHandler handler);

// What "end the program" does, told the module whose procedure failed: the main window's own
// procedures close it the ordinary way, every other module ends the program at once.
using EndProgramHandler = std::function<void(const QString &module)>;
void setEndProgramHandler(EndProgramHandler handler);
void requestEndProgram(const QString &module);

// Runs the steps of one procedure. A step that throws is reported with the procedure's
// names and the answer is acted on: Retry runs the step again, Continue goes on with the
// next step, Leave (or any answer the reporter should not have given) skips every later
// step, End asks the program to end and skips the rest. A quiet procedure skips a failing
// step without asking anybody.
class Procedure {
 public:
  enum class Mode { Report, Quiet };
  Procedure(QString module, QString name, Mode mode = Mode::Report);

  // Returns false when the step failed or was skipped.
  bool step(const std::function<void()> &fn);
  bool left() const { return m_left; }

 private:
  QString m_module;
  QString m_name;
  Mode m_mode;
  bool m_left = false;
};

// The numbers of the failures the program raises itself, as error reports show them.
enum ErrorNumber : long {
  errOverflow = 6,
  errTypeMismatch = 13,
  errFileNotFound = 53,
  errFileAccess = 75,
  errObjectNotSet = 91,
  errInvalidPropertyValue = 380,
};

// The error raised by code that finds a failure of its own (a bad number in a settings file).
class QvError : public std::exception {
 public:
  explicit QvError(QString description, long number = 0, QString source = QString());
  const char *what() const noexcept override { return m_utf8.c_str(); }
  const QString &description() const { return m_description; }
  long number() const { return m_number; }
  // Empty when the program itself raised it.
  const QString &source() const { return m_source; }

 private:
  QString m_description;
  long m_number;
  QString m_source;
  std::string m_utf8;
};

}  // namespace qv
