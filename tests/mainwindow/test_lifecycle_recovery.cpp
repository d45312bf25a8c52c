// Unsaved texts kept in the recovery store while the program runs.
#include <QDirIterator>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include "core/prompt.h"
#include "document/recoveryfile.h"
#include "mainwindow/lifecyclefixture.h"

namespace {

using qv::PromptAnswer;

// Adds a reader for what the recovery store has put on disk, so each test can poll the store's
// contents instead of relying on the store's own view of itself.
class RecoveryTest : public qvtest::LifecycleTest {
 protected:
  // Name -> text of every entry the store holds now.
  QMap<QString, QByteArray> entries() const {
    QMap<QString, QByteArray> found;
    // Walks the "recovery" folder and every folder under it, taking only files that end in .qvr;
    // the store may nest its files in subfolders.
    QDirIterator it(path(QStringLiteral("recovery")), {QStringLiteral("*.qvr")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
      // A file that ReadRecoveryFile can't turn into an entry is skipped. If two files carry the
      // same name, the one visited later wins, because QMap::insert replaces the value.
      const std::optional<qv::RecoveryEntry> entry = qv::ReadRecoveryFile(read(it.next()), nullptr);
      if (entry) found.insert(entry->name, entry->text);
    }
    return found;
  }
};

// The page opened at start and one untitled document are both changed. Each then leaves the store
// in its own way: by saving, by being let go at a close, and by a normal exit.
TEST_F(RecoveryTest, UnsavedTextsAreKeptUntilSavedOrLetGoAndANormalEndLeavesNothing) {
  const QString page = write(QStringLiteral("site/page.htm"), "old\r\n");
  start(page);
  frame->LoadNewDoc(QString(), false, true, QString());
  const QString untitled = active()->caption();
  // The untitled document is given text with a non-ASCII letter so the check below can show the
  // store keeps UTF-8: é becomes the bytes C3 A9.
  active()->editor()->setText(QStringLiteral("new \u00e9\r\n"));
  life->documents().first()->editor()->setText(QStringLiteral("changed\r\nlines\r\n"));

  // Within five seconds of the change, without anything else happening.
  EXPECT_TRUE(QTest::qWaitFor([&] { return entries().size() == 2; }, 6000));
  EXPECT_EQ(entries().value(page), QByteArray("changed\r\nlines\r\n"));
  EXPECT_EQ(entries().value(untitled), QByteArray("new \xC3\xA9\r\n"));
  // Keeping a text for recovery never touches the document's own file.
  EXPECT_EQ(read(page), QByteArray("old\r\n"));

  frame->activateDocument(frame->findDocument(page), true);
  life->FileSave();
  // Saving drops only the saved document's entry; the untitled one must still be there.
  EXPECT_TRUE(QTest::qWaitFor([&] { return !entries().contains(page); }, 2000));
  EXPECT_TRUE(entries().contains(untitled));

  frame->activateDocument(frame->findDocument(untitled), true);
  // Answering No to the save question discards the text, and its entry goes with it.
  prompts.plan(PromptAnswer::No);
  life->closeDocument();
  EXPECT_TRUE(QTest::qWaitFor([&] { return entries().isEmpty(); }, 2000));

  // Changed again and closed the normal way: the store's folder is empty afterwards.
  life->documents().first()->editor()->setText(QStringLiteral("again"));
  prompts.plan(PromptAnswer::No);
  EXPECT_TRUE(frame->close());
  EXPECT_TRUE(
      QDir(path(QStringLiteral("recovery"))).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());
}

// Two untitled texts are put into the store, and then a fresh start() stands in for a crash. The
// first offer is closed without a choice; the second discards one text and restores the other.
TEST_F(RecoveryTest, ClosingTheOfferKeepsTheTextsAndDiscardDeletesThem) {
  start();
  frame->LoadNewDoc(QString(), false, true, QString());
  active()->editor()->setText(QStringLiteral("one"));
  frame->LoadNewDoc(QString(), false, true, QString());
  active()->editor()->setText(QStringLiteral("two"));
  for (qv::frmDocument *doc : life->documents()) doc->keepForRecovery();
  // Writes the entries now, so the test doesn't wait for the store's own timer before the restart.
  frame->recoveryStore()->flush();
  const int before = life->documents().size();

  // As after a crash: the windows are gone without a word.
  int shown = 0;
  // The dialog is rejected, so neither text is opened. Both must still be offered at the next
  // start.
  recovery = [&](qv::RecoveryDialog &dialog) {
    ++shown;
    dialog.reject();
  };
  start();
  EXPECT_EQ(shown, 1);
  // The new frame has two documents fewer than before: the two untitled texts are not reopened on
  // their own.
  EXPECT_EQ(life->documents().size(), before - 2);

  recovery = [&](qv::RecoveryDialog &dialog) {
    ++shown;
    ASSERT_EQ(dialog.remaining().size(), 2);
    dialog.list()->clearSelection();
    dialog.list()->topLevelItem(0)->setSelected(true);
    dialog.discardButton()->click();
    // Discarding takes the chosen row out of the list and leaves nothing selected, so Restore
    // stays off until a row is chosen again.
    ASSERT_EQ(dialog.remaining().size(), 1);
    EXPECT_FALSE(dialog.restoreButton()->isEnabled());  // nothing chosen
    dialog.list()->topLevelItem(0)->setSelected(true);
    dialog.restoreButton()->click();
    EXPECT_FALSE(dialog.isVisible());
  };
  start();
  EXPECT_EQ(shown, 2);
  // Only the remaining text ("two") comes back. It is marked modified because it has never been
  // saved.
  ASSERT_EQ(life->documents().size(), before - 1);
  EXPECT_EQ(life->documents().last()->editor()->Text(), QStringLiteral("two"));
  EXPECT_TRUE(life->documents().last()->isModified());
}

}  // namespace
