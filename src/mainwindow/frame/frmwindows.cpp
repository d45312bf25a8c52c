/*
 * A modal dialog that lists the frame's document windows by title and acts on them. The
 * constructor fills the list once, in the order the windows were opened, so it does not follow
 * windows that open or close while it is shown. Activate works on the current row. Save, Close and
 * Minimize work on every selected row through runOnSelected. Rows are turned back into windows by
 * their title through findDocument. Each action hides the dialog, runs its work inside a Procedure
 * named for the action, and then accepts.
 */
#include "mainwindow/frame/frmwindows.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include "controls/dialoghelp.h"
#include "core/errorreport.h"
#include "core/helptopics.h"
#include "document/framedocument.h"
#include "mainwindow/frame/frmmain.h"

namespace qv {

namespace {
const QString kModule = QStringLiteral("frmWindows");
}

frmWindows::frmWindows(frmMain &frame) : QDialog(&frame), m_frame(frame) {
  setObjectName(QStringLiteral("frmWindows"));
  setWindowTitle(QStringLiteral("Windows"));
  setModal(true);
  auto *row = new QHBoxLayout(this);
  auto *left = new QVBoxLayout;
  auto *label = new QLabel(QStringLiteral("&Select Window(s):"), this);
  m_list = new QListWidget(this);
  m_list->setObjectName(QStringLiteral("lstWindows"));
  m_list->setSelectionMode(QAbstractItemView::ExtendedSelection);
  label->setBuddy(m_list);
  left->addWidget(label);
  left->addWidget(m_list);
  row->addLayout(left, 1);

  auto *buttons = new QVBoxLayout;
  // Buttons stack top to bottom in the order they are added. Their object names are what button()
  // and updateButtons look them up by.
  auto add = [&](const char *name, const char *caption) {
    auto *b = new QPushButton(QLatin1String(caption), this);
    b->setObjectName(QLatin1String(name));
    buttons->addWidget(b);
    return b;
  };
  QPushButton *activate = add("cmdActivate", "&Activate");
  activate->setDefault(true);
  QPushButton *ok = add("cmdOK", "&OK");
  QPushButton *save = add("cmdSave", "&Save");
  QPushButton *close = add("cmdClose", "Close &Window(s)");
  QPushButton *minimize = add("cmdMinimize", "&Minimize");
  QPushButton *help = add("cmdHelp", "&Help");
  // Keeps Help from taking Enter when it has focus, so Enter stays with Activate.
  help->setAutoDefault(false);
  connect(help, &QPushButton::clicked, this, [] { ShowHelpTopic(topicWindows); });
  UseDialogHelp(this, topicWindows);
  buttons->addStretch(1);
  row->addLayout(buttons);

  for (QMdiSubWindow *w : m_frame.documentWindows()) m_list->addItem(w->windowTitle());
  // With no current row, updateButtons disables the four action buttons until the user picks a
  // window.
  m_list->setCurrentRow(-1);
  m_list->clearSelection();
  updateButtons();
  connect(m_list, &QListWidget::currentItemChanged, this, &frmWindows::updateButtons);
  connect(m_list, &QListWidget::itemClicked, this, &frmWindows::updateButtons);
  connect(m_list, &QListWidget::itemDoubleClicked, this, &frmWindows::cmdActivate);
  connect(activate, &QPushButton::clicked, this, &frmWindows::cmdActivate);
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  connect(save, &QPushButton::clicked, this, [this] {
    runOnSelected(QStringLiteral("save"), [](QMdiSubWindow *w) {
      if (FrameDocument *doc = frmMain::frameDocument(w)) doc->save();
    });
  });
  connect(close, &QPushButton::clicked, this,
          [this] { runOnSelected(QStringLiteral("close"), [](QMdiSubWindow *w) { w->close(); }); });
  connect(minimize, &QPushButton::clicked, this, [this] {
    runOnSelected(QStringLiteral("showMinimized"), [](QMdiSubWindow *w) { w->showMinimized(); });
  });
  // The size is fixed at the layout's preferred size when the dialog is built.
  setFixedSize(sizeHint());
}

QPushButton *frmWindows::button(const QString &objectName) const {
  return findChild<QPushButton *>(objectName);
}

// Only the current item counts here, not the selection. OK and Help stay enabled throughout.
void frmWindows::updateButtons() {
  const bool current = m_list->currentItem() != nullptr;
  for (const char *name : {"cmdActivate", "cmdSave", "cmdClose", "cmdMinimize"})
    button(QLatin1String(name))->setEnabled(current);
}

// Rows come back in list order. A title that findDocument no longer matches is skipped.
QList<QMdiSubWindow *> frmWindows::selectedWindows() const {
  QList<QMdiSubWindow *> windows;
  for (int row = 0; row < m_list->count(); ++row) {
    const QListWidgetItem *item = m_list->item(row);
    if (!item->isSelected()) continue;
    if (QMdiSubWindow *w = m_frame.findDocument(item->text())) windows << w;
  }
  return windows;
}

// Acts only on the current item, even when several rows are selected. accept() runs outside the
// step.
void frmWindows::cmdActivate() {
  Procedure proc(kModule, QStringLiteral("cmdActivate"));
  proc.step([&] {
    hide();
    const QListWidgetItem *item = m_list->currentItem();
    if (QMdiSubWindow *w = item ? m_frame.findDocument(item->text()) : nullptr)
      m_frame.activateDocument(w, false);
  });
  accept();
}

// Each window gets its own step. A window that was destroyed by an earlier step is passed over.
void frmWindows::runOnSelected(const QString &procedure, void (*fn)(QMdiSubWindow *)) {
  Procedure proc(kModule, procedure);
  proc.step([&] { hide(); });
  // Closing one window must not leave a dangling pointer to the next.
  const QList<QMdiSubWindow *> windows = selectedWindows();
  QList<QPointer<QMdiSubWindow>> guarded(windows.begin(), windows.end());
  for (const QPointer<QMdiSubWindow> &w : guarded)
    proc.step([&] {
      if (w) fn(w);
    });
  accept();
}

}  // namespace qv
