#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>

#include "core/templatetext.h"
#include "document/frmdocument.h"
#include "document/htmtext.h"
#include "mainwindow/framefixture.h"
#include "newpages/frmnewfromtemplate.h"
#include "support/dialoganswerer.h"
#include "support/recordeddesktop.h"

namespace {

class TemplateTest : public qvtest::FrameTest {
 protected:
  // Builds a folder with a subfolder and four templates, one of them a dot file, so the listing
  // can be checked for what it leaves out.
  void SetUp() override {
    FrameTest::SetUp();
    folder = m_dir.path() + QStringLiteral("/Templates/");
    QDir().mkpath(folder + QStringLiteral("sub"));
    for (const char *name : {"shop.htm", "Menu.htm", "blank.htm", ".hidden.htm"})
      write(QLatin1String(name), "<P>x</P>\r\n");
  }
  void write(const QString &name, const QByteArray &bytes) {
    QFile f(folder + name);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
  }
  // Reads the list's item texts back in display order.
  QStringList names(const qv::frmNewFromTemplate &chooser) const {
    QStringList out;
    for (int i = 0; i < chooser.list()->count(); ++i) out << chooser.list()->item(i)->text();
    return out;
  }
  QString folder;
  qvtest::RecordedDesktop desktop;
};

TEST_F(TemplateTest, ListsFilesMarksTheDefaultAndProtectsIt) {
  qv::frmNewFromTemplate chooser(nullptr, folder, false, true, QStringLiteral("Tempaltes"));
  // In name order whatever the letter case, hidden files and folders left out.
  EXPECT_EQ(names(chooser), (QStringList{QStringLiteral("blank.htm"), QStringLiteral("Menu.htm"),
                                         QStringLiteral("shop.htm")}));
  // blank.htm is the default template: it starts as the current item and is drawn in red.
  EXPECT_EQ(chooser.list()->currentItem()->text(), QStringLiteral("blank.htm"));
  EXPECT_EQ(chooser.list()->currentItem()->foreground().color(), QColor(Qt::red));

  // Deleting the default only shows a notice, answered with Ok, and keeps the file.
  prompts.plan(qv::PromptAnswer::Ok);
  chooser.deleteSelected();
  EXPECT_EQ(prompts.texts().last(),
            QStringLiteral("This is the current Default Template and can not be deleted."));
  EXPECT_TRUE(QFile::exists(folder + QStringLiteral("blank.htm")));

  // Renaming never replaces another template.
  for (int i = 0; i < chooser.list()->count(); ++i)
    if (chooser.list()->item(i)->text() == QLatin1String("shop.htm")) chooser.list()->setCurrentRow(i);
  write(QStringLiteral("taken.htm"), "other");
  // fill rebuilds the list after taken.htm appears, so the row has to be chosen again.
  chooser.fill();
  for (int i = 0; i < chooser.list()->count(); ++i)
    if (chooser.list()->item(i)->text() == QLatin1String("shop.htm")) chooser.list()->setCurrentRow(i);
  prompts.plan(qv::PromptAnswer::Ok);
  // taken.htm already exists, so a notice is shown and shop.htm stays.
  chooser.renameSelected(QStringLiteral("taken.htm"));
  EXPECT_TRUE(QFile::exists(folder + QStringLiteral("shop.htm")));
  chooser.renameSelected(QStringLiteral("market.htm"));
  EXPECT_TRUE(QFile::exists(folder + QStringLiteral("market.htm")));
  EXPECT_FALSE(QFile::exists(folder + QStringLiteral("shop.htm")));

  // Deleting asks first; No keeps the file.
  for (int i = 0; i < chooser.list()->count(); ++i)
    if (chooser.list()->item(i)->text() == QLatin1String("market.htm")) chooser.list()->setCurrentRow(i);
  prompts.plan(qv::PromptAnswer::No);
  chooser.deleteSelected();
  EXPECT_EQ(prompts.texts().last(), QStringLiteral("Do you want to delete this Tempalte?"));
  EXPECT_TRUE(QFile::exists(folder + QStringLiteral("market.htm")));
  // A trash that refuses the file leaves it, and says so.
  desktop.refuse();
  // While the trash refuses, Yes to the question is followed by an error notice, answered with Ok.
  prompts.plan(qv::PromptAnswer::Yes);
  prompts.plan(qv::PromptAnswer::Ok);
  chooser.deleteSelected();
  EXPECT_EQ(prompts.texts().last(), QStringLiteral("The File '") + folder +
                                        QStringLiteral("market.htm' can't be moved to the Trash. It has not "
                                                       "been deleted."));
  EXPECT_TRUE(QFile::exists(folder + QStringLiteral("market.htm")));
  desktop.refuse(false);
  prompts.plan(qv::PromptAnswer::Yes);
  chooser.deleteSelected();
  EXPECT_FALSE(QFile::exists(folder + QStringLiteral("market.htm")));
  // A successful delete goes through the trash, recorded as trash followed by the full path.
  EXPECT_EQ(desktop.requests().last(), QStringLiteral("trash ") + folder + QStringLiteral("market.htm"));

  chooser.makeDefault();
  // makeDefault stores the current item's name as DefaultDoc.
  EXPECT_EQ(stored(QStringLiteral("Allg"), QStringLiteral("DefaultDoc")),
            chooser.list()->currentItem()->text());
}

TEST_F(TemplateTest, SavedTemplateKeepsTheCaretAndTheTextPreviewShowsTheTrailer) {
  load();
  qv::frmDocument *doc = qv::frmDocument::newDocument(*frame, 1, QStringLiteral("htm"));
  doc->editor()->setText(QStringLiteral("<HTML>\r\n<BODY>\r\n\r\n</BODY>"));
  doc->editor()->SetSel(qv::htmRange{2, 0, 2, 0});
  {
    const auto answer = qvtest::answerModal<qv::frmNewFromTemplate>([](qv::frmNewFromTemplate &chooser) {
      EXPECT_EQ(chooser.windowTitle(), QStringLiteral("Templates"));
      chooser.setNameText(QStringLiteral("news"));
      chooser.accept();
    });
    qv::saveAsTemplate(frame->insertion());
  }
  QFile saved(folder + QStringLiteral("news.htm"));
  ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
  // The trailer follows the text after a CRLF: SelCol=0, then SelLine=2.
  EXPECT_EQ(saved.readAll(), QByteArray("<HTML>\r\n<BODY>\r\n\r\n</BODY>\r\nSelCol=0\r\nSelLine=2\r\n"));

  qv::frmNewFromTemplate chooser(nullptr, folder, false, true, QStringLiteral("Tempaltes"));
  for (int i = 0; i < chooser.list()->count(); ++i)
    if (chooser.list()->item(i)->text() == QLatin1String("news.htm")) chooser.list()->setCurrentRow(i);
  // The text preview shows the raw file, trailer included.
  chooser.previewText();
  EXPECT_TRUE(chooser.textPreview()->toPlainText().contains(QStringLiteral("SelLine=2")));
  doc->setModified(false);
}

TEST_F(TemplateTest, ATextEndingItsLastLineComesBackFromItsTemplateUnchanged) {
  load();
  qv::frmDocument *doc = qv::frmDocument::newDocument(*frame, 1, QStringLiteral("htm"));
  const QString text = QStringLiteral("<P>Our shop</P>\r\n");
  doc->editor()->setText(text);
  doc->editor()->SetSel(qv::htmRange{1, 0, 1, 0});
  {
    const auto answer = qvtest::answerModal<qv::frmNewFromTemplate>([](qv::frmNewFromTemplate &chooser) {
      chooser.setNameText(QStringLiteral("storefront"));
      chooser.accept();
    });
    qv::saveAsTemplate(frame->insertion());
  }
  const qv::TemplateText back = qv::ReadTemplate(folder + QStringLiteral("storefront.htm"));
  EXPECT_EQ(back.text, text);
  EXPECT_EQ(back.line, 1);
  EXPECT_EQ(back.column, 0);
  doc->setModified(false);
}

TEST_F(TemplateTest, AnUntitledDocumentsTemplateTakesTheExtensionOfItsKind) {
  load();
  // An untitled document has no extension of its own, so the template takes css, txt or htm from
  // the kind it was made with.
  for (const char *kind : {"css", "txt", "htm"}) {
    SCOPED_TRACE(kind);
    qv::frmDocument *doc = qv::frmDocument::newDocument(*frame, 1, QLatin1String(kind));
    doc->editor()->setText(QStringLiteral("body { margin: 0 }"));
    {
      const auto answer = qvtest::answerModal<qv::frmNewFromTemplate>([](qv::frmNewFromTemplate &chooser) {
        chooser.setNameText(QStringLiteral("plain"));
        chooser.accept();
      });
      qv::saveAsTemplate(frame->insertion());
    }
    EXPECT_TRUE(QFile::exists(folder + QStringLiteral("plain.") + QLatin1String(kind)));
    doc->setModified(false);
  }
}

TEST_F(TemplateTest, AnEmptyScriptsFolderSaysWhatItIsForInsteadOfAnError) {
  // A missing Scripts folder and an existing empty one both show the note, naming the folder and
  // the menu entry.
  for (const bool exists : {false, true}) {
    const QString scripts = m_dir.path() + QStringLiteral("/Scripts");
    if (exists) QDir().mkpath(scripts);
    // No message box: an unplanned prompt would fail the test.
    qv::frmNewFromTemplate chooser(nullptr, scripts, false, false, QStringLiteral("Insert Script"));
    auto *note = chooser.findChild<QLabel *>(QStringLiteral("lblEmptyFolder"));
    ASSERT_NE(note, nullptr);
    EXPECT_TRUE(note->text().contains(scripts));
    EXPECT_TRUE(note->text().contains(QStringLiteral("Insert > Script")));
    // Filename stays empty, since there is nothing to choose.
    EXPECT_TRUE(chooser.Filename().isEmpty());
  }
  // No prompt text was recorded in either round.
  EXPECT_TRUE(prompts.texts().isEmpty());
}

// The snippets the program ships are whole pieces of markup: what a script or style element
// opens, it closes, so inserting one never leaves the page's rest inside it.
TEST(ShippedScripts, AreCompletePiecesOfMarkup) {
  const QDir folder(QStringLiteral(QV_SOURCE_DIR "data/Scripts"));
  const QFileInfoList files = folder.entryInfoList(QDir::Files | QDir::NoDotAndDotDot);
  // Requiring at least four files makes an empty or moved folder fail here, instead of the loop
  // checking nothing.
  ASSERT_GE(files.size(), 4);
  for (const QFileInfo &info : files) {
    SCOPED_TRACE(info.fileName().toStdString());
    QFile file(info.absoluteFilePath());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The text is lower-cased so tags count in any letter case. Opening tags are counted without
    // their >, since they may carry attributes.
    const QString text = QString::fromUtf8(file.readAll()).toLower();
    EXPECT_FALSE(text.trimmed().isEmpty());
    for (const char *element : {"script", "style", "form"})
      EXPECT_EQ(text.count(QLatin1Char('<') + QLatin1String(element)),
                text.count(QStringLiteral("</") + QLatin1String(element) + QLatin1Char('>')))
          << element;
  }
}

}  // namespace
