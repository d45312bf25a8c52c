/*
 * Drives the error dialog ErrPtnr the way a user would. The fixture fixes the clock and the system
 * info. report() arranges for a scripted hand to act while the dialog is shown modally and then
 * press one of the Further Course buttons, whose answer OnError returns. Tests check the captions
 * and the shown failure, each button's answer, that Escape is ignored, and the single installed
 * dialog that appends every protocol. They also check a failure during a report and the Save,
 * Print, E-Mail and WWW buttons, using scripted prompts, a PDF printer and a recorded desktop.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QPrinter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <functional>

#include "controls/errptnr.h"
#include "controls/protocolfolder.h"
#include "core/clock.h"
#include "core/errprotocol.h"
#include "core/version.h"
#include "support/dialoganswerer.h"
#include "support/recordeddesktop.h"
#include "support/scriptedprompts.h"

namespace {

using qv::ErrAnswer;

const QDateTime kWhen(QDate(2026, 1, 2), QTime(13, 14, 15));

// A fixed failure that differs only in its procedure name, so tests can tell reports and protocols
// apart.
qv::ErrorInfo failure(const QString &procedure) {
  qv::ErrorInfo info;
  info.module = QStringLiteral("frmMain");
  info.procedure = procedure;
  info.description = QStringLiteral("Type mismatch");
  info.number = 13;
  info.source = QStringLiteral("Quorvel");
  info.lastError = 5;
  return info;
}

class ErrPtnrDialog : public ::testing::Test {
 protected:
  void SetUp() override {
    // A stubbed system keeps the protocol's system block the same on every machine; the previous
    // source is kept for TearDown.
    m_system = qv::setSystemInfoSource(
        [] { return qv::SystemInfo{QStringLiteral("Linux"), QStringLiteral("6.1"), 0, QString(), {}, {}}; });
  }
  void TearDown() override { qv::setSystemInfoSource(m_system); }

  // Reports a failure; while the dialog is on show, acts and then presses a
  // "Further Course..." button.
  ErrAnswer report(qv::ErrPtnr &dialog, const qv::ErrorInfo &info, int button,
                   const std::function<void()> &whileShown = {}) {
    // The callback runs once the dialog is shown and checks that it is this dialog. Then the
    // optional action runs, and clicking the cmdContinue button with the given number ends the
    // report.
    const auto answerer = qvtest::answerModal<qv::ErrPtnr>([&](qv::ErrPtnr &shown) {
      ASSERT_EQ(&shown, &dialog);
      if (whileShown) whileShown();
      click(dialog, QStringLiteral("cmdContinue%1").arg(button));
    });
    // OnError blocks until that button is clicked and returns the matching answer.
    return dialog.OnError(info);
  }

  static void click(qv::ErrPtnr &dialog, const QString &name) {
    auto *button = dialog.findChild<QPushButton *>(name);
    ASSERT_NE(button, nullptr) << name.toStdString();
    QTest::mouseClick(button, Qt::LeftButton);
  }

  static QString label(qv::ErrPtnr &dialog, const QString &name) {
    auto *found = dialog.findChild<QLabel *>(name);
    // A missing label yields a marker text, so a comparison fails readably instead of crashing.
    return found ? found->text() : QStringLiteral("<missing>");
  }

  qvtest::ProtocolFolder m_dir;
  qv::SystemInfoSource m_system;
  qv::ClockOverride m_clock{1000, kWhen};
};

TEST_F(ErrPtnrDialog, ShowsItsCaptionsAndTheFailure) {
  qv::ErrPtnr dialog;
  QStringList shown;
  report(dialog, failure(QStringLiteral("MDIForm_Load")), 1, [&] {
    // The five value labels are read while the dialog is shown: number with description, module,
    // procedure, last error and source.
    for (int i = 0; i < 5; ++i) shown << label(dialog, QStringLiteral("lblError%1").arg(i));
  });
  EXPECT_EQ(dialog.windowTitle(), QStringLiteral("An Error occurred..."));
  EXPECT_EQ(shown,
            QStringList({QStringLiteral("13 (Type mismatch)"), QStringLiteral("frmMain"),
                         QStringLiteral("MDIForm_Load"), QStringLiteral("5"), QStringLiteral("Quorvel")}));
  QStringList titles;
  for (int i = 0; i < 5; ++i) titles << label(dialog, QStringLiteral("lblErrTitel%1").arg(i));
  EXPECT_EQ(titles,
            QStringList({QStringLiteral("Error-Nr:"), QStringLiteral("Modul:"), QStringLiteral("Procedure:"),
                         QStringLiteral("Last DLL Error:"), QStringLiteral("Source:")}));
  EXPECT_TRUE(
      label(dialog, QStringLiteral("lblComment"))
          .startsWith(QStringLiteral("An Error occurred, you should contact Maren Veldt.\nPlease send")));
  EXPECT_EQ(label(dialog, QStringLiteral("lblProgInfo")), qv::defaultProgInfo());
  auto *value = dialog.findChild<QLabel *>(QStringLiteral("lblError1"));
  // Value labels keep the normal colour and weight; only the frame captions checked below are red
  // and bold.
  EXPECT_NE(value->palette().color(QPalette::WindowText), QColor(Qt::red));
  EXPECT_FALSE(value->font().bold());

  const struct {
    const char *frame;
    const char *caption;
    const char *buttons;
    QStringList texts;
  } frames[] = {
      {"framFehler", "Errordescription:", nullptr, {}},
      {"framProgInfo", "Program-Info:", nullptr, {}},
      {"framProtocol", "Errorprotocol...", "cmdProtocol", {"&Print", "&Save", "&E-Mail...", "&WWW"}},
      {"framContinue",
       "Further Course...",
       "cmdContinue",
       {"&Retry", "&Continue", "&Leave Procedure", "&Exit Program"}},
  };
  // Each frame's caption is checked. For the two button frames, each button's text is also checked
  // in numbered order, and the buttons must not be bold.
  for (const auto &f : frames) {
    auto *frame = dialog.findChild<QGroupBox *>(QString::fromLatin1(f.frame));
    ASSERT_NE(frame, nullptr) << f.frame;
    EXPECT_EQ(frame->title(), QString::fromLatin1(f.caption));
    EXPECT_TRUE(frame->font().bold());
    EXPECT_EQ(frame->palette().color(QPalette::WindowText), QColor(Qt::red));
    for (int i = 0; i < f.texts.size(); ++i) {
      auto *button = dialog.findChild<QPushButton *>(QString::fromLatin1(f.buttons) + QString::number(i));
      ASSERT_NE(button, nullptr);
      EXPECT_EQ(button->text(), f.texts[i]);
      EXPECT_FALSE(button->font().bold());
    }
  }
}

TEST_F(ErrPtnrDialog, EachFurtherCourseButtonGivesItsAnswer) {
  qv::ErrPtnr dialog;
  for (int button = 0; button < 4; ++button) {
    // Buttons 0 to 3 give the answers in enum order: Retry, Continue, Leave and End. Each click
    // hides the dialog so it can be shown again.
    EXPECT_EQ(report(dialog, failure(QStringLiteral("Step")), button), static_cast<ErrAnswer>(button));
    EXPECT_FALSE(dialog.isVisible());
  }
}

TEST_F(ErrPtnrDialog, EscapeDoesNotEndTheReport) {
  qv::ErrPtnr dialog;
  bool stillShown = false;
  const ErrAnswer answer = report(dialog, failure(QStringLiteral("Step")), 0, [&] {
    // Escape is pressed while the dialog is shown and it stays visible; the later click on button
    // 0 supplies the Retry answer.
    QTest::keyClick(&dialog, Qt::Key_Escape);
    stillShown = dialog.isVisible();
  });
  EXPECT_TRUE(stillShown);
  EXPECT_EQ(answer, ErrAnswer::Retry);
}

TEST_F(ErrPtnrDialog, InstalledReporterKeepsOneDialogAndAppendsEveryProtocol) {
  qv::installErrPtnr(nullptr);
  // Both answerers check that the shown dialog is the one errPtnr() first gave out. So both
  // reports go through the same dialog, which keeps the program info set once.
  qv::ErrPtnr *first = &qv::errPtnr();
  first->SetProgInfo(QStringLiteral("Quorvel test build"));
  QString shownProcedure;
  {
    const auto answerer = qvtest::answerModal<qv::ErrPtnr>([&](qv::ErrPtnr &shown) {
      ASSERT_EQ(&shown, first);
      click(shown, QStringLiteral("cmdContinue1"));
    });
    EXPECT_EQ(qv::OnError(failure(QStringLiteral("First"))), ErrAnswer::Continue);
  }
  {
    const auto answerer = qvtest::answerModal<qv::ErrPtnr>([&](qv::ErrPtnr &shown) {
      ASSERT_EQ(&shown, first);
      shownProcedure = label(shown, QStringLiteral("lblError2"));
      EXPECT_EQ(label(shown, QStringLiteral("lblProgInfo")), QStringLiteral("Quorvel test build"));
      click(shown, QStringLiteral("cmdContinue2"));
    });
    EXPECT_EQ(qv::OnError(failure(QStringLiteral("Second"))), ErrAnswer::Leave);
  }
  EXPECT_EQ(&qv::errPtnr(), first);
  EXPECT_EQ(shownProcedure, QStringLiteral("Second"));

  const QString info = QStringLiteral("Quorvel test build");
  // Both protocols use the program info set above and the fixture's clock and system, each
  // followed by the CR LF that the append adds.
  const QString expected =
      qv::errorProtocolText(info, failure(QStringLiteral("First"))) + QStringLiteral("\r\n") +
      qv::errorProtocolText(info, failure(QStringLiteral("Second"))) + QStringLiteral("\r\n");
  EXPECT_EQ(m_dir.read(QStringLiteral("qvtest.ept")), expected.toUtf8());

  // After the dialog is destroyed and the handler removed, errPtnr() gives a dialog whose program
  // info is the default again. It is destroyed once more so no dialog is left behind.
  qv::destroyErrPtnr();
  qv::setErrorHandler(nullptr);
  EXPECT_EQ(qv::errPtnr().progInfo(), qv::defaultProgInfo());
  qv::destroyErrPtnr();
}

TEST_F(ErrPtnrDialog, FailureDuringAReportIsProtocolledAndLeft) {
  qv::ErrPtnr dialog;
  ErrAnswer nested = ErrAnswer::Retry;
  report(dialog, failure(QStringLiteral("Outer")), 1,
         [&] { nested = dialog.OnError(failure(QStringLiteral("Inner"))); });
  EXPECT_EQ(nested, ErrAnswer::Leave);
  EXPECT_EQ(m_dir.read(QStringLiteral("qvtest.ept")).count("E R R O R P R O T O C O L"), 2);
  EXPECT_TRUE(m_dir.read(QStringLiteral("qvtest.ept")).contains("Procedure:\tInner"));
}

TEST_F(ErrPtnrDialog, SaveAsksBeforeReplacingAndSaysWhereTheProtocolIs) {
  const QString path = m_dir.filePath(QStringLiteral("qvtest.err"));
  const QString where =
      QStringLiteral("You can find the Errorprotocol in the file '") + path + QStringLiteral("'!");
  const QString question = QStringLiteral("Overwrite existing file '") + path + QStringLiteral("'?");
  qv::ErrPtnr dialog;
  const QByteArray saved =
      (qv::errorProtocolText(qv::defaultProgInfo(), failure(QStringLiteral("Save"))) + QStringLiteral("\r\n"))
          .toUtf8();
  // Each case starts from no file or an old one, plans the prompt answers in order, and expects
  // the shown prompt texts and the final content. Refusing the overwrite question keeps old, and
  // saving adds a CR LF after the protocol.
  const struct {
    const char *name;
    const char *before;  // nullptr: no file yet
    QList<qv::PromptAnswer> answers;
    QStringList texts;
    QByteArray after;
  } cases[] = {
      {"new file", nullptr, {qv::PromptAnswer::Ok}, {where}, saved},
      {"refused", "old", {qv::PromptAnswer::No}, {question}, "old"},
      {"replaced", "old", {qv::PromptAnswer::Yes, qv::PromptAnswer::Ok}, {question, where}, saved},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    QFile::remove(path);
    if (c.before) {
      QFile file(path);
      ASSERT_TRUE(file.open(QIODevice::WriteOnly));
      file.write(c.before);
    }
    qvtest::ScriptedPrompts prompts;
    for (qv::PromptAnswer answer : c.answers) prompts.plan(answer);
    report(dialog, failure(QStringLiteral("Save")), 1,
           [&] { click(dialog, QStringLiteral("cmdProtocol1")); });
    EXPECT_EQ(prompts.texts(), c.texts);
    if (c.before) {
      EXPECT_EQ(prompts.requests().front().defaultButton, 1);
    }
    EXPECT_EQ(m_dir.read(QStringLiteral("qvtest.err")), c.after);
  }
}

TEST_F(ErrPtnrDialog, PrintGoesToTheChosenPrinterOnly) {
  const QString pdf = m_dir.filePath(QStringLiteral("protocol.pdf"));
  bool accept = false;
  // The chooser sends output to a PDF file and returns accept, standing in for the print dialog's
  // answer.
  const qv::PrinterChooser previous = qv::setPrinterChooser([&](QPrinter &printer, QWidget *) {
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    return accept;
  });
  qv::ErrPtnr dialog;
  report(dialog, failure(QStringLiteral("Print")), 1, [&] { click(dialog, QStringLiteral("cmdProtocol0")); });
  // A refused chooser prints nothing, so no file appears; once accepted, the file starts with the
  // PDF header.
  EXPECT_FALSE(QFile::exists(pdf));
  accept = true;
  report(dialog, failure(QStringLiteral("Print")), 1, [&] { click(dialog, QStringLiteral("cmdProtocol0")); });
  qv::setPrinterChooser(previous);
  EXPECT_TRUE(m_dir.read(QStringLiteral("protocol.pdf")).startsWith("%PDF"));
}

TEST_F(ErrPtnrDialog, MailAndWebHandTheProtocolOverThroughTheClipboard) {
  qvtest::RecordedDesktop desktop;
  qvtest::ScriptedPrompts prompts;
  prompts.plan(qv::PromptAnswer::Ok);
  qv::ErrPtnr dialog;
  QString mailed, published;
  report(dialog, failure(QStringLiteral("Mail")), 1, [&] {
    // The clipboard is preset and later cleared, so each read proves that the button itself put
    // the protocol there.
    QGuiApplication::clipboard()->setText(QStringLiteral("something else"));
    click(dialog, QStringLiteral("cmdProtocol2"));
    mailed = QGuiApplication::clipboard()->text();
    QGuiApplication::clipboard()->clear();
    click(dialog, QStringLiteral("cmdProtocol3"));
    published = QGuiApplication::clipboard()->text();
  });

  // Only the mail button prompts, and the single planned Ok answers it.
  EXPECT_EQ(prompts.texts(),
            QStringList(
                QStringLiteral("You Deafult EMail Program will be called now. The Errordescription and the "
                               "Errorprotocol\r\nare now in the Clipboard.\r\n\r\nPlease Paste it into your "
                               "Email using\r\nthe Keys [Ctrl] and [V].")));
  const QString protocol = qv::errorProtocolText(qv::defaultProgInfo(), failure(QStringLiteral("Mail")));
  EXPECT_EQ(mailed, protocol);
  EXPECT_EQ(published, protocol);
  QList<QUrl> urls;
  for (const QString &request : desktop.requests()) {
    ASSERT_TRUE(request.startsWith(QLatin1String("address "))) << request.toStdString();
    // Each recorded request is the text address followed by a blank and the URL; mid(8) drops
    // those eight characters.
    urls << QUrl(request.mid(8));
  }
  ASSERT_EQ(urls.size(), 2);
  EXPECT_EQ(urls[0].scheme(), QStringLiteral("mailto"));
  EXPECT_EQ(urls[0].path(), QString::fromUtf8(qv::kSupportEmail).trimmed());
  // The mail URL carries the support address as its path and the subject as its decoded query.
  EXPECT_EQ(urls[0].query(QUrl::FullyDecoded), QStringLiteral("subject=Quorvel Error!"));
  // The WWW button opens the support web address unchanged.
  EXPECT_EQ(urls[1], QUrl(QString::fromUtf8(qv::kSupportWeb)));
}

}  // namespace
