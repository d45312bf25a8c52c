// Every menu item, tool bar button and key of the program, in every state the table below
// names, on the real frame as the program's start-up makes it, with every window they open
// answered by rule (ruleanswerer.h). What it checks: nothing crashes (in the sanitizer build,
// nothing reads or writes where it must not), nothing hangs (hangwatchdog.h), no command ends
// the program's process, and no command fails into the error reporter.
//
// The commands are read from the frame, never listed here, so a command added later is
// covered the day it registers. Nothing outside the run's folder is touched: programs and the
// desktop go to recording stand-ins, file dialogs answer inside the folder.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QDockWidget>
#include <QElapsedTimer>
#include <QFile>
#include <QMdiSubWindow>
#include <QMenu>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <algorithm>
#include <memory>
#include <ostream>

#include <unistd.h>

#include "controls/messagebox.h"
#include "core/errorreport.h"
#include "core/prompt.h"
#include "core/startup.h"
#include "document/frmdocument.h"
#include "mainwindow/commands/commandregistry.h"
#include "mainwindow/everycommand/hangwatchdog.h"
#include "mainwindow/everycommand/ruleanswerer.h"
#include "mainwindow/everycommand/triggers.h"
#include "mainwindow/frame/frmmain.h"
#include "mainwindow/lifecycle/doclifecycle.h"
#include "mainwindow/startup/appmain.h"
#include "support/recordeddesktop.h"
#include "support/recordedprocesses.h"

#ifdef QV_SANITIZE
// The sanitizers' settings for this run, whoever starts it: stop at the first report, with
// its stack. Leaks are not looked for: at the end of a run the browser engine, fonts and Qt's
// plugins still hold what they keep for the process's life, with our functions in the stacks
// that made it, so a leak report would name ours for theirs. Nor are sized deletes compared
// with their allocations: the sanitizer replaces every operator delete of the process, and
// the browser engine's own code frees some of its objects through a base of another size.
// A variable of the environment still wins.
extern "C" const char *__asan_default_options() {
  return "halt_on_error=1:abort_on_error=1:detect_leaks=0:new_delete_type_mismatch=0";
}
// The dynamic type check is kept but for the one place the browser engine's types pass
// through (see ubsan.supp).
extern "C" const char *__ubsan_default_options() {
  return "print_stacktrace=1:halt_on_error=1:suppressions=" QV_UBSAN_SUPPRESSIONS;
}
#endif

namespace {

using namespace std::chrono_literals;
using qvtest::Outcome;
using qvtest::Trigger;

// A step that takes longer than this is a hang. Opening the first page view of a run loads
// the browser engine, which in the sanitizer build alone can take most of it.
constexpr auto kCommandLimit = 10s;
constexpr auto kStateLimit = 60s;

// The page view's stand-in for a huge page: a line over the editor's limit for one line
// puts the document into the plain view as surely as a file over its size limit, and is a
// fraction of the work to load and to transform for every command.
constexpr int kLongLineBytes = 1024 * 1024 + 4096;

enum class Front { None, Untitled, Preview, Large };

struct State {
  const char *name;
  int documents;
  // With three documents (one untitled, one showing its preview, one in the plain view for
  // huge pages), the one in front.
  Front front;
};

const State kStates[] = {
    {"NoDocument", 0, Front::None},
    {"OneDocument", 1, Front::None},
    {"ThreeDocumentsUntitledInFront", 3, Front::Untitled},
    {"ThreeDocumentsPreviewInFront", 3, Front::Preview},
    {"ThreeDocumentsLargeInFront", 3, Front::Large},
};

void PrintTo(const State &state, std::ostream *os) { *os << state.name; }

// A command that ends the program runs after every other of its state.
bool endsTheProgram(const Trigger &t) { return t.commandId == QLatin1String("file.exit"); }

void copyFolder(const QString &from, const QString &to) {
  QDir().mkpath(to);
  for (QDirIterator it(from, QDir::Files | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
       it.hasNext();) {
    const QString file = it.next();
    const QString target = to + file.mid(from.size());
    QDir().mkpath(QFileInfo(target).path());
    QFile::copy(file, target);
  }
}

class EveryCommand : public ::testing::TestWithParam<State> {
 protected:
  // One program folder for the run, made as an installed copy: the build's read-only data
  // linked, the folders the program writes into copied; and a copy of the sample site with
  // a huge page beside it, where file dialogs answer and the program's current folder is.
  static void SetUpTestSuite() {
    s_dir = std::make_unique<QTemporaryDir>();
    ASSERT_TRUE(s_dir->isValid());
    s_program = s_dir->filePath(QStringLiteral("program"));
    s_site = s_dir->filePath(QStringLiteral("site"));
    QDir().mkpath(s_program);
    const QString built = QStringLiteral(QV_PROGRAM_DIR);
    for (const QString &name : QDir(built).entryList(QDir::AllEntries | QDir::NoDotAndDotDot)) {
      if (name == QLatin1String("profiles")) continue;
      if (name == QLatin1String("Templates") || name == QLatin1String("Scripts"))
        copyFolder(built + name, s_program + QLatin1Char('/') + name);
      else
        QFile::link(built + name, s_program + QLatin1Char('/') + name);
    }
    copyFolder(QStringLiteral(QV_SOURCE_DIR "examples/site"), s_site);
    QFile big(s_site + QStringLiteral("/huge.htm"));
    ASSERT_TRUE(big.open(QIODevice::WriteOnly));
    big.write("<HTML>\r\n<BODY>\r\n<P>");
    big.write(QByteArray(kLongLineBytes, 'x'));
    big.write("</P>\r\n</BODY>\r\n</HTML>\r\n");
    big.close();
    QDir::setCurrent(s_site);
    // As the program's start does for root, before the first page view starts the engine.
    qv::PageViewSandboxOffForRoot(::geteuid() == 0);
    // A program that closes its last window would end every event loop, a dialog's too.
    QApplication::setQuitOnLastWindowClosed(false);
    qunsetenv("QUORVEL_UPDATE_ADDRESS");
  }
  static void TearDownTestSuite() {
    QDir::setCurrent(QDir::tempPath());
    s_dir.reset();
  }

  void SetUp() override {
    m_previousPrompts = qv::setPromptHandler({});
    qv::installMessageBoxPrompts(nullptr);
    m_previousErrors = qv::setErrorHandler([this](const qv::ErrorInfo &info) {
      m_errors << QStringLiteral("%1 | %2.%3: %4").arg(m_step, info.module, info.procedure, info.description);
      return qv::ErrAnswer::Continue;
    });
  }
  void TearDown() override {
    dropFrame();
    qv::setErrorHandler(m_previousErrors);
    qv::setPromptHandler(m_previousPrompts);
  }

  void startFrame() {
    dropFrame();
    m_frame = qv::Main(s_program);
    ASSERT_TRUE(m_frame);
    m_frame->setProcessEnder([this](int code) {
      ADD_FAILURE() << m_step.toStdString() << " ended the program's process with " << code;
    });
    ASSERT_TRUE(QTest::qWaitForWindowExposed(m_frame.get()));
    // The first document opens from the event loop once the frame is on show.
    QTest::qWait(200);
  }

  void dropFrame() {
    if (!m_frame) return;
    closeDocumentsUnsaved();
    closeStrayWindows();
    m_frame.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  QList<qv::frmDocument *> documents() const {
    return m_frame && m_frame->lifecycle() ? m_frame->lifecycle()->documents() : QList<qv::frmDocument *>();
  }

  void closeDocumentsUnsaved() {
    for (qv::frmDocument *doc : documents()) doc->setModified(false);
    if (m_frame) m_frame->closeDocuments();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  // Windows commands leave open beside the frame (find, the clipboard viewer, the help
  // window) are closed, as a user would before the next command.
  void closeStrayWindows() {
    qvtest::closePopups();
    for (QWidget *w : QApplication::topLevelWidgets()) {
      if (!w->isVisible() || w == m_frame.get() || qobject_cast<QDockWidget *>(w) ||
          qobject_cast<QToolBar *>(w))
        continue;
      w->close();
    }
  }

  qv::frmDocument *open(const QString &file) {
    const int before = documents().size();
    m_frame->LoadNewDoc(file, false, false, QString());
    return documents().size() > before ? documents().last() : nullptr;
  }

  // Puts the frame into the state: the documents opened fresh, the one in front activated.
  void buildState() {
    const State &state = GetParam();
    m_watchdog->begin(QStringLiteral("%1: making the state").arg(state.name), kStateLimit);
    closeDocumentsUnsaved();
    m_untitled = m_preview = m_large = nullptr;
    if (state.documents == 1) {
      m_untitled = open(s_site + QStringLiteral("/index.htm"));
      ASSERT_TRUE(m_untitled);
    } else if (state.documents == 3) {
      m_untitled = open(QString());
      m_preview = open(s_site + QStringLiteral("/visit.htm"));
      m_large = open(s_site + QStringLiteral("/huge.htm"));
      ASSERT_TRUE(m_untitled && m_preview && m_large);
      ASSERT_TRUE(m_large->plainMode());
      ASSERT_NO_FATAL_FAILURE(showPreview());
    }
    m_expected = documents().size();
    bringFrontForward();
    m_watchdog->end();
  }

  void showPreview() {
    m_frame->activateDocument(m_preview->subWindow(), true);
    ASSERT_TRUE(m_frame->commands()->trigger(QStringLiteral("view.preview")));
    ASSERT_TRUE(QTest::qWaitFor([this] { return m_preview->tabDoc()->currentIndex() == 1; }));
  }

  qv::frmDocument *frontDocument() const {
    switch (GetParam().front) {
      case Front::Untitled:
        return m_untitled;
      case Front::Preview:
        return m_preview;
      case Front::Large:
        return m_large;
      case Front::None:
        break;
    }
    return m_untitled;
  }

  void bringFrontForward() {
    m_frame->activateWindow();
    if (qv::frmDocument *doc = frontDocument()) m_frame->activateDocument(doc->subWindow(), true);
  }

  // After a command: what it opened beside the state is closed; when it closed the frame or
  // took a document of the state away, the state is made again.
  void restore() {
    closeStrayWindows();
    if (!m_frame || !m_frame->isVisible()) {
      ++m_rebuilds;
      startFrame();
      buildState();
      return;
    }
    const QList<qv::frmDocument *> now = documents();
    const bool intact = (!m_untitled || now.contains(m_untitled)) &&
                        (!m_preview || now.contains(m_preview)) && (!m_large || now.contains(m_large)) &&
                        (!m_large || m_large->plainMode());
    if (!intact) {
      ++m_rebuilds;
      buildState();
      return;
    }
    for (qv::frmDocument *doc : now) {
      if (doc == m_untitled || doc == m_preview || doc == m_large) continue;
      doc->setModified(false);
      doc->subWindow()->close();
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    if (documents().size() != m_expected) {
      ++m_rebuilds;
      buildState();
      return;
    }
    // Most commands that write into a page bring its source to the front.
    if (m_preview && m_preview->tabDoc()->currentIndex() != 1) {
      ++m_previewsShown;
      ASSERT_NO_FATAL_FAILURE(showPreview());
    }
    bringFrontForward();
  }

  // Lets what the command set going (queued commands, timers due at once) run.
  static void settle() {
    QTest::qWait(20);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
  }

  static std::unique_ptr<QTemporaryDir> s_dir;
  static QString s_program;
  static QString s_site;

  qvtest::RecordedProcesses m_processes;
  qvtest::RecordedDesktop m_desktop;
  std::unique_ptr<qvtest::FolderChooser> m_chooser =
      std::make_unique<qvtest::FolderChooser>(s_site, s_site + QStringLiteral("/index.htm"));
  std::unique_ptr<qvtest::RuleAnswerer> m_answerer = std::make_unique<qvtest::RuleAnswerer>();
  std::unique_ptr<qvtest::HangWatchdog> m_watchdog = std::make_unique<qvtest::HangWatchdog>();
  std::unique_ptr<qv::frmMain> m_frame;
  qv::frmDocument *m_untitled = nullptr;
  qv::frmDocument *m_preview = nullptr;
  qv::frmDocument *m_large = nullptr;
  int m_expected = 0;
  int m_rebuilds = 0;
  int m_previewsShown = 0;
  QString m_step;
  QStringList m_errors;

 private:
  qv::PromptHandler m_previousPrompts;
  qv::ErrorHandler m_previousErrors;
};

std::unique_ptr<QTemporaryDir> EveryCommand::s_dir;
QString EveryCommand::s_program;
QString EveryCommand::s_site;

TEST_P(EveryCommand, RunsEveryMenuItemButtonAndKey) {
  const State &state = GetParam();
  QElapsedTimer clock;
  clock.start();
  m_step = QStringLiteral("%1: start-up").arg(state.name);
  m_watchdog->begin(m_step, kStateLimit);
  ASSERT_NO_FATAL_FAILURE(startFrame());
  m_watchdog->end();
  ASSERT_NO_FATAL_FAILURE(buildState());

  std::vector<Trigger> triggers = qvtest::enumerateTriggers(*m_frame);
  std::stable_partition(triggers.begin(), triggers.end(),
                        [](const Trigger &t) { return !endsTheProgram(t); });
  ASSERT_FALSE(triggers.empty());

  const bool verbose = qEnvironmentVariableIsSet("QV_EVERYCOMMAND_VERBOSE");
  int counts[4] = {};
  int ran = 0, disabled = 0, missing = 0;
  QStringList keysNotReaching;
  for (const Trigger &trigger : triggers) {
    m_step = QStringLiteral("%1: %2").arg(state.name, trigger.name());
    m_answerer->startStep();
    m_chooser->clearLog();
    m_watchdog->begin(m_step, kCommandLimit);
    bool reached = false;
    const Outcome outcome = qvtest::fire(*m_frame, trigger, &reached);
    settle();
    m_watchdog->end();
    ++counts[static_cast<int>(trigger.route)];
    switch (outcome) {
      case Outcome::Ran:
        ++ran;
        if (trigger.route == Trigger::Route::Key && !reached) keysNotReaching << trigger.name();
        break;
      case Outcome::Disabled:
        ++disabled;
        break;
      case Outcome::Missing:
        ++missing;
        break;
    }
    if (verbose) {
      static const char *kOutcome[] = {"ran", "disabled", "missing"};
      qInfo().noquote() << m_step << "->" << kOutcome[static_cast<int>(outcome)]
                        << (m_answerer->log() + m_chooser->log()).join(QStringLiteral("; "));
    }
    m_watchdog->begin(m_step + QStringLiteral(" (restoring the state)"), kStateLimit);
    ASSERT_NO_FATAL_FAILURE(restore());
    m_watchdog->end();
  }

  qInfo().noquote()
      << QStringLiteral(
             "%1: %2 triggers (menu items %3, tool bar buttons %4, keys %5, other commands %6): "
             "%7 ran, %8 greyed out or hidden, %9 gone by their turn; %10 states rebuilt, %11 previews "
             "shown again; %12 programs and %13 desktop requests recorded; %14 s")
             .arg(state.name)
             .arg(triggers.size())
             .arg(counts[0])
             .arg(counts[1])
             .arg(counts[2])
             .arg(counts[3])
             .arg(ran)
             .arg(disabled)
             .arg(missing)
             .arg(m_rebuilds)
             .arg(m_previewsShown)
             .arg(m_processes.starts().size())
             .arg(m_desktop.requests().size())
             .arg(clock.elapsed() / 1000.0, 0, 'f', 1);
  if (!keysNotReaching.isEmpty())
    qInfo().noquote() << "keys that did not reach their command:"
                      << keysNotReaching.join(QStringLiteral(", "));
  EXPECT_TRUE(m_errors.isEmpty()) << m_errors.join(QLatin1Char('\n')).toStdString();
}

INSTANTIATE_TEST_SUITE_P(States, EveryCommand, ::testing::ValuesIn(kStates),
                         [](const ::testing::TestParamInfo<State> &info) {
                           return std::string(info.param.name);
                         });

}  // namespace
