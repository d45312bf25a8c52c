/*
 * Routes unexpected failures to a single installed ErrorHandler and acts on its answer.
 * Procedure::step runs a step, catches anything it throws and builds an ErrorInfo from the
 * exception being handled. It then asks OnError and, depending on the answer, retries, returns, or
 * marks the procedure as left; for End it also calls the end handler. Both handlers live in
 * function-local statics and may be empty, in which case every failure counts as Continue and
 * ending does nothing.
 */
#include "core/errorreport.h"

#include <cerrno>
#include <typeinfo>
#include <utility>
#if defined(__GNUG__)
#include <cxxabi.h>

#include <cstdlib>
#endif

namespace qv {

namespace {
ErrorHandler &errorSlot() {
  static ErrorHandler handler;
  return handler;
}
EndProgramHandler &endSlot() {
  static EndProgramHandler handler;
  return handler;
}

const QString &programSource() {
  static const QString name = QStringLiteral("Quorvel");
  return name;
}

// A readable type name tells the reader of a protocol which library threw.
QString typeName(const std::type_info &type) {
#if defined(__GNUG__)
  int status = 0;
  // __cxa_demangle allocates its result with malloc, hence std::free below; if it fails, the
  // mangled name is used instead.
  char *name = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
  if (status == 0 && name) {
    QString result = QString::fromUtf8(name);
    std::free(name);
    return result;
  }
#endif
  return QString::fromUtf8(type.name());
}
}  // namespace

ErrAnswer OnError(const ErrorInfo &info) {
  if (errorSlot()) return errorSlot()(info);
  return ErrAnswer::Continue;
}

ErrAnswer OnError(const QString &module, const QString &procedure) {
  return OnError(currentErrorInfo(module, procedure));
}

ErrorInfo currentErrorInfo(const QString &module, const QString &procedure) {
  // errno first: building the texts below may change it.
  ErrorInfo info{module, procedure, {}, 0, programSource(), errno};
  const std::exception_ptr current = std::current_exception();
  if (!current) return info;
  // Rethrowing inside a try lets the exception's type be tested. QvError is caught before
  // std::exception, which it derives from, so its number and source are kept.
  try {
    std::rethrow_exception(current);
  } catch (const QvError &e) {
    info.description = e.description();
    info.number = e.number();
    // An empty source keeps the program's own name.
    if (!e.source().isEmpty()) info.source = e.source();
  } catch (const std::exception &e) {
    info.description = QString::fromUtf8(e.what());
    // For a library exception, the source is the name of its type.
    info.source = typeName(typeid(e));
  } catch (...) {
    info.description = QStringLiteral("Unknown failure");
  }
  return info;
}

// Returns the replaced handler so that the caller can put it back.
ErrorHandler setErrorHandler(ErrorHandler handler) { return std::exchange(errorSlot(), std::move(handler)); }

void setEndProgramHandler(EndProgramHandler handler) { endSlot() = std::move(handler); }

void requestEndProgram(const QString &module) {
  if (endSlot()) endSlot()(module);
}

QvError::QvError(QString description, long number, QString source)
    : m_description(std::move(description)),
      m_number(number),
      m_source(std::move(source)),
      m_utf8(m_description.toStdString()) {}

Procedure::Procedure(QString module, QString name, Mode mode)
    : m_module(std::move(module)), m_name(std::move(name)), m_mode(mode) {}

bool Procedure::step(const std::function<void()> &fn) {
  // Once the procedure has been left, every later step is skipped without running.
  if (m_left) return false;
  for (;;) {
    ErrorInfo info;
    // A system error code left over from earlier work would be reported as this step's.
    errno = 0;
    try {
      fn();
      return true;
    } catch (...) {
      info = currentErrorInfo(m_module, m_name);
    }
    // Quiet mode neither reports the failure nor marks the procedure as left, so later steps still
    // run.
    if (m_mode == Mode::Quiet) return false;
    switch (OnError(info)) {
      case ErrAnswer::Retry:
        // Retry runs the step again, with no limit on the number of tries, and resets errno each
        // time.
        continue;
      case ErrAnswer::Continue:
        return false;
      case ErrAnswer::End:
        m_left = true;
        requestEndProgram(m_module);
        return false;
      case ErrAnswer::Leave:
      // Any value outside the four answers is treated like Leave.
      default:
        m_left = true;
        return false;
    }
  }
}

}  // namespace qv
