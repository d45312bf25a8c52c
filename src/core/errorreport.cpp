#include "core/errorreport.h"

#include <utility>

namespace qv {

namespace {
ErrorHandler &errorSlot() {
  static ErrorHandler handler;
  return handler;
}
std::function<void()> &endSlot() {
  static std::function<void()> handler;
  return handler;
}
}  // namespace

ErrAnswer OnError(const ErrorInfo &info) {
  if (errorSlot()) return errorSlot()(info);
  return ErrAnswer::Continue;
}

ErrorHandler setErrorHandler(ErrorHandler handler) { return std::exchange(errorSlot(), std::move(handler)); }

void setEndProgramHandler(std::function<void()> handler) { endSlot() = std::move(handler); }

void requestEndProgram() {
  if (endSlot()) endSlot()();
}

QvError::QvError(QString description, long number)
    : m_description(std::move(description)), m_number(number), m_utf8(m_description.toStdString()) {}

Procedure::Procedure(QString module, QString name, Mode mode)
    : m_module(std::move(module)), m_name(std::move(name)), m_mode(mode) {}

bool Procedure::step(const std::function<void()> &fn) {
  if (m_left) return false;
  for (;;) {
    ErrorInfo info{m_module, m_name, {}, 0};
    try {
      fn();
      return true;
    } catch (const QvError &e) {
      info.description = e.description();
      info.number = e.number();
    } catch (const std::exception &e) {
      info.description = QString::fromUtf8(e.what());
    } catch (...) {
      info.description = QStringLiteral("Unknown failure");
    }
    if (m_mode == Mode::Quiet) return false;
    switch (OnError(info)) {
      case ErrAnswer::Retry: continue;
      case ErrAnswer::Continue: return false;
      case ErrAnswer::Leave: m_left = true; return false;
      case ErrAnswer::End:
        m_left = true;
        requestEndProgram();
        return false;
    }
  }
}

}  // namespace qv
