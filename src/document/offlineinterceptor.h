#pragma once
#include <QWebEngineUrlRequestInterceptor>
#include <atomic>

namespace qv {

// Refuses, while switched on, every request of a page that is not for a local file.
class OfflineInterceptor : public QWebEngineUrlRequestInterceptor {
  Q_OBJECT

 public:
  using QWebEngineUrlRequestInterceptor::QWebEngineUrlRequestInterceptor;

  bool offline() const { return m_offline.load(); }
  void setOffline(bool on) { m_offline.store(on); }
  void interceptRequest(QWebEngineUrlRequestInfo &info) override;

 private:
  // The engine may ask from another thread than the one that flips the switch.
  std::atomic<bool> m_offline{true};
};

}  // namespace qv
