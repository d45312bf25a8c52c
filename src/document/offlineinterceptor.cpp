/*
 * Blocks every request that IsLocalRequest rejects, while the offline switch is on.
 */
#include "document/offlineinterceptor.h"

#include "document/webaddress.h"

namespace qv {

void OfflineInterceptor::interceptRequest(QWebEngineUrlRequestInfo &info) {
  if (offline() && !IsLocalRequest(info.requestUrl())) info.block(true);
}

}  // namespace qv
