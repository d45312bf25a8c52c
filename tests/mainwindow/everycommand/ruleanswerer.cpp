/*
 * Answers windows from a 50 ms timer. A pop-up menu is closed once it has been seen on three ticks
 * in a row. A modal window is keyed by class, caption and message, and is answered with a rising
 * answer each time it is seen again within one step. Every answer is queued into the window's own
 * event loop. FolderChooser registers itself as the dialog chooser when it is built and puts the
 * previous chooser back when it is destroyed, so choosers must be destroyed in the reverse order
 * of their making.
 */
#include "mainwindow/everycommand/ruleanswerer.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDateTime>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>

namespace qvtest {

namespace {

// A dialog gets this long to react to one answer before the next.
constexpr qint64 kBetweenAnswersMs = 250;
// After this many answers by its own buttons a dialog gets Escape, then a close, then its end.
constexpr int kButtonAnswers = 3;

// Removes every '&', so "&OK" logs as "OK"; a literal "&&" loses both characters.
QString plain(QString text) { return text.remove(QLatin1Char('&')); }

// For a message box this gives its default button, else its Escape button, and may be nullptr.
// Other windows give their first visible, enabled default push button, else the first visible,
// enabled AcceptRole button of any button box. A nullptr sends the window straight to Escape.
QAbstractButton *acceptButton(QWidget &modal) {
  if (auto *box = qobject_cast<QMessageBox *>(&modal))
    return box->defaultButton() ? box->defaultButton() : box->escapeButton();
  for (QPushButton *button : modal.findChildren<QPushButton *>())
    if (button->isDefault() && button->isVisible() && button->isEnabled()) return button;
  for (QDialogButtonBox *row : modal.findChildren<QDialogButtonBox *>())
    for (QAbstractButton *button : row->buttons())
      if (row->buttonRole(button) == QDialogButtonBox::AcceptRole && button->isVisible() &&
          button->isEnabled())
        return button;
  return nullptr;
}

}  // namespace

RuleAnswerer::RuleAnswerer() {
  // With answers at least 250 ms apart, one dialog is answered on about every fifth tick at most.
  m_timer.setInterval(50);
  connect(&m_timer, &QTimer::timeout, this, [this] { tick(); });
  m_timer.start();
}

void RuleAnswerer::tick() {
  QWidget *popup = QApplication::activePopupWidget();
  // While menus are held, a pop-up also stops the modal handling below, so nothing is answered
  // behind an open menu.
  if (popup && !m_holdingMenus) {
    // Two ticks: a menu a command opens on purpose is on show for a moment first.
    if (++m_popupTicks > 2) {
      note(popup, QStringLiteral("closed"));
      QMetaObject::invokeMethod(popup, &QWidget::close, Qt::QueuedConnection);
      m_popupTicks = 0;
    }
    return;
  }
  m_popupTicks = 0;
  // A pop-up on show still blocks answers until it is closed.
  if (popup) return;

  QWidget *modal = QApplication::activeModalWidget();
  if (!modal || !modal->isVisible()) return;
  // For example, "QMessageBox|Save|Save changes?" is one key, so a box that comes back with a
  // different message counts as new.
  QString key =
      QString::fromLatin1(modal->metaObject()->className()) + QLatin1Char('|') + modal->windowTitle();
  if (auto *box = qobject_cast<QMessageBox *>(modal)) key += QLatin1Char('|') + box->text();
  Seen &seen = m_seen[key];
  const qint64 now = QDateTime::currentMSecsSinceEpoch();
  // The first sighting is answered at once. Later sightings wait 250 ms after the last answer, so
  // a queued answer that has not yet taken effect is not counted twice.
  if (seen.times > 0 && now - seen.lastMs < kBetweenAnswersMs) return;
  seen.lastMs = now;
  answer(modal, seen.times++);
}

// Each answer runs from the dialog's own event loop, not inside this timer's tick: a timer
// does not fire again while its tick runs, and an answer may open the next dialog.
void RuleAnswerer::answer(QWidget *modal, int times) {
  // Trace: a dialog with an accept button gets its button for times 0, 1 and 2, Escape at 3, close
  // at 4, and is rejected or hidden from 5 on.
  if (times < kButtonAnswers) {
    if (QAbstractButton *button = acceptButton(*modal)) {
      note(modal, plain(button->text()));
      QMetaObject::invokeMethod(button, &QAbstractButton::click, Qt::QueuedConnection);
      return;
    }
    // A dialog without an accept button gets Escape for each of times 0 to 3, since the caller's
    // count still rises by one per answer.
    times = kButtonAnswers;
  }
  if (times == kButtonAnswers) {
    note(modal, QStringLiteral("Escape"));
    QMetaObject::invokeMethod(
        modal, [modal] { QTest::keyClick(modal, Qt::Key_Escape); }, Qt::QueuedConnection);
  } else if (times == kButtonAnswers + 1) {
    note(modal, QStringLiteral("close"));
    QMetaObject::invokeMethod(modal, &QWidget::close, Qt::QueuedConnection);
  } else if (auto *dialog = qobject_cast<QDialog *>(modal)) {
    note(modal, QStringLiteral("rejected"));
    QMetaObject::invokeMethod(
        dialog, [dialog] { dialog->done(QDialog::Rejected); }, Qt::QueuedConnection);
  } else {
    // A modal window that is no QDialog can only be hidden.
    note(modal, QStringLiteral("hidden"));
    QMetaObject::invokeMethod(modal, &QWidget::hide, Qt::QueuedConnection);
  }
}

void RuleAnswerer::note(QWidget *modal, const QString &what) {
  QString text;
  // Only the first 60 characters of a box's message go into the log.
  if (auto *box = qobject_cast<QMessageBox *>(modal)) text = QStringLiteral(": ") + box->text().left(60);
  m_log << QStringLiteral("%1 '%2'%3 -> %4")
               .arg(QString::fromLatin1(modal->metaObject()->className()), modal->windowTitle(), text, what);
  // As it happens, for a step that hangs after it.
  static const bool verbose = qEnvironmentVariableIsSet("QV_EVERYCOMMAND_VERBOSE");
  // The environment is read once per process, on the first note.
  if (verbose) qInfo().noquote() << "  answered:" << m_log.constLast();
}

// Registration happens in the initializer, so the chooser answers as soon as it is built.
FolderChooser::FolderChooser(QString folder, QString fallbackOpen)
    : m_folder(std::move(folder)),
      m_fallbackOpen(std::move(fallbackOpen)),
      m_previous(qv::setDialogChooser(this)) {}

FolderChooser::~FolderChooser() { qv::setDialogChooser(m_previous); }

qv::FileDialogResult FolderChooser::chooseFile(const qv::FileDialogRequest &request) {
  qv::FileDialogResult result;
  // A file dialog is never cancelled here.
  result.chosen = true;
  result.filterIndex = request.filterIndex;
  if (request.kind == qv::FileDialogKind::Save) {
    // Trace: a fileName of "/x/page" gives "page", then "page.htm" when defaultExt is empty, then
    // "save1-page.htm" in the folder. The counter makes each save a new file.
    QString name = QFileInfo(request.fileName).fileName();
    if (name.isEmpty()) name = QStringLiteral("saved");
    if (QFileInfo(name).suffix().isEmpty())
      name += QLatin1Char('.') + (request.defaultExt.isEmpty() ? QStringLiteral("htm") : request.defaultExt);
    result.fileNames << QDir(m_folder).filePath(QStringLiteral("save%1-%2").arg(++m_saves).arg(name));
  } else {
    // Patterns from filters like "Pictures (*.gif *.jpg)".
    QStringList patterns;
    // The capture is the text inside each pair of brackets, so "Pictures (*.gif *.jpg)" yields
    // "*.gif" and "*.jpg".
    static const QRegularExpression inBrackets(QStringLiteral("\\(([^)]*)\\)"));
    for (const QString &filter : request.nameFilters)
      for (auto match = inBrackets.globalMatch(filter); match.hasNext();)
        patterns << match.next().captured(1).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    // Catch-all patterns are dropped. A dialog offering only all files then gets the fallback file
    // rather than an arbitrary one.
    patterns.removeAll(QStringLiteral("*.*"));
    patterns.removeAll(QStringLiteral("*"));
    QStringList matching;
    if (!patterns.isEmpty())
      for (QDirIterator it(m_folder, patterns, QDir::Files, QDirIterator::Subdirectories); it.hasNext();)
        matching << it.next();
    // Sorting by full path makes the same file come first on every run.
    matching.sort();
    result.fileNames << (matching.isEmpty() ? m_fallbackOpen : matching.first());
  }
  m_log << QStringLiteral("file dialog '%1' -> %2")
               .arg(request.title, QFileInfo(result.fileNames.first()).fileName());
  return result;
}

std::optional<QColor> FolderChooser::chooseColor(const qv::ColorDialogRequest &request) {
  m_log << QStringLiteral("colour dialog -> offered");
  // An invalid initial colour is answered with dark blue.
  return request.initial.isValid() ? request.initial : QColor(Qt::darkBlue);
}

std::optional<QFont> FolderChooser::chooseFont(const qv::FontDialogRequest &request) {
  m_log << QStringLiteral("font dialog -> offered");
  return request.initial;
}

QString FolderChooser::chooseFolder(const qv::FolderDialogRequest &request) {
  m_log << QStringLiteral("folder dialog '%1' -> the run's folder").arg(request.title);
  // Each folder dialog gets the chooser's folder, whatever its title.
  return m_folder;
}

}  // namespace qvtest
