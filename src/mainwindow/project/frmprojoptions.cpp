/*
 * Edits a WebProject's settings on three tabs: four folders and the index file, the server address
 * with the option to replace the root, and the line break. The constructor builds the tabs and
 * then loads every field from the project's PS getters. Nothing reaches the project until OK,
 * whose handler calls save before accept. save writes each field back through the matching setter
 * and marks the project unsaved. browseFolder and browseIndexFile change only the fields.
 */
#include "mainwindow/project/frmprojoptions.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "controls/xcdlg.h"
#include "core/helptopics.h"
#include "core/prompt.h"
#include "markupdialogs/dialogparts.h"
#include "project/webproject.h"

namespace qv {

namespace {
// Given to dialogButtons for the Help button.
constexpr int kHelpTopic = topicProjectOptions;
// Same order as m_folders: 0 root, 1 pictures, 2 style sheets, 3 JavaScript, which the
// constructor's loading and save both follow.
const char *const kFolderCaptions[] = {"Root Directory from your Homepage:", "Picturesdirectory:",
                                       "Style Sheets Directory:", "JavaScript Directory:"};
}  // namespace

frmProjOptions::frmProjOptions(QWidget *owner, WebProject &project) : QDialog(owner), m_project(project) {
  setObjectName(QStringLiteral("frmProjOptions"));
  setWindowTitle(QStringLiteral("Projectoptions"));
  m_pages = new QTabWidget(this);
  m_pages->setObjectName(QStringLiteral("TabStrip1"));

  auto *directories = new QWidget(m_pages);
  auto *grid = new QGridLayout(directories);
  int row = 0;
  // Indexes 0 to 3 browse for that folder and 4 browses for the index file; the lambda copies
  // index, so each button keeps its own.
  const auto browseButton = [&](int index) {
    QToolButton *button = chooserButton(QStringLiteral("cmdBrowseFolder%1").arg(index),
                                        QStringLiteral("Browse"), false, directories);
    connect(button, &QToolButton::clicked, this,
            [this, index] { index < 4 ? browseFolder(index) : browseIndexFile(); });
    return button;
  };
  // Each folder takes two grid rows, the caption across both columns and then the field beside
  // Browse, so row is 8 when the loop ends.
  for (int i = 0; i < 4; ++i) {
    m_folderLabels[i] = new QLabel(QString::fromLatin1(kFolderCaptions[i]), directories);
    m_folders[i] = new QLineEdit(directories);
    m_folders[i]->setObjectName(QStringLiteral("txtRootDir%1").arg(i));
    m_folderLabels[i]->setBuddy(m_folders[i]);
    grid->addWidget(m_folderLabels[i], row++, 0, 1, 2);
    grid->addWidget(m_folders[i], row, 0);
    grid->addWidget(browseButton(i), row++, 1);
  }
  auto *indexLabel = new QLabel(QStringLiteral("Indexfile:"), directories);
  m_index = new QComboBox(directories);
  m_index->setObjectName(QStringLiteral("cboIndexfile"));
  m_index->setEditable(true);
  // A typed name is not added to the list; save reads it from currentText.
  m_index->setInsertPolicy(QComboBox::NoInsert);
  indexLabel->setBuddy(m_index);
  grid->addWidget(indexLabel, row++, 0, 1, 2);
  grid->addWidget(m_index, row, 0);
  grid->addWidget(browseButton(4), row++, 1);
  // Filled below, once the project's files are read.
  auto *count = new QLabel(directories);
  count->setObjectName(QStringLiteral("Label1"));
  grid->addWidget(count, row++, 0, 1, 2);
  // Row 11, below the count, takes the spare height.
  grid->setRowStretch(row, 1);
  grid->setColumnStretch(0, 1);
  m_pages->addTab(directories, QStringLiteral("Directories"));

  auto *server = new QWidget(m_pages);
  auto *serverLayout = new QVBoxLayout(server);
  m_replaceRoot = new QCheckBox(QStringLiteral("Replace the Root Directory with the HTTP Address"), server);
  m_replaceRoot->setObjectName(QStringLiteral("chkReplaceRoot"));
  auto *addressLabel = new QLabel(QStringLiteral("Address (with \"http://\"):"), server);
  m_address = new QLineEdit(server);
  m_address->setObjectName(QStringLiteral("txtDomain"));
  addressLabel->setBuddy(m_address);
  auto *note = new QLabel(QStringLiteral("This works only with alredy saved files."), server);
  QFont bold = note->font();
  bold.setBold(true);
  note->setFont(bold);
  note->setStyleSheet(QStringLiteral("color: #800000;"));
  serverLayout->addWidget(m_replaceRoot);
  serverLayout->addWidget(addressLabel);
  serverLayout->addWidget(m_address);
  serverLayout->addWidget(note);
  serverLayout->addStretch();
  m_pages->addTab(server, QStringLiteral("HTTP Server"));

  auto *various = new QWidget(m_pages);
  auto *variousLayout = new QFormLayout(various);
  m_lineBreak = new QComboBox(various);
  m_lineBreak->setObjectName(QStringLiteral("cboLinebreak"));
  m_lineBreak->addItems({QStringLiteral("Windows (CR + LF)"), QStringLiteral("UNIX (LF)")});
  variousLayout->addRow(QStringLiteral("Linebreak:"), m_lineBreak);
  m_pages->addTab(various, QStringLiteral("Various"));

  auto *layout = new QVBoxLayout(this);
  layout->addWidget(m_pages, 1);
  // The handler saves before accept, so the project holds the new values by the time the dialog
  // closes.
  layout->addWidget(dialogButtons(this, Qt::Horizontal, kHelpTopic, [this] {
    save();
    accept();
  }));

  QStringList files = m_project.ProjectFiles();
  // Sorted case-insensitively; the count below is the number of project files.
  files.sort(Qt::CaseInsensitive);
  m_index->addItems(files);
  // Set after the list, so a stored name not among the files still shows.
  m_index->setEditText(m_project.PSIndexFile());
  count->setText(QString::number(files.size()) + QStringLiteral(" Files"));
  m_replaceRoot->setChecked(m_project.PSReplaceRoot());
  m_folders[0]->setText(m_project.PSRootDir());
  m_folders[1]->setText(m_project.PSImageDir());
  m_folders[2]->setText(m_project.PSCSSDir());
  m_folders[3]->setText(m_project.PSJSDir());
  m_address->setText(m_project.PSServerAdd());
  // Only a stored 1 selects UNIX; any other value shows as Windows, and save writes back the combo
  // index, 0 or 1.
  m_lineBreak->setCurrentIndex(m_project.PSLineDel() == 1 ? 1 : 0);
  // At least 460 pixels wide.
  resize(qMax(sizeHint().width(), 460), sizeHint().height());
  // The root folder is what a new project needs first.
  m_folders[0]->setFocus();
}

void frmProjOptions::browseFolder(int index) {
  // An empty folder field starts the browser at the root folder's text; the root's own field
  // starts from itself.
  const QString start = m_folders[index]->text().isEmpty() ? m_folders[0]->text() : m_folders[index]->text();
  const QString chosen = BrowseForFolderByPath(this, m_folderLabels[index]->text(), start);
  // An empty answer leaves the field as it was.
  if (!chosen.isEmpty()) m_folders[index]->setText(chosen);
}

void frmProjOptions::browseIndexFile() {
  const FileChoice choice =
      DLG_Open(this, QStringLiteral("HTML Files (*.htm;*.html)|*.htm;*.html|All Files (*.*)|*.*"),
               m_index->currentText(), QStringLiteral("htm"), ofn::FileMustExist | ofn::HideReadOnly,
               QStringLiteral("Browse"), 1, QString());
  if (!choice.chosen) return;
  // A file outside the project is taken only after a Yes.
  if (!m_project.IsInProject(choice.fileName) &&
      Prompt(QStringLiteral("This Files isn't a member from your current Project, use it anyway?"),
             PromptIcon::Question, PromptButtons::YesNo) != PromptAnswer::Yes)
    return;
  m_index->setEditText(choice.fileName);
}

void frmProjOptions::save() {
  m_project.setPSReplaceRoot(m_replaceRoot->isChecked());
  m_project.setPSRootDir(m_folders[0]->text());
  m_project.setPSImageDir(m_folders[1]->text());
  m_project.setPSCSSDir(m_folders[2]->text());
  m_project.setPSJSDir(m_folders[3]->text());
  // The index is the value: 0 for Windows, 1 for UNIX, as loaded.
  m_project.setPSLineDel(m_lineBreak->currentIndex());
  m_project.setPSIndexFile(m_index->currentText());
  m_project.setPSServerAdd(m_address->text());
  // The new values are in memory; the project is marked as still to be saved.
  m_project.setProjectSaved(false);
}

}  // namespace qv
