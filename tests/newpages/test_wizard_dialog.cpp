/*
 * Tests the wizard that builds a new HTML page: the defaults it shows, what finishing produces and
 * keeps for next time, and the question asked before a typed name replaces an existing file.
 * Before each test the fixture copies the type, doctype and language lists into the test profile's
 * config folder, and the combo box checks below read from that profile. Each test builds a
 * frmWizard directly, fills its boxes through field() and findChild, and drives it with finish().
 * Afterwards Cancel() is true if the wizard was left without finishing, and DocText() holds the
 * built page.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>

#include "core/ini.h"
#include "mainwindow/framefixture.h"
#include "markupdialogs/fakeinsertion.h"
#include "newpages/frmwizard.h"

namespace {

class WizardTest : public qvtest::FrameTest {
 protected:
  void SetUp() override {
    // FrameTest::SetUp runs first, so the temporary profile folder in m_dir exists before the
    // copies go into it.
    FrameTest::SetUp();
    QDir(m_dir.path()).mkpath(QStringLiteral("config"));
    for (const char *name : {"type.txt", "doctype.txt", "lang.txt"})
      QFile::copy(QStringLiteral(QV_SOURCE_DIR "data/config/") + QLatin1String(name),
                  m_dir.path() + QStringLiteral("/config/") + QLatin1String(name));
  }
  // Clicks Next until page() reaches 3, the last page, then clicks once more to finish from there.
  // If a prompt answered No sends the wizard back to page 0, the loop has already ended, so the
  // caller sees that page.
  static void finish(qv::frmWizard &wizard) {
    auto *next = wizard.findChild<QPushButton *>(QStringLiteral("cmdNext"));
    while (wizard.page() < 3) next->click();
    next->click();
  }
};

TEST_F(WizardTest, DefaultsComeFromTheProfileAndTheUsersDetails) {
  setting(QStringLiteral("Pers"), QStringLiteral("Name"), QStringLiteral("Ann"));
  setting(QStringLiteral("Pers"), QStringLiteral("Email"), QStringLiteral("ann@example.org"));
  // Revisit is stored as an empty string, and the box below still shows "30 days", so an empty
  // stored value falls back to the default.
  qv::WriteINI(qv::frmWizard::settingsFile(), QStringLiteral("MetaTag"), QStringLiteral("Revisit"),
               QString());
  qv::frmWizard wizard(nullptr, false);
  EXPECT_EQ(wizard.windowTitle(), QStringLiteral("HTML Wizard - Step 1"));
  EXPECT_EQ(wizard.field("txtTitle")->text(), QStringLiteral("Enter here the title from the site"));
  EXPECT_EQ(wizard.findChild<QComboBox *>(QStringLiteral("cboDocType"))->currentText(),
            QStringLiteral("<!DOCTYPE html>"));
  EXPECT_EQ(wizard.field("txtRevisit")->text(), QStringLiteral("30 days"));
  EXPECT_TRUE(wizard.field("txtCopyright")->text().startsWith(QStringLiteral("Ann - ")));
  EXPECT_EQ(wizard.field("txtEmail")->text(), QStringLiteral("ann@example.org"));
  EXPECT_EQ(wizard.findChild<QComboBox *>(QStringLiteral("cboLanguage"))->currentText(),
            QStringLiteral("en"));
  // The wizard was never finished, so it counts as cancelled.
  EXPECT_TRUE(wizard.Cancel());
}

TEST_F(WizardTest, FinishBuildsAndKeepsTheEntriesWhenAsked) {
  {
    qv::frmWizard wizard(nullptr, true);
    wizard.field("txtTitle")->setText(QStringLiteral("Bakery"));
    wizard.field("txtBColor0")->setText(QStringLiteral("#FFEEDD"));
    wizard.findChild<QCheckBox *>(QStringLiteral("chkNoFollow"))->setChecked(true);
    // chkSave asks the wizard to keep its entries, which the second wizard below reads back.
    wizard.findChild<QCheckBox *>(QStringLiteral("chkSave"))->setChecked(true);
    wizard.field("txtCreation")->setText(QStringLiteral("today"));
    // A creation date is typed here so the second wizard can show that dates are not kept.
    finish(wizard);
    EXPECT_FALSE(wizard.Cancel());
    EXPECT_TRUE(wizard.DocText().contains(QStringLiteral("\t<title>Bakery</title>\r\n")));
    EXPECT_TRUE(wizard.DocText().contains(QStringLiteral("<body bgcolor=\"#FFEEDD\">")));
    // With only nofollow ticked, the robots meta holds that single word.
    EXPECT_TRUE(wizard.DocText().contains(QStringLiteral("<meta name=\"robots\" content=\"nofollow\">")));
  }
  // Opened again, the kept entries come back; the dates are never kept.
  qv::frmWizard again(nullptr, false);
  EXPECT_EQ(again.field("txtTitle")->text(), QStringLiteral("Bakery"));
  EXPECT_EQ(again.field("txtBColor0")->text(), QStringLiteral("#FFEEDD"));
  EXPECT_TRUE(again.findChild<QCheckBox *>(QStringLiteral("chkNoFollow"))->isChecked());
  EXPECT_EQ(again.field("txtCreation")->text(), QString());
  // reject() closes the wizard without finishing, so Cancel stays true.
  again.reject();
  EXPECT_TRUE(again.Cancel());
}

TEST_F(WizardTest, ATypedNameOfAnExistingFileIsReplacedOnlyWhenTheUserSaysYes) {
  const QString existing = m_dir.path() + QStringLiteral("/index.htm");
  {
    QFile file(existing);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("mine");
  }
  qvtest::FakeInsertion editor;
  // openAndChanged makes the fake editor report the existing file as open with unsaved changes.
  // The question then has to say "not saved".
  const struct {
    bool openAndChanged;
    qv::PromptAnswer answer;
  } cases[] = {{false, qv::PromptAnswer::No}, {true, qv::PromptAnswer::No}, {false, qv::PromptAnswer::Yes}};
  for (const auto &c : cases) {
    SCOPED_TRACE(c.openAndChanged);
    editor.changedFile = c.openAndChanged ? existing : QString();
    qv::frmWizard wizard(nullptr, false, &editor);
    wizard.field("txtDocfile")->setText(existing);
    // The prompt count is noted first, so exactly one new question per case can be checked.
    const int asked = int(prompts.texts().size());
    prompts.plan(c.answer);
    finish(wizard);
    ASSERT_EQ(int(prompts.texts().size()), asked + 1);
    const QString question = prompts.texts().last();
    EXPECT_TRUE(question.contains(existing));
    EXPECT_EQ(question.contains(QStringLiteral("not saved")), c.openAndChanged);
    EXPECT_EQ(prompts.requests().back().buttons, qv::PromptButtons::YesNo);
    // No keeps the wizard open, at the file's name.
    EXPECT_EQ(wizard.Cancel(), c.answer == qv::PromptAnswer::No);
    // No sends the wizard back to page 0, where the file name is typed. Yes finishes it on page 3.
    EXPECT_EQ(wizard.page(), c.answer == qv::PromptAnswer::No ? 0 : 3);
  }
  // A name that names no file yet is not asked about.
  qv::frmWizard fresh(nullptr, false, &editor);
  fresh.field("txtDocfile")->setText(m_dir.path() + QStringLiteral("/new.htm"));
  const int asked = int(prompts.texts().size());
  finish(fresh);
  // The new name is not an existing file, so finishing goes through without a question and the
  // count stays the same.
  EXPECT_FALSE(fresh.Cancel());
  EXPECT_EQ(int(prompts.texts().size()), asked);
}

}  // namespace
