#pragma once
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <memory>

#include "core/apppaths.h"
#include "document/htmtext.h"

namespace qvtest {

// A profile folder of its own for each test, so settings written by one test never reach
// the next, and an editor shown on the offscreen screen.
class EditorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(m_dir.isValid());
    m_previous = qv::appPaths();
    qv::AppPaths paths;
    paths.programDir = m_dir.path() + QLatin1Char('/');
    paths.profileDir = paths.programDir;
    paths.iniFile = paths.profileDir + QStringLiteral("qvop.ini");
    qv::setAppPaths(paths);
  }
  void TearDown() override { qv::setAppPaths(m_previous); }

  std::unique_ptr<qv::htmText> makeEditor(const QString &text = QString()) {
    auto editor = std::make_unique<qv::htmText>();
    editor->resize(600, 400);
    editor->show();
    editor->setText(text);
    return editor;
  }

  QString iniFile() const { return qv::appPaths().iniFile; }

  QTemporaryDir m_dir;
  qv::AppPaths m_previous;
};

}  // namespace qvtest
