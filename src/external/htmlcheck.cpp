#include "external/htmlcheck.h"

#include <tidy/tidy.h>
#include <tidy/tidybuffio.h>

#include <QRegularExpression>
#include <algorithm>
#include <limits>
#include <memory>

namespace qv {

namespace {

struct Collector {
  const CheckOptions *options;
  QVector<CheckMessage> messages;
};

Bool collect(TidyMessage message) {
  auto *collector = static_cast<Collector *>(tidyGetAppData(tidyGetMessageDoc(message)));
  CheckLevel level;
  switch (tidyGetMessageLevel(message)) {
    case TidyError:
    case TidyBadDocument:
    case TidyFatal:
      level = CheckLevel::Error;
      break;
    case TidyWarning:
      if (!collector->options->warnings) return no;
      level = CheckLevel::Warning;
      break;
    case TidyAccess:
      level = CheckLevel::Accessibility;
      break;
    default:
      // Its notes about itself ("Accessibility Checks:", what the page looks like) say nothing
      // about a place in the page.
      return no;
  }
  collector->messages.append({tidyGetMessageLine(message), tidyGetMessageColumn(message), level,
                              QString::fromUtf8(tidyGetMessage(message)).trimmed()});
  // Handled here: the library prints nothing of its own.
  return no;
}

struct DocRelease {
  void operator()(TidyDoc doc) const { tidyRelease(doc); }
};

const char *levelName(CheckLevel level) {
  switch (level) {
    case CheckLevel::Error:
      return "Error";
    case CheckLevel::Warning:
      return "Warning";
    case CheckLevel::Accessibility:
      break;
  }
  return "Accessibility";
}

}  // namespace

QVector<CheckMessage> CheckHtml(QByteArrayView utf8, const CheckOptions &options) {
  Collector collector{&options, {}};
  const std::unique_ptr<std::remove_pointer_t<TidyDoc>, DocRelease> doc(tidyCreate());
  TidyDoc tidy = doc.get();
  tidySetAppData(tidy, &collector);
  tidySetMessageCallback(tidy, collect);
  tidyOptSetBool(tidy, TidyQuiet, yes);
  tidyOptSetBool(tidy, TidyShowWarnings, options.warnings ? yes : no);
  // Every error, not the library's first six.
  tidyOptSetInt(tidy, TidyShowErrors, std::numeric_limits<int>::max());
  // Columns as the editor counts them: a tab is one character, not the spaces it stands for.
  tidyOptSetInt(tidy, TidyTabSize, 1);
  tidyOptSetInt(tidy, TidyAccessibilityCheckLevel, options.accessibility ? 3 : 0);
  tidySetInCharEncoding(tidy, "utf8");
  // The buffer only lends the text: the library reads it and never writes or frees it.
  TidyBuffer input;
  tidyBufInit(&input);
  tidyBufAttach(&input, reinterpret_cast<byte *>(const_cast<char *>(utf8.data())), uint(utf8.size()));
  tidyParseBuffer(tidy, &input);
  tidyBufDetach(&input);
  // The library reports what it inserts where it notices, which is not always in text order.
  std::stable_sort(collector.messages.begin(), collector.messages.end(),
                   [](const CheckMessage &a, const CheckMessage &b) {
                     return a.line != b.line ? a.line < b.line : a.column < b.column;
                   });
  return collector.messages;
}

QString CheckLine(const CheckMessage &message) {
  return QStringLiteral("line %1, column %2: %3: %4")
      .arg(message.line)
      .arg(message.column)
      .arg(QLatin1String(levelName(message.level)), message.text);
}

std::optional<CheckPlace> CheckLinePlace(const QString &line) {
  static const QRegularExpression place(QStringLiteral("^line (\\d+), column (\\d+):"));
  const QRegularExpressionMatch match = place.match(line);
  if (!match.hasMatch()) return std::nullopt;
  return CheckPlace{match.captured(1).toInt(), match.captured(2).toInt()};
}

QString CheckSummary(const QVector<CheckMessage> &messages) {
  if (messages.isEmpty()) return QStringLiteral("Check HTML: no problems found.");
  int counts[3] = {0, 0, 0};
  for (const CheckMessage &message : messages) ++counts[int(message.level)];
  const auto count = [](int n, const char *one, const char *many) {
    return QStringLiteral("%1 %2").arg(n).arg(QLatin1String(n == 1 ? one : many));
  };
  QString text = QStringLiteral("Check HTML: ") + count(counts[0], "error", "errors") + QStringLiteral(", ") +
                 count(counts[1], "warning", "warnings");
  if (counts[2] > 0)
    text += QStringLiteral(", ") + count(counts[2], "accessibility note", "accessibility notes");
  return text + QLatin1Char('.');
}

}  // namespace qv
