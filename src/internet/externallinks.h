#pragma once

#include <QHash>
#include <QList>
#include <QNetworkAccessManager>
#include <QObject>
#include <QSet>
#include <QStringList>
#include <QUrl>

#include <deque>
#include <map>
#include <memory>

class QNetworkReply;

namespace qv {

// Finds out, without blocking, whether web addresses still answer: a HEAD request each (GET where a
// server will not answer HEAD), a few at a time so no server is hammered, redirects followed to
// their end, each address reported once through `checked`.
class ExternalLinkChecker : public QObject {
  Q_OBJECT

 public:
  static constexpr int kDefaultTimeout = 10000;
  static constexpr int kMaxRunning = 8;
  static constexpr int kMaxPerHost = 2;
  static constexpr int kMaxRedirects = 5;

  explicit ExternalLinkChecker(QObject *parent = nullptr);
  ~ExternalLinkChecker() override;

  // Applies to requests sent from now on; zero or less restores the default.
  void setTimeout(int milliseconds);
  // Queues the addresses; one already waiting or in flight is not checked a second time. Only http
  // and https addresses are fetched, the others are reported as not checked.
  void check(const QStringList &addresses);
  // Drops everything waiting and in flight and emits `finished` before returning; no `checked`
  // follows. Does nothing while idle.
  void cancel();
  bool isRunning() const { return m_active; }

 signals:
  void checked(const QString &address, const QString &verdict, bool broken);
  // Once after every `check`, when nothing is left waiting or in flight.
  void finished();

 protected:
  void timerEvent(QTimerEvent *event) override;

 private:
  struct Job;

  void pump();
  void startWaiting();
  void send(Job *job);
  void onAnswer(Job *job);
  void release(Job *job);
  void retry(Job *job);
  void settle(Job *job, const QString &verdict, bool broken);
  void finishIfIdle();
  static QString movedVerdict(const Job &job);

  QNetworkAccessManager m_manager;
  int m_timeout = kDefaultTimeout;
  bool m_active = false;
  bool m_pumpPending = false;
  int m_running = 0;
  std::map<QString, std::unique_ptr<Job>> m_jobs;  // by address as given, waiting or in flight
  std::deque<Job *> m_waiting;                     // in the order they may start
  struct Unfetched {
    QString address, verdict;
    bool broken;
  };
  QList<Unfetched> m_unfetched;  // reported at the next turn of the event loop
  QSet<QString> m_unfetchedAddresses;
  QHash<QString, int> m_perHost;
};

}  // namespace qv
