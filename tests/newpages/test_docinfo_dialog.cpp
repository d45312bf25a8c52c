/*
 * Checks the document information dialog on a new document, first unsaved and empty, then tied to
 * a saved file of known size. Counts come from the editor text and download times from the saved
 * file's size. The speed chosen in the dialog is stored in settings on accept.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>

#include "document/frmdocument.h"
#include "document/htmtext.h"
#include "mainwindow/framefixture.h"
#include "newpages/frmfileinfo.h"

namespace {

class DocInfoTest : public qvtest::FrameTest {};

TEST_F(DocInfoTest, ShowsTheDocumentAndItsSavedFile) {
  load();
  qv::frmDocument *doc = qv::frmDocument::newDocument(*frame, 1, QStringLiteral("htm"));
  doc->editor()->setText(QString());
  {
    qv::frmFileInfo info(frame->insertion());
    // With no saved file the size field says so, and both download times are zero.
    EXPECT_EQ(info.field("txtCurrentSize")->text(), QStringLiteral("0 kB"));
    EXPECT_EQ(info.field("txtFileSize")->text(), QStringLiteral("File not saved"));
    EXPECT_EQ(info.field("txtDownloadTime0")->text(), QStringLiteral("0 Seconds"));
    EXPECT_EQ(info.field("txtDownloadTime1")->text(), QStringLiteral("0 Seconds"));
    EXPECT_EQ(info.field("txtCharCount")->text(), QStringLiteral("0"));
    EXPECT_EQ(info.field("txtLineCount")->text(), QString::number(doc->editor()->LineCount()));
  }

  const QString path = m_dir.path() + QStringLiteral("/page.htm");
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  // 162000 bytes is 90 seconds at 1800 bytes a second, shown as 2 Minutes.
  file.write(QByteArray(1800 * 90, 'x'));
  file.close();
  doc->setFilename(path);
  doc->editor()->setText(QStringLiteral("<TITLE>Menu</TITLE>\r\nline two"));
  setting(QStringLiteral("FileInfo"), QStringLiteral("Speed"), QStringLiteral("0"));
  qv::frmFileInfo info(frame->insertion());
  EXPECT_EQ(info.field("txtTitle")->text(), QStringLiteral("Menu"));
  EXPECT_EQ(info.field("txtDownloadTime0")->text(), QStringLiteral("2 Minutes"));
  // <TITLE>Menu</TITLE> (19), CRLF (2) and line two (8) make 29 characters.
  EXPECT_EQ(info.field("txtCharCount")->text(), QStringLiteral("29"));
  EXPECT_EQ(info.field("txtLineCount")->text(), QStringLiteral("2"));
  info.speed(0)->setCurrentIndex(7);  // 4,000,000 bit/s: 500,000 bytes a second
  // Changing the speed recomputes the time at once: 162000 bytes take about a third of a second,
  // shown as 0 Seconds.
  EXPECT_EQ(info.field("txtDownloadTime0")->text(), QStringLiteral("0 Seconds"));
  info.findChild<QCheckBox *>(QStringLiteral("chkReadOnly"))->setChecked(true);
  // The read-only box acts on the document at once, before accept.
  EXPECT_TRUE(doc->isReadOnly());
  info.accept();
  // accept stores the selected speed's index.
  EXPECT_EQ(stored(QStringLiteral("FileInfo"), QStringLiteral("Speed")), QStringLiteral("7"));
  // Undoes the read-only and modified flags this test set on the document.
  doc->setReadOnly(false);
  doc->setModified(false);
}

}  // namespace
