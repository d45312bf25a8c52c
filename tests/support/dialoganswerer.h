#pragma once
#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QTimer>
#include <functional>

namespace qvtest {

// Answers a modal dialog from inside its own event loop, the way a user at the screen does:
// it waits for the dialog, runs the test's checks and answer on it, and makes sure the
// dialog's exec() returns. A failed check, an answer that leaves the dialog open, or a dialog
// that never shows closes it and fails the test at once instead of leaving it to the timeout.
//
// Make one just before the call that shows the dialog; it answers once, and it fails the
// test when it goes out of scope without having seen its dialog.
class DialogAnswerer {
 public:
  // The dialog to answer once it is on show; nullptr until then.
  using Finder = std::function<QDialog *()>;
  using Answer = std::function<void(QDialog &)>;

  DialogAnswerer(Finder find, Answer answer, int timeoutMs = 10000);
  ~DialogAnswerer();
  DialogAnswerer(const DialogAnswerer &) = delete;
  DialogAnswerer &operator=(const DialogAnswerer &) = delete;

 private:
  void run();
  void closeAfterFailure();

  Finder m_find;
  Answer m_answer;
  int m_timeoutMs;
  bool m_ran = false;
  QPointer<QDialog> m_dialog;
  QTimer m_start;
  // After a failure, any dialog the finder still sees is closed, so a dialog that shows
  // late cannot hold the test either.
  QTimer m_sweep;
};

// Answers the first modal dialog of type T that shows:
//   const auto answerer = qvtest::answerModal<QMessageBox>([&](QMessageBox &box) { ... });
template <class T, class Answer>
DialogAnswerer answerModal(Answer answer, int timeoutMs = 10000) {
  return DialogAnswerer([] { return qobject_cast<T *>(QApplication::activeModalWidget()); },
                        [answer](QDialog &dialog) { answer(static_cast<T &>(dialog)); }, timeoutMs);
}

}  // namespace qvtest
