/*
 * Tests the common-dialog layer: the conversion of pipe-separated filter strings into Qt name
 * filters, the DLG_ functions and CdlgEx against scripted dialogs and error reports, the file
 * preview widget, and a real QFileDialog. The scripted tests show no window, because
 * ScriptedDialogs replaces the chooser for the life of each test. The last test opens the Qt
 * dialog and works it through a modal answerer.
 */
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QImage>
#include <QListView>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <stdexcept>

#include "controls/cdlgex.h"
#include "controls/dialogfilter.h"
#include "controls/filepreview.h"
#include "controls/qtdialogchooser.h"
#include "controls/scripteddialogs.h"
#include "controls/scriptederrors.h"
#include "controls/xcdlg.h"
#include "core/apppaths.h"
#include "support/dialoganswerer.h"

namespace {

// Two description|pattern pairs, the shape the filter-taking functions below expect.
const QString kHtmlFilter = QStringLiteral("HTML Files (*.htm;*.html)|*.htm;*.html|All Files (*.*)|*.*");

TEST(DialogFilter, ConvertsEveryPairToAQtNameFilter) {
  // A description keeps its text and gets its patterns appended in parentheses, with semicolons
  // turned into spaces and "*.*" into "*"; spaces around patterns are trimmed, and a trailing
  // description without a pattern or a final empty part is dropped.
  const struct {
    QString filter;
    QStringList expected;
  } cases[] = {
      {kHtmlFilter,
       {QStringLiteral("HTML Files (*.htm;*.html) (*.htm *.html)"), QStringLiteral("All Files (*.*) (*)")}},
      {QStringLiteral("Text (*.txt)|*.txt"), {QStringLiteral("Text (*.txt) (*.txt)")}},
      {QString(), {}},
      {QStringLiteral("Pictures| *.gif ; *.JPG;|Lonely"), {QStringLiteral("Pictures (*.gif *.JPG)")}},
      {QStringLiteral("Projects (*.qvp)|*.qvp|"), {QStringLiteral("Projects (*.qvp) (*.qvp)")}},
  };
  for (const auto &c : cases)
    EXPECT_EQ(qv::convertDialogFilter(c.filter), c.expected) << c.filter.toStdString();
}

TEST(DialogFilter, PreviewTriesPicturesByTheirEndingInAnyCase) {
  // In these cases only png, jpeg and tif count, in any letter case and only at the very end;
  // "tiff", an ending followed by another, and a bare "png" without a dot do not.
  const struct {
    const char *name;
    bool picture;
  } cases[] = {{"photo.JPEG", true}, {"a.tif", true},      {"a.Png", true}, {"a.tiff", false},
               {"page.htm", false},  {"x.png.txt", false}, {"png", false}};
  for (const auto &c : cases)
    EXPECT_EQ(qv::isPreviewPicture(QString::fromLatin1(c.name)), c.picture) << c.name;
}

TEST(XCDlg, FileDialogsPassTheirRequestAndReturnTheChoice) {
  qvtest::ScriptedDialogs dialogs;
  // The three answers are used in order by the three dialogs below: the first Open, the Save, and
  // the second Open.
  dialogs.planFile(QStringLiteral("/site/index.htm"), 2, true);
  dialogs.planCancel();
  dialogs.planFiles({QStringLiteral("/site/a.htm"), QStringLiteral("/site/b.htm")});

  // Open asks with filter index 1 but the answer picks 2, and the planned read-only choice comes
  // back in the result.
  const qv::FileChoice open =
      qv::DLG_Open(nullptr, kHtmlFilter, QStringLiteral("start.htm"), QStringLiteral("htm"),
                   qv::ofn::FileMustExist, QStringLiteral("Open"), 1, QStringLiteral("/site"));
  EXPECT_TRUE(open.chosen);
  EXPECT_EQ(open.fileName, QStringLiteral("/site/index.htm"));
  EXPECT_TRUE(open.readOnly);
  EXPECT_EQ(open.filterIndex, 2);
  ASSERT_EQ(dialogs.fileRequests().size(), 1u);
  const qv::FileDialogRequest &asked = dialogs.fileRequests()[0];
  EXPECT_EQ(asked.kind, qv::FileDialogKind::Open);
  EXPECT_EQ(asked.title, QStringLiteral("Open"));
  // The request carries the already converted filters, not the pipe string.
  EXPECT_EQ(asked.nameFilters, qv::convertDialogFilter(kHtmlFilter));
  EXPECT_EQ(asked.fileName, QStringLiteral("start.htm"));
  EXPECT_EQ(asked.initDir, QStringLiteral("/site"));
  EXPECT_EQ(asked.defaultExt, QStringLiteral("htm"));
  EXPECT_EQ(asked.flags, qv::ofn::FileMustExist);

  // The cancelled Save keeps its requested filter index 2, because a cancel leaves the result's
  // index as the request set it.
  const qv::FileChoice cancelled = qv::DLG_Save(nullptr, kHtmlFilter, QStringLiteral("x.htm"), QString(), 0,
                                                QStringLiteral("Save"), 2, QString());
  EXPECT_FALSE(cancelled.chosen);
  EXPECT_TRUE(cancelled.fileName.isEmpty());
  EXPECT_FALSE(cancelled.readOnly);
  EXPECT_EQ(cancelled.filterIndex, 2);
  EXPECT_EQ(dialogs.fileRequests()[1].kind, qv::FileDialogKind::Save);

  const qv::FileChoice many = qv::DLG_Open(nullptr, kHtmlFilter, QString(), QString(),
                                           qv::ofn::AllowMultiSelect, QString(), 1, QString());
  // With several names chosen, fileName holds the first of them.
  EXPECT_EQ(many.fileName, QStringLiteral("/site/a.htm"));
  EXPECT_EQ(many.fileNames.size(), 2);
  EXPECT_EQ(dialogs.unanswered(), 0);
}

TEST(XCDlg, ColourValuesKeepRedInTheLowByteAndCancelIsMinusOne) {
  qvtest::ScriptedDialogs dialogs;
  dialogs.planColor(QColor(0x12, 0x34, 0x56));
  dialogs.planCancel();
  // Colour values are 0xBBGGRR: 0x0000FF starts the dialog at pure red, and the chosen RGB
  // 12,34,56 comes back as 0x563412.
  EXPECT_EQ(qv::DLG_Color(nullptr, 0, 0x0000FF), 0x563412);
  EXPECT_EQ(dialogs.colorRequests()[0].initial, QColor(Qt::red));
  // On cancel the result is -1, while the request still shows the initial colour passed in.
  EXPECT_EQ(qv::DLG_Color(nullptr, 0, 0x563412), -1);
  EXPECT_EQ(dialogs.colorRequests()[1].initial, QColor(0x12, 0x34, 0x56));
}

TEST(XCDlg, FontChoiceUpdatesTheFontWithinItsLimits) {
  qvtest::ScriptedDialogs dialogs;
  QFont big(QStringLiteral("Courier"));
  big.setPointSizeF(72);
  big.setItalic(true);
  dialogs.planFont(big);
  dialogs.planCancel();
  qv::DialogFont font{QStringLiteral("Arial"), 12, true, false, false, false, 0};
  // The chosen 72 pt is clamped to the maximum of 36 passed here, while italic and the missing
  // bold are taken from the chosen font.
  ASSERT_TRUE(qv::DLG_Font(font, nullptr, 8, 36, qv::cf::FixedPitchOnly));
  // The request shows the font as it was before the dialog, with its size and bold.
  EXPECT_EQ(dialogs.fontRequests()[0].initial.pointSizeF(), 12);
  EXPECT_TRUE(dialogs.fontRequests()[0].initial.bold());
  EXPECT_TRUE(dialogs.fontRequests()[0].fixedPitchOnly);
  EXPECT_EQ(font.size, 36);
  EXPECT_TRUE(font.italic);
  EXPECT_FALSE(font.bold);
  const qv::DialogFont before = font;
  // On cancel DLG_Font returns false and leaves the font unchanged.
  EXPECT_FALSE(qv::DLG_Font(font, nullptr));
  EXPECT_EQ(font.name, before.name);
}

TEST(XCDlg, FolderChoiceOrEmpty) {
  qvtest::ScriptedDialogs dialogs;
  dialogs.planFolder(QStringLiteral("/site/pictures"));
  dialogs.planCancel();
  EXPECT_EQ(qv::BrowseForFolderByPath(nullptr, QStringLiteral("Folder"), QStringLiteral("/site")),
            QStringLiteral("/site/pictures"));
  EXPECT_EQ(dialogs.folderRequests()[0].startFolder, QStringLiteral("/site"));
  // A cancel gives an empty string.
  EXPECT_EQ(qv::BrowseForFolderByPath(nullptr, QStringLiteral("Folder"), QString()), QString());
}

TEST(XCDlg, UnplannedOrUnexpectedDialogFailsTheTest) {
  // EXPECT_NONFATAL_FAILURE checks that the ADD_FAILURE raised in ScriptedDialogs::next carries
  // the given text, so these faults are tested without failing this test.
  EXPECT_NONFATAL_FAILURE(
      {
        qvtest::ScriptedDialogs dialogs;
        qv::DLG_Color(nullptr, 0, 0);
      },
      "unplanned colour dialog");
  // A planned folder answer that meets a file dialog is used up and treated as a cancel, so chosen
  // is false.
  EXPECT_NONFATAL_FAILURE(
      {
        qvtest::ScriptedDialogs dialogs;
        dialogs.planFolder(QStringLiteral("/"));
        EXPECT_FALSE(
            qv::DLG_Open(nullptr, QString(), QString(), QString(), 0, QString(), 1, QString()).chosen);
      },
      "file dialog came where another");
}

// A chooser whose dialogs cannot be shown at all.
class BrokenDialogs : public qv::DialogChooser {
 public:
  // Installs itself as ScriptedDialogs does and restores the previous chooser when destroyed.
  BrokenDialogs() { m_previous = qv::setDialogChooser(this); }
  ~BrokenDialogs() override { qv::setDialogChooser(m_previous); }
  // Every choose call throws, so the test sees how each dialog function turns an exception into an
  // error report.
  qv::FileDialogResult chooseFile(const qv::FileDialogRequest &) override {
    throw std::runtime_error("no file");
  }
  std::optional<QColor> chooseColor(const qv::ColorDialogRequest &) override {
    throw std::runtime_error("no");
  }
  std::optional<QFont> chooseFont(const qv::FontDialogRequest &) override { throw std::runtime_error("no"); }
  QString chooseFolder(const qv::FolderDialogRequest &) override { throw std::runtime_error("no"); }

 private:
  qv::DialogChooser *m_previous;
};

TEST(XCDlg, FailureIsReportedAndGivesTheEmptyResult) {
  BrokenDialogs broken;
  // Six Continue answers are planned, one for each failing call below; a seventh report would fail
  // the test as unplanned.
  qvtest::ScriptedErrors errors;
  for (int i = 0; i < 6; ++i) errors.plan(qv::ErrAnswer::Continue);
  EXPECT_FALSE(qv::DLG_Open(nullptr, kHtmlFilter, QString(), QString(), 0, QString(), 1, QString()).chosen);
  EXPECT_FALSE(qv::DLG_Save(nullptr, kHtmlFilter, QString(), QString(), 0, QString(), 1, QString()).chosen);
  EXPECT_EQ(qv::DLG_Color(nullptr, 0, 255), -1);
  qv::DialogFont font;
  EXPECT_FALSE(qv::DLG_Font(font, nullptr));
  EXPECT_EQ(qv::BrowseForFolderByPath(nullptr, QString(), QStringLiteral("/")), QString());
  qv::CdlgEx dialog;
  dialog.CancelError = true;  // a failure is no cancel: nothing more is thrown
  dialog.Filename = QStringLiteral("/old.htm");
  EXPECT_NO_THROW(dialog.ShowOpen());
  // The failure clears the old name just as a cancel does.
  EXPECT_TRUE(dialog.Filename.isEmpty());

  QStringList where;
  // Each report is named module.procedure, showing in call order which function caught the
  // exception.
  for (const qv::ErrorInfo &info : errors.reports()) where << info.module + QLatin1Char('.') + info.procedure;
  EXPECT_EQ(where, QStringList({"XCDlg.DLG_Open", "XCDlg.DLG_Save", "XCDlg.DLG_Color", "XCDlg.DLG_Font",
                                "XCDlg.BrowseForFolderByPath", "CdlgEx.ShowOpen"}));
}

class CdlgExTest : public ::testing::Test {
 protected:
  // Points the program folder at a fixed path so the tests can see that file requests do not start
  // there; TearDown restores the previous paths.
  void SetUp() override {
    m_paths = qv::appPaths();
    qv::AppPaths paths = m_paths;
    paths.programDir = QStringLiteral("/opt/quorvel/");
    qv::setAppPaths(paths);
  }
  void TearDown() override { qv::setAppPaths(m_paths); }
  qv::AppPaths m_paths;
};

TEST_F(CdlgExTest, PropertiesMakeTheRequestAndReceiveTheChoice) {
  qvtest::ScriptedDialogs dialogs;
  dialogs.planFile(QStringLiteral("/site/img/logo.gif"), 0, false);
  qv::CdlgEx dialog;
  dialog.Filter = QStringLiteral("Pictures|*.gif;*.jpg");
  dialog.DialogTitle = QStringLiteral("Insert Picture");
  // WriteProtect set before showing asks for the read-only box to be ticked; the answer's readOnly
  // false turns it off again, as the last check shows.
  dialog.WriteProtect = true;
  dialog.ExtType = 1;
  dialog.OKText = QStringLiteral("&Insert");
  dialog.ShowOpen();
  const qv::FileDialogRequest &asked = dialogs.fileRequests()[0];
  EXPECT_TRUE(asked.preview);
  // A file to link is looked for where the pages are, never in the program's folder: without
  // a page or project to say where, the home folder.
  EXPECT_EQ(asked.initDir, QDir::homePath());
  EXPECT_TRUE(asked.flags & qv::ofn::ReadOnly);
  EXPECT_EQ(asked.okText, QStringLiteral("&Insert"));
  EXPECT_EQ(asked.nameFilters, QStringList(QStringLiteral("Pictures (*.gif *.jpg)")));
  EXPECT_EQ(dialog.Filename, QStringLiteral("/site/img/logo.gif"));
  EXPECT_EQ(dialog.FileTitle, QStringLiteral("logo.gif"));
  EXPECT_FALSE(dialog.WriteProtect);
}

TEST_F(CdlgExTest, CancelEmptiesTheNamesOrThrowsWhenAsked) {
  qvtest::ScriptedDialogs dialogs;
  dialogs.planCancel();
  dialogs.planCancel();
  qv::CdlgEx dialog;
  dialog.Filename = QStringLiteral("/site/old.htm");
  // The first cancel answers ShowSave; with CancelError false it returns normally and empties both
  // names.
  dialog.ShowSave();
  EXPECT_TRUE(dialog.Filename.isEmpty());
  EXPECT_TRUE(dialog.FileTitle.isEmpty());
  EXPECT_FALSE(dialogs.fileRequests()[0].preview);
  // The save request starts with no folder, unlike the picture insert in the previous test.
  EXPECT_TRUE(dialogs.fileRequests()[0].initDir.isEmpty());

  dialog.CancelError = true;
  try {
    // With CancelError set, the second cancel throws a QvError numbered kCancelError instead of
    // returning.
    dialog.ShowOpen();
    ADD_FAILURE() << "cancel did not throw";
  } catch (const qv::QvError &e) {
    EXPECT_EQ(e.number(), qv::CdlgEx::kCancelError);
  }
}

// Pictures, texts and files that only pretend to be pictures, made fresh for each test.
class PreviewFiles : public ::testing::Test {
 protected:
  // Writes real 4x4 red pictures in PNG and JPEG, a text file, a .png file that holds text, and a
  // folder named like a picture, so the preview is tested on content as well as on the ending.
  void SetUp() override {
    QImage red(4, 4, QImage::Format_RGB32);
    red.fill(Qt::red);
    ASSERT_TRUE(red.save(path("red.png"), "PNG"));
    ASSERT_TRUE(red.save(path("RED.JPEG"), "JPEG"));
    write("notes.txt", "first line\nsecond line\n");
    write("broken.png", "this is no picture");
    QDir(m_dir.path()).mkdir(QStringLiteral("sub.png"));
  }
  QString path(const char *name) const { return m_dir.filePath(QString::fromLatin1(name)); }
  void write(const char *name, const QByteArray &bytes) {
    QFile file(path(name));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
  }
  QTemporaryDir m_dir;
};

TEST_F(PreviewFiles, ShowsPicturesTextsAndUnloadablePictures) {
  using Content = qv::FilePreview::Content;
  // One preview shows every file in turn, so each case starts from the state the case before left.
  qv::FilePreview preview;
  const struct {
    const char *file;
    Content content;
    bool stretchEnabled;
    QString text;
  } cases[] = {
      {"red.png", Content::Picture, true, QString()},
      {"notes.txt", Content::Text, false, QStringLiteral("first line\nsecond line\n")},
      {"RED.JPEG", Content::Picture, true, QString()},
      {"broken.png", Content::Unsupported, false, QStringLiteral("Fileformat not\nsupported.")},
      // a folder and a missing name leave the pane as it was
      {"sub.png", Content::Unsupported, false, QStringLiteral("Fileformat not\nsupported.")},
      {"missing.png", Content::Unsupported, false, QStringLiteral("Fileformat not\nsupported.")},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.file);
    preview.showFile(path(c.file));
    EXPECT_EQ(preview.content(), c.content);
    // Stretching is offered only while a picture is shown.
    EXPECT_EQ(preview.stretchBox()->isEnabled(), c.stretchEnabled);
    EXPECT_EQ(preview.text(), c.text);
    if (c.content == Content::Picture) {
      // The picture keeps the file's own 4x4 size.
      EXPECT_EQ(preview.picture().size(), QSize(4, 4));
    }
  }
}

TEST_F(PreviewFiles, StretchDrawsThePictureOverTheWholePane) {
  qv::FilePreview preview;
  // A pane far larger than the 4x4 picture leaves its centre unpainted unless stretch is on.
  preview.resize(200, 220);
  preview.showFile(path("red.png"));
  const auto colourFarFromTheCorner = [&] {
    // grab renders the pane as it is now, so each check reads the drawing after the latest stretch
    // change.
    const QImage shot = preview.pane()->grab().toImage();
    return QColor(shot.pixel(shot.width() / 2, shot.height() / 2));
  };
  EXPECT_NE(colourFarFromTheCorner(), QColor(Qt::red));
  preview.stretchBox()->setChecked(true);
  EXPECT_EQ(colourFarFromTheCorner(), QColor(Qt::red));
  preview.stretchBox()->setChecked(false);
  EXPECT_NE(colourFarFromTheCorner(), QColor(Qt::red));
}

TEST_F(PreviewFiles, QtFileDialogCarriesThePreviewAndTheReadOnlyBox) {
  qv::FileDialogRequest request;
  request.title = QStringLiteral("Insert Picture");
  // Two filter pairs: the second, index 2, is picked in the dialog and has to come back as the
  // result's filterIndex.
  request.nameFilters = qv::convertDialogFilter(QStringLiteral("Pictures|*.png;*.jpeg|All Files|*.*"));
  request.initDir = m_dir.path();
  // ReadOnly asks for the read-only box, which is expected to appear already ticked.
  request.flags = qv::ofn::ReadOnly;
  request.preview = true;
  request.okText = QStringLiteral("&Insert");

  bool previewed = false;
  QString okText;
  bool readOnlyChecked = false;
  // The answerer is set up before chooseFile, whose modal dialog would otherwise wait for a user.
  const auto answerer = qvtest::answerModal<QFileDialog>([&](QFileDialog &dialog) {
    auto *preview = dialog.findChild<qv::FilePreview *>();
    ASSERT_NE(preview, nullptr);
    auto *readOnly = dialog.findChild<QCheckBox *>(QStringLiteral("readOnlyBox"));
    ASSERT_NE(readOnly, nullptr);
    readOnlyChecked = readOnly->isChecked();
    okText = dialog.labelText(QFileDialog::Accept);
    dialog.selectNameFilter(request.nameFilters[1]);
    // The user clicks the file once the folder, listed in the background, shows it.
    auto *list = dialog.findChild<QListView *>(QStringLiteral("listView"));
    ASSERT_NE(list, nullptr);
    QModelIndex item;
    // qWaitFor keeps processing events until the file shows in the list or its time runs out; the
    // click needs the item's rectangle, so it cannot come earlier.
    ASSERT_TRUE(QTest::qWaitFor([&] {
      const QModelIndexList found = list->model()->match(list->model()->index(0, 0, list->rootIndex()),
                                                         Qt::DisplayRole, QStringLiteral("red.png"));
      item = found.value(0);
      return item.isValid();
    }));
    list->scrollTo(item);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(item).center());
    // The preview may change only after the click is handled, so the test waits until it shows a
    // picture.
    previewed = QTest::qWaitFor([&] { return preview->content() == qv::FilePreview::Content::Picture; });
    // Invoking the accept slot closes the dialog with the clicked file as its choice.
    QMetaObject::invokeMethod(&dialog, "accept");
  });
  const qv::FileDialogResult result = qv::QtDialogChooser().chooseFile(request);
  EXPECT_TRUE(previewed);
  EXPECT_TRUE(readOnlyChecked);
  EXPECT_EQ(okText, QStringLiteral("&Insert"));
  ASSERT_TRUE(result.chosen);
  EXPECT_EQ(result.fileNames, QStringList(path("red.png")));
  EXPECT_TRUE(result.readOnly);
  EXPECT_EQ(result.filterIndex, 2);
}

}  // namespace
