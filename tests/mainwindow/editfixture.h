/*
 * Extends the frame fixture so that each test copies SpecChar.txt and pal.bmp into a config folder
 * under its program folder. It resets the shared entity table both before and after the test, so
 * no table built in one test outlives it. newDoc loads the frame on first use and numbers its
 * documents 1, 2, 3 in order.
 */
#pragma once
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMdiSubWindow>

#include "document/frmdocument.h"
#include "document/htmtext.h"
#include "html/entitytable.h"
#include "mainwindow/framefixture.h"

namespace qvtest {

// A loaded frame with real document windows and the shipped entity table and palette in
// its program folder.
class EditFixture : public FrameTest {
 protected:
  void SetUp() override {
    FrameTest::SetUp();
    QDir(m_dir.path()).mkpath(QStringLiteral("config"));
    for (const char *name : {"SpecChar.txt", "pal.bmp"})
      QFile::copy(QStringLiteral(QV_SOURCE_DIR "data/config/") + QLatin1String(name),
                  m_dir.path() + QStringLiteral("/config/") + QLatin1String(name));
    // The reset comes after the copy, so nothing cached earlier outlives this test's files.
    qv::EntityTable::resetShared();
  }
  void TearDown() override {
    // Documents are closed while the frame they belong to still exists.
    closeDocumentsUnsaved();
    FrameTest::TearDown();
    qv::EntityTable::resetShared();
  }

  qv::frmDocument *newDoc(const QString &text = QString()) {
    if (!frame) load();
    qv::frmDocument *doc = qv::frmDocument::newDocument(*frame, ++m_number, QStringLiteral("htm"));
    if (!text.isEmpty()) {
      doc->editor()->setText(text);
      // Clearing undo and the modified flag makes the given text the document's unedited start, so
      // undo does not go back past it.
      doc->editor()->EmptyUndoBuffer();
      doc->setModified(false);
    }
    return doc;
  }

  int m_number = 0;
};

}  // namespace qvtest
