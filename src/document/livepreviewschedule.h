#pragma once
#include <QByteArrayView>
#include <QObject>
#include <QTimer>
#include <functional>

namespace qv {

// Whether the text at pos stands inside a tag that is not closed yet: a '<' that opens a tag
// ("<p", "</", "<!", "<?", or a '<' just typed at the end) with no '>' after it before pos.
// A page rendered from such a text shows the half tag as garbage or swallows what follows it.
bool InsideOpenTag(QByteArrayView text, qsizetype pos);

// Whether a text of this many UTF-8 bytes can be handed to the page view inline: the engine
// takes an inline page as a data address, and addresses are limited to 2 MB after base64.
bool FitsInlinePage(qsizetype utf8Bytes);

// Decides when the live page view renders the text: a set time after typing pauses, never
// while the caret or the end of the text is inside an unclosed tag (the last good render
// stays), and one render at a time. A render that falls due while one is under way waits for
// it; typing before then drops it, and the pause starts again. The render itself is the
// owner's, told through renderDue and answered with renderFinished.
class LivePreviewSchedule : public QObject {
  Q_OBJECT
 public:
  // What the owner reports about its text at the moment a render falls due.
  using TextState = std::function<bool()>;

  explicit LivePreviewSchedule(TextState insideTag, QObject *parent = nullptr);

  void setPause(int ms);
  int pause() const { return m_timer.interval(); }
  // Off: nothing falls due; a render under way is forgotten.
  void setEnabled(bool on);
  bool enabled() const { return m_enabled; }

  // The text changed: the pause starts again.
  void textChanged();
  // Renders as soon as it may, without the pause (the view was just turned on).
  void renderSoon();
  // The render of that number ended, shown or not. Reports of older renders are ignored.
  void renderFinished(int number);

  bool rendering() const { return m_running != 0; }
  bool waiting() const { return m_waiting; }
  // Renders started so far.
  int renders() const { return m_number; }

 signals:
  // Render the current text now; finish with renderFinished(number).
  void renderDue(int number);

 private:
  void due();

  TextState m_insideTag;
  QTimer m_timer;
  bool m_enabled = false;
  bool m_waiting = false;
  int m_running = 0;
  int m_number = 0;
};

}  // namespace qv
