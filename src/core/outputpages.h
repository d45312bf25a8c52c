#pragma once
#include <QString>
#include <functional>

namespace qv {

// The pages of the output pane, numbered as their tabs stand: the tools' console, the results of
// find in files, and the messages of the HTML check.
enum class OutputPage { Console = 1, SearchResults = 2, Check = 3 };

// What programs that report into the output pane (tools whose output is redirected, find in
// files) may do with its pages. The frame hands out the pane's own; a test can write into any
// other that keeps the text.
class OutputPages {
 public:
  virtual ~OutputPages() = default;

  // At the end of the page, whatever the user selected there meanwhile. Text may come faster
  // than a page can show it: the page takes it in batches from the event loop and keeps only
  // its most recent lines.
  virtual void append(OutputPage page, const QString &text) = 0;
  virtual void clear(OutputPage page) = 0;
  virtual QString text(OutputPage page) const = 0;
  // The pane comes up with the page in front.
  virtual void showPage(OutputPage page) = 0;
  virtual OutputPage currentPage() const = 0;

  // Told of a double click on a line of the page, or Return with the caret in it, with the
  // line's whole text, after the line has been selected. One listener per page: the program
  // whose output it is.
  using LineHandler = std::function<void(const QString &line)>;
  virtual void setLineHandler(OutputPage page, LineHandler handler) = 0;
};

}  // namespace qv
