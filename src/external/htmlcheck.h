#pragma once
#include <QByteArrayView>
#include <QString>
#include <QVector>
#include <optional>

namespace qv {

// What HTML Tidy's library says about a page, read without changing it.
enum class CheckLevel { Error, Warning, Accessibility };

struct CheckMessage {
  int line = 0;    // from 1; 0 for the page as a whole
  int column = 0;  // from 1, in characters, a tab counting as one
  CheckLevel level = CheckLevel::Warning;
  QString text;

  bool operator==(const CheckMessage &o) const {
    return line == o.line && column == o.column && level == o.level && text == o.text;
  }
};

struct CheckOptions {
  bool warnings = true;
  // The library's own accessibility checks, all three of its priority levels.
  bool accessibility = false;
};

// The errors, warnings and accessibility notes of a page given as UTF-8, in the order of their
// places in the text.
QVector<CheckMessage> CheckHtml(QByteArrayView utf8, const CheckOptions &options);

// One message as the output pane lists it: "line L, column C: Warning: text".
QString CheckLine(const CheckMessage &message);
// The line and column (both from 1) a listed message names; nothing for any other line.
struct CheckPlace {
  int line = 0;
  int column = 0;
};
std::optional<CheckPlace> CheckLinePlace(const QString &line);

// The status bar's account of a check: "Check HTML: 2 errors, 5 warnings." or
// "Check HTML: no problems found."
QString CheckSummary(const QVector<CheckMessage> &messages);

}  // namespace qv
