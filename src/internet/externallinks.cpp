#include "internet/externallinks.h"

#include <QNetworkProxyFactory>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimerEvent>

#include "core/version.h"

namespace qv {

namespace {

// Follows the desktop's proxy settings for this manager alone, without changing the
// application-wide proxy the page view relies on.
class SystemProxyFactory : public QNetworkProxyFactory {
 public:
  QList<QNetworkProxy> queryProxy(const QNetworkProxyQuery &query) override {
    return systemProxyForQuery(query);
  }
};

// Addresses in pages are often written with stray blanks around them.
QUrl parsed(const QString &address) { return QUrl(address.trimmed(), QUrl::TolerantMode); }

bool isWebAddress(const QUrl &url) {
  const QString scheme = url.scheme().toLower();
  return scheme == QLatin1String("http") || scheme == QLatin1String("https");
}

bool isRedirect(int code) { return code == 301 || code == 302 || code == 303 || code == 307 || code == 308; }

QString statusVerdict(int code) {
  switch (code) {
    case 401:
      return QStringLiteral("Login required (401).");
    case 403:
      return QStringLiteral("Refused (403).");
    case 404:
      return QStringLiteral("Not found (404).");
    case 410:
      return QStringLiteral("Gone (410).");
    case 429:
      return QStringLiteral("Too many requests (429).");
  }
  if (code >= 500 && code <= 599) return QStringLiteral("Server error (%1).").arg(code);
  if (code >= 400 && code <= 499) return QStringLiteral("Request refused (%1).").arg(code);
  return QStringLiteral("Unexpected answer (%1).").arg(code);
}

QString failureVerdict(QNetworkReply::NetworkError error) {
  switch (error) {
    case QNetworkReply::SslHandshakeFailedError:
      return QStringLiteral("Secure connection failed.");
    case QNetworkReply::ProxyConnectionRefusedError:
    case QNetworkReply::ProxyConnectionClosedError:
    case QNetworkReply::ProxyNotFoundError:
    case QNetworkReply::ProxyTimeoutError:
    case QNetworkReply::ProxyAuthenticationRequiredError:
      return QStringLiteral("The proxy failed.");
    default:
      return QStringLiteral("No answer.");
  }
}

}  // namespace

struct ExternalLinkChecker::Job {
  QString address;
  QUrl url;  // where the chain of redirects has got to
  QString host;
  bool head = true;
  int redirects = 0;
  int firstRedirectCode = 0;
  QNetworkReply *reply = nullptr;
  int timerId = 0;
};

QString ExternalLinkChecker::movedVerdict(const Job &job) {
  return QStringLiteral("Moved (%1) to %2").arg(job.firstRedirectCode).arg(job.url.toString());
}

ExternalLinkChecker::ExternalLinkChecker(QObject *parent) : QObject(parent) {
  m_manager.setProxyFactory(new SystemProxyFactory);
  // Redirects are followed by hand: each hop waits for a slot on its own host, and the verdict
  // names the first code and the last address.
  m_manager.setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);
}

ExternalLinkChecker::~ExternalLinkChecker() {
  for (auto &entry : m_jobs) release(entry.second.get());
}

void ExternalLinkChecker::setTimeout(int milliseconds) {
  m_timeout = milliseconds > 0 ? milliseconds : kDefaultTimeout;
}

void ExternalLinkChecker::check(const QStringList &addresses) {
  for (const QString &address : addresses) {
    if (m_jobs.count(address) || m_unfetchedAddresses.contains(address)) continue;
    const QUrl url = parsed(address);
    const bool web = isWebAddress(url);
    if (web && url.isValid() && !url.host().isEmpty()) {
      auto job = std::make_unique<Job>();
      job->address = address;
      job->url = url;
      job->host = url.host().toLower();
      m_waiting.push_back(job.get());
      m_jobs.emplace(address, std::move(job));
    } else {
      m_unfetched.append(
          {address,
           web ? QStringLiteral("Not a valid address.") : QStringLiteral("Not checked (not a web address)."),
           web});
      m_unfetchedAddresses.insert(address);
    }
  }
  m_active = true;
  // Reporting waits for the event loop, so no slot runs inside the caller's call.
  if (!m_pumpPending) {
    m_pumpPending = true;
    QMetaObject::invokeMethod(this, &ExternalLinkChecker::pump, Qt::QueuedConnection);
  }
}

void ExternalLinkChecker::cancel() {
  if (!m_active) return;
  m_active = false;
  m_unfetched.clear();
  m_unfetchedAddresses.clear();
  m_waiting.clear();
  // Moved out first: a reply aborted here must not find its job half gone.
  auto jobs = std::move(m_jobs);
  m_jobs.clear();
  for (auto &entry : jobs) release(entry.second.get());
  emit finished();
}

void ExternalLinkChecker::pump() {
  m_pumpPending = false;
  while (!m_unfetched.isEmpty()) {
    const Unfetched next = m_unfetched.takeFirst();
    m_unfetchedAddresses.remove(next.address);
    emit checked(next.address, next.verdict, next.broken);
  }
  startWaiting();
  finishIfIdle();
}

void ExternalLinkChecker::startWaiting() {
  for (auto it = m_waiting.begin(); it != m_waiting.end() && m_running < kMaxRunning;) {
    Job *job = *it;
    if (m_perHost.value(job->host) >= kMaxPerHost) {
      ++it;
      continue;
    }
    it = m_waiting.erase(it);
    send(job);
  }
}

void ExternalLinkChecker::send(Job *job) {
  QNetworkRequest request(job->url);
  request.setHeader(QNetworkRequest::UserAgentHeader,
                    QStringLiteral("Quorvel/%1 (link checker)").arg(QString::fromUtf8(kVersion)));
  // No cookie is sent or kept: a check must not log the author in anywhere or be tracked.
  request.setAttribute(QNetworkRequest::CookieLoadControlAttribute, QNetworkRequest::Manual);
  request.setAttribute(QNetworkRequest::CookieSaveControlAttribute, QNetworkRequest::Manual);
  request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
  request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);

  job->reply = job->head ? m_manager.head(request) : m_manager.get(request);
  ++m_running;
  ++m_perHost[job->host];
  job->timerId = startTimer(m_timeout);
  connect(job->reply, &QNetworkReply::finished, this, [this, job] { onAnswer(job); });
  if (!job->head) {
    // The status line is all a GET is for; the body is not waited for.
    connect(job->reply, &QNetworkReply::metaDataChanged, this, [this, job] {
      if (job->reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid()) onAnswer(job);
    });
  }
}

void ExternalLinkChecker::timerEvent(QTimerEvent *event) {
  for (auto &entry : m_jobs) {
    Job *job = entry.second.get();
    if (job->timerId != event->timerId()) continue;
    release(job);
    settle(job, QStringLiteral("No answer."), true);
    return;
  }
  killTimer(event->timerId());
}

void ExternalLinkChecker::onAnswer(Job *job) {
  QNetworkReply *reply = job->reply;
  const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
  const QNetworkReply::NetworkError error = reply->error();
  const QByteArray location = reply->rawHeader("Location");
  release(job);

  if (!status.isValid()) {
    // Some servers drop the connection on a HEAD instead of answering it.
    if (job->head && error == QNetworkReply::RemoteHostClosedError) {
      job->head = false;
      retry(job);
    } else {
      settle(job, failureVerdict(error), true);
    }
    return;
  }

  const int code = status.toInt();
  if (job->head && (code == 405 || code == 501)) {
    job->head = false;
    retry(job);
    return;
  }
  if (isRedirect(code)) {
    const QUrl target = job->url.resolved(QUrl::fromEncoded(location));
    if (location.isEmpty() || !target.isValid()) {
      settle(job, QStringLiteral("Moved (%1) without a new address.").arg(code), true);
    } else if (++job->redirects > kMaxRedirects) {
      settle(job, QStringLiteral("Too many redirects (more than %1).").arg(kMaxRedirects), true);
    } else {
      if (!job->firstRedirectCode) job->firstRedirectCode = code;
      job->url = target;
      if (!isWebAddress(target)) {
        // Nothing here can follow it further; the author gets to see where it leads.
        settle(job, movedVerdict(*job), false);
        return;
      }
      job->host = target.host().toLower();
      job->head = true;
      retry(job);
    }
    return;
  }
  if (code >= 200 && code <= 299) {
    const bool moved = job->firstRedirectCode && job->url != parsed(job->address);
    settle(job, moved ? movedVerdict(*job) : QStringLiteral("OK."), false);
    return;
  }
  settle(job, statusVerdict(code), true);
}

void ExternalLinkChecker::release(Job *job) {
  if (job->timerId) killTimer(job->timerId);
  job->timerId = 0;
  QNetworkReply *reply = job->reply;
  if (!reply) return;
  job->reply = nullptr;
  --m_running;
  if (--m_perHost[job->host] <= 0) m_perHost.remove(job->host);
  disconnect(reply, nullptr, this, nullptr);
  if (reply->isRunning()) reply->abort();
  reply->deleteLater();
}

void ExternalLinkChecker::retry(Job *job) {
  // First in line again, so a chain of redirects is not overtaken by the rest of the queue.
  m_waiting.push_front(job);
  startWaiting();
}

void ExternalLinkChecker::settle(Job *job, const QString &verdict, bool broken) {
  const QString address = job->address;
  m_jobs.erase(address);
  emit checked(address, verdict, broken);
  // A slot may have cancelled or queued more; either way the state is consistent again here.
  startWaiting();
  finishIfIdle();
}

void ExternalLinkChecker::finishIfIdle() {
  if (!m_active || !m_jobs.empty() || !m_unfetched.isEmpty()) return;
  m_active = false;
  emit finished();
}

}  // namespace qv
