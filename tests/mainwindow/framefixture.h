/*
 * Gives the frame tests a program folder of their own, scripted prompts and an error handler that
 * records each error, plus a fake document window the frame can query and close. SetUp points
 * every application path into the temporary folder and installs the handler. load() then builds
 * the frame and runs its startup. TearDown destroys the frame before it restores the previous
 * handler and paths, so anything the frame reports while closing still reaches this test.
 * FakeDocument answers the frame from plain fields that a test sets, and asks its save question on
 * close only when asksOnClose is set.
 */
#pragma once
#include <gtest/gtest.h>

#include <QCloseEvent>
#include <QFile>
#include <QMdiSubWindow>
#include <QTemporaryDir>
#include <deque>
#include <memory>
#include <ostream>

#include "core/apppaths.h"
#include "core/errorreport.h"
#include "core/ini.h"
#include "core/prompt.h"
#include "document/framedocument.h"
#include "mainwindow/frame/frmmain.h"
#include "mainwindow/startup/assembly.h"
#include "support/scriptedprompts.h"

// Readable failure messages for texts.
inline void PrintTo(const QString &text, std::ostream *os) { *os << '"' << text.toStdString() << '"'; }

namespace qvtest {

// Stands in for a document window: the state the frame reads, and a save question on close.
class FakeDocument : public QWidget, public qv::FrameDocument {
 public:
  // Plain fields a test sets directly to steer what the frame reads; start keeps whatever the
  // frame stores through setStartTime.
  qint64 start = 0;
  bool undo = false, redo = false, selection = false, paste = false, modified = false, readOnly = false;
  bool asksOnClose = false;
  bool settled = false;
  bool active = false;
  int goToLineCalls = 0;
  int hideCompletionCalls = 0;
  // When set, each save() appends the caption of the window holding this document; when null,
  // saves go unrecorded.
  QStringList *saveLog = nullptr;

  qint64 startTime() const override { return start; }
  void setStartTime(qint64 ticks) override { start = ticks; }
  bool canUndo() const override { return undo; }
  bool canRedo() const override { return redo; }
  bool hasSelection() const override { return selection; }
  bool canPaste() const override { return paste; }
  bool isModified() const override { return modified; }
  void setModified(bool value) override { modified = value; }
  bool isReadOnly() const override { return readOnly; }
  void setReadOnly(bool value) override { readOnly = value; }
  void goToLine() override { ++goToLineCalls; }
  void hideCompletion() override { ++hideCompletionCalls; }
  void save() override {
    if (saveLog) *saveLog << parentWidget()->windowTitle();
  }
  void focusView() override { setFocus(); }
  void setActive(bool value) override { active = value; }
  bool hasFileName() const override { return false; }
  void setOvertype(bool) override {}
  // Asks only when asksOnClose is set, through the scripted prompts; only Cancel refuses, so Yes
  // and No both let the close go on.
  bool settleChanges() override {
    return !asksOnClose ||
           qv::Prompt(QStringLiteral("save ") + parentWidget()->windowTitle(), qv::PromptIcon::Question,
                      qv::PromptButtons::YesNoCancel) != qv::PromptAnswer::Cancel;
  }
  void keepForRecovery() override {}
  // settled is set before close() so that the closeEvent which follows accepts at once instead of
  // asking a second time.
  void closeSettled() override {
    settled = true;
    parentWidget()->close();
  }

 protected:
  // A close from any source asks the save question once, unless closeSettled already ran; an
  // ignored event leaves the window open.
  void closeEvent(QCloseEvent *event) override {
    if (settled || settleChanges())
      event->accept();
    else
      event->ignore();
  }
};

// A program folder of its own, scripted prompts and error answers, and a frame to load.
class FrameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The old paths are kept for TearDown; the ini and help paths then lie inside the temporary
    // folder, so no test touches another test's settings.
    m_previousPaths = qv::appPaths();
    qv::AppPaths paths;
    paths.programDir = m_dir.path() + QLatin1Char('/');
    paths.profileDir = paths.programDir;
    paths.iniFile = paths.programDir + QStringLiteral("qvop.ini");
    paths.helpFile = paths.programDir + QStringLiteral("help/quorvel.qhc");
    qv::setAppPaths(paths);
    // Every error is recorded, and queued answers are used front first; once the queue is empty
    // the answer is Continue, so a queue of one answer serves the first error only.
    m_previousHandler = qv::setErrorHandler([this](const qv::ErrorInfo &info) {
      errors.push_back(info);
      if (answers.empty()) return qv::ErrAnswer::Continue;
      const qv::ErrAnswer answer = answers.front();
      answers.pop_front();
      return answer;
    });
  }

  // Closes every document window without its save question, for tests that leave edits behind.
  void closeDocumentsUnsaved() {
    // Only widgets that are FrameDocuments are marked unmodified; any other window is closed as it
    // stands.
    if (!frame) return;
    for (QMdiSubWindow *w : frame->documentWindows())
      if (auto *doc = dynamic_cast<qv::FrameDocument *>(w->widget())) doc->setModified(false);
    frame->closeDocuments();
  }

  void TearDown() override {
    // The frame goes first, while this test's error handler and paths are still in place.
    frame.reset();
    qv::setErrorHandler(m_previousHandler);
    qv::setAppPaths(m_previousPaths);
  }

  QString ini() const { return qv::appPaths().iniFile; }
  void setting(const QString &section, const QString &key, const QString &value) const {
    qv::WriteINI(ini(), section, key, value);
  }
  QString stored(const QString &section, const QString &key) const {
    return qv::GetINIString(ini(), section, key, QStringLiteral("<none>"));
  }

  // Commands are installed and the command line is set before MDIForm_Load runs; calling load
  // again destroys the previous frame.
  qv::frmMain &load(const QString &commandLine = QString()) {
    frame = std::make_unique<qv::frmMain>();
    qv::installFrameCommands(*frame);
    frame->setCommandLine(commandLine);
    frame->MDIForm_Load();
    return *frame;
  }

  // The sub-window owns the fake and is handed to the frame; the optional out-parameter gives the
  // test the fake itself.
  QMdiSubWindow *addDocument(const QString &caption, FakeDocument **document = nullptr) {
    auto *doc = new FakeDocument;
    auto *window = new QMdiSubWindow;
    window->setWidget(doc);
    window->setWindowTitle(caption);
    frame->addDocumentWindow(window);
    if (document) *document = doc;
    return window;
  }

  QTemporaryDir m_dir;
  ScriptedPrompts prompts;
  std::vector<qv::ErrorInfo> errors;
  std::deque<qv::ErrAnswer> answers;
  std::unique_ptr<qv::frmMain> frame;

 private:
  qv::AppPaths m_previousPaths;
  qv::ErrorHandler m_previousHandler;
};

}  // namespace qvtest
