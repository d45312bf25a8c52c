// A web server on this machine (Python's http.server on 127.0.0.1) serving a folder of pages, for
// journeys that reach the web without leaving the machine.
#pragma once
#include <QByteArray>
#include <QFile>
#include <QList>
#include <QPair>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QString>
#include <QTemporaryDir>

#include "children.h"

namespace qve2e {

class LocalWebServer {
 public:
  // The pages it serves, by file name.
  explicit LocalWebServer(const QList<QPair<QString, QByteArray>> &pages = {
                              {QStringLiteral("page.htm"), "<p>Here</p>"}}) {
    for (const auto &[name, bytes] : pages) {
      QFile page(m_site.filePath(name));
      if (page.open(QIODevice::WriteOnly)) page.write(bytes);
    }
    m_server.start(
        QStringLiteral("python3"),
        {QStringLiteral("-u"), QStringLiteral("-m"), QStringLiteral("http.server"), QStringLiteral("0"),
         QStringLiteral("--bind"), QStringLiteral("127.0.0.1"), QStringLiteral("--directory"), m_site.path()},
        QProcessEnvironment::systemEnvironment());
    // It says which port it took: "Serving HTTP on 127.0.0.1 port 40123 ...".
    const QRegularExpression serving(QStringLiteral("port (\\d+)"));
    QByteArray said;
    while (m_port == 0 && m_server.process().waitForReadyRead(10000)) {
      said += m_server.process().readAllStandardOutput();
      const QRegularExpressionMatch match = serving.match(QString::fromUtf8(said));
      if (match.hasMatch()) m_port = match.captured(1).toInt();
    }
  }
  int port() const { return m_port; }
  QByteArray url(const char *path) const {
    return "http://127.0.0.1:" + QByteArray::number(m_port) + '/' + path;
  }

 private:
  QTemporaryDir m_site;
  Child m_server;
  int m_port = 0;
};

}  // namespace qve2e
