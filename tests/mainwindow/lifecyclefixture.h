#pragma once
#include <QDir>
#include <QFile>
#include <QMdiArea>

#include "controls/scripteddialogs.h"
#include "document/frmdocument.h"
#include "document/htmtext.h"
#include "mainwindow/framefixture.h"
#include "mainwindow/lifecycle/doclifecycle.h"
#include "mainwindow/lifecycle/recoverydialog.h"
#include "project/webproject.h"

namespace qvtest {

// A frame with the real document commands, its own program folder with a Templates folder,
// and scripted dialogs.
class LifecycleTest : public FrameTest {
 protected:
  void SetUp() override {
    FrameTest::SetUp();
    QDir(m_dir.path()).mkpath(QStringLiteral("Templates"));
    QDir(m_dir.path()).mkpath(QStringLiteral("site"));
    write(QStringLiteral("Templates/blank.htm"),
          "<HTML>\r\n<BODY>\r\n\r\n</BODY>\r\n</HTML>\r\nSelCol=0\r\nSelLine=2\r\n");
  }
  void TearDown() override {
    if (frame) {
      for (qv::frmDocument *doc : life->documents()) doc->setModified(false);
      frame->closeDocuments();
    }
    FrameTest::TearDown();
  }

  qv::frmMain &start(const QString &commandLine = QString()) {
    frame = std::make_unique<qv::frmMain>();
    life = qv::installDocumentCommands(*frame);
    // The offer of unsaved work is a modal window: a test that does not expect it fails.
    life->setRecoveryDialogRunner([this](qv::RecoveryDialog &dialog) {
      if (recovery)
        recovery(dialog);
      else
        ADD_FAILURE() << "unexpected offer of " << dialog.remaining().size() << " unsaved texts";
    });
    frame->setCommandLine(commandLine);
    frame->MDIForm_Load();
    return *frame;
  }

  QString path(const QString &name) const { return m_dir.path() + QLatin1Char('/') + name; }
  QString write(const QString &name, const QByteArray &bytes) const {
    QFile file(path(name));
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return path(name);
  }
  QByteArray read(const QString &file) const {
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
  }
  qv::frmDocument *active() const { return life->activeDocument(); }
  QStringList captions() const {
    QStringList list;
    for (qv::frmDocument *doc : life->documents()) list << doc->caption();
    return list;
  }
  void open(const QString &file) { frame->LoadNewDoc(file, false, false, QString()); }

  ScriptedDialogs dialogs;
  // What a test does with "Recover Unsaved Work" when the next start offers it.
  std::function<void(qv::RecoveryDialog &)> recovery;
  qv::DocLifecycle *life = nullptr;
};

}  // namespace qvtest
