/*
 * Shows an unexpected failure in a fixed-size modal dialog, writes its protocol, and returns the
 * Further Course button the user pressed. installErrPtnr stores the owner and routes the program's
 * error handler to errPtnr, which creates the single dialog on first use and again after it has
 * been deleted. OnError fills the labels from the ErrorInfo, appends the protocol to the protocol
 * file and runs the dialog until a Further Course button calls finish; Escape and closing the
 * window do nothing. The protocol buttons print, save, mail or publish the text that protocol()
 * builds from m_info and the program information line.
 */
#include "controls/errptnr.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QFileInfo>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QUrl>
#include <QWindow>
#include <utility>

#include "core/desktop.h"
#include "core/errprotocol.h"
#include "core/prompt.h"
#include "core/version.h"

namespace qv {

namespace {

// This is empty unless a test installs a chooser, in which case printProtocol uses that chooser
// instead of Qt's print dialog.
PrinterChooser &printerSlot() {
  static PrinterChooser chooser;
  return chooser;
}

// The pointer is guarded, so an owner destroyed before the first report leaves the new dialog
// without a parent rather than with a dangling one.
QPointer<QWidget> &ownerSlot() {
  static QPointer<QWidget> owner;
  return owner;
}

// The pointer is cleared when the dialog is deleted, whether by destroyErrPtnr or together with
// its owner, so errPtnr then builds a new dialog.
QPointer<ErrPtnr> &instanceSlot() {
  static QPointer<ErrPtnr> instance;
  return instance;
}

// Returns true only when the user accepts the print dialog, and the printer then carries the
// settings the user chose.
bool askForPrinter(QPrinter &printer, QWidget *parent) {
  QPrintDialog dialog(&printer, parent);
  return dialog.exec() == QDialog::Accepted;
}

// An inch is 1440 twips, so at 96 dpi 1440 twips give 96 pixels, and the dialog's 7485 by 5925
// twips give 499 by 395 pixels.
int twipsToPixels(int twips, qreal dpi) { return qRound(twips * dpi / 1440.0); }

// A frame whose caption stands out in red and bold while its contents keep the dialog's
// own font and colours.
QGroupBox *captionedFrame(const QString &caption, QWidget *parent, QWidget **contents) {
  auto *frame = new QGroupBox(caption, parent);
  // Set explicitly, or the contents would inherit the caption's weight and colour.
  QFont plainFont = parent->font();
  plainFont.setBold(false);
  QPalette plainPalette = parent->palette();
  // Writing the colour back marks the role as set in this palette, so the contents keep that
  // colour instead of taking the frame's red.
  plainPalette.setColor(QPalette::WindowText, plainPalette.color(QPalette::WindowText));
  QFont bold = plainFont;
  bold.setBold(true);
  frame->setFont(bold);
  QPalette red = plainPalette;
  red.setColor(QPalette::WindowText, Qt::red);
  frame->setPalette(red);
  auto *outer = new QVBoxLayout(frame);
  outer->setContentsMargins(4, 2, 4, 2);
  *contents = new QWidget(frame);
  (*contents)->setFont(plainFont);
  (*contents)->setPalette(plainPalette);
  outer->addWidget(*contents);
  return frame;
}

// Used by the mail and publish buttons: the user pastes the protocol into the mail or page.
void putOnClipboard(const QString &text) {
  QClipboard *clipboard = QGuiApplication::clipboard();
  clipboard->clear();
  clipboard->setText(text);
}

}  // namespace

// Returns the chooser it replaces so that a test can put it back; an empty function brings back
// the print dialog.
PrinterChooser setPrinterChooser(PrinterChooser chooser) {
  return std::exchange(printerSlot(), std::move(chooser));
}

ErrPtnr::ErrPtnr(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
  setObjectName(QStringLiteral("ErrPtnr"));
  setWindowTitle(QStringLiteral("An Error occurred..."));
  // Falls back to 96 dpi while the dialog has no screen yet.
  const qreal dpi = screen() ? screen()->logicalDotsPerInch() : 96.0;
  setFixedSize(twipsToPixels(7485, dpi), twipsToPixels(5925, dpi));

  auto *layout = new QVBoxLayout(this);
  layout->setContentsMargins(8, 6, 8, 6);
  layout->setSpacing(4);

  auto *top = new QHBoxLayout;
  auto *icon = new QLabel(this);
  icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxCritical).pixmap(32, 32));
  icon->setFixedSize(32, 32);
  auto *comment = new QLabel(this);
  comment->setObjectName(QStringLiteral("lblComment"));
  comment->setWordWrap(true);
  comment->setText(
      QStringLiteral("An Error occurred, you should contact Maren Veldt.") + QLatin1Char('\n') +
      QStringLiteral("Please send the Errorprotocol via EMail. Further Information and Updates you "
                     "can find in the Indernet (WWW)"));
  top->addWidget(icon, 0, Qt::AlignTop);
  top->addWidget(comment, 1);
  layout->addLayout(top);

  QWidget *contents = nullptr;
  QGroupBox *errorFrame = captionedFrame(QStringLiteral("Errordescription:"), this, &contents);
  errorFrame->setObjectName(QStringLiteral("framFehler"));
  auto *grid = new QGridLayout(contents);
  grid->setContentsMargins(0, 0, 0, 0);
  grid->setVerticalSpacing(1);
  // Creates one title label and one value label for each entry of errorTitles, and OnError later
  // fills the values in the same order from errorValues.
  const QStringList titles = errorTitles();
  for (int i = 0; i < titles.size(); ++i) {
    auto *title = new QLabel(titles.at(i), contents);
    title->setObjectName(QStringLiteral("lblErrTitel%1").arg(i));
    m_values[i] = new QLabel(contents);
    m_values[i]->setObjectName(QStringLiteral("lblError%1").arg(i));
    // The values are selectable so the user can copy single fields.
    m_values[i]->setTextInteractionFlags(Qt::TextSelectableByMouse);
    grid->addWidget(title, i, 0, Qt::AlignTop);
    grid->addWidget(m_values[i], i, 1);
  }
  // The description may be long: its value gets two lines.
  m_values[0]->setWordWrap(true);
  m_values[0]->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  m_values[0]->setFixedHeight(2 * m_values[0]->fontMetrics().lineSpacing());
  grid->setColumnStretch(1, 1);
  layout->addWidget(errorFrame);

  QGroupBox *progFrame = captionedFrame(QStringLiteral("Program-Info:"), this, &contents);
  progFrame->setObjectName(QStringLiteral("framProgInfo"));
  auto *progLayout = new QVBoxLayout(contents);
  progLayout->setContentsMargins(0, 0, 0, 0);
  m_progInfo = new QLabel(contents);
  m_progInfo->setObjectName(QStringLiteral("lblProgInfo"));
  m_progInfo->setAlignment(Qt::AlignCenter);
  progLayout->addWidget(m_progInfo);
  layout->addWidget(progFrame);

  // Each group is a captioned frame holding a row of buttons; a click passes the button's position
  // in texts to onClick, which maps it to an action.
  const auto addButtons = [&](const QString &caption, const QString &frameName, const QString &buttonName,
                              const QStringList &texts, const std::function<void(int)> &onClick) {
    QWidget *row = nullptr;
    QGroupBox *frame = captionedFrame(caption, this, &row);
    frame->setObjectName(frameName);
    auto *buttons = new QHBoxLayout(row);
    buttons->setContentsMargins(0, 0, 0, 0);
    for (int i = 0; i < texts.size(); ++i) {
      auto *button = new QPushButton(texts.at(i), row);
      button->setObjectName(buttonName + QString::number(i));
      // With auto-default off, Return does not press a button merely because it has focus.
      button->setAutoDefault(false);
      connect(button, &QPushButton::clicked, this, [onClick, i] { onClick(i); });
      buttons->addWidget(button);
    }
    layout->addWidget(frame);
  };
  addButtons(QStringLiteral("Errorprotocol..."), QStringLiteral("framProtocol"),
             QStringLiteral("cmdProtocol"),
             {QStringLiteral("&Print"), QStringLiteral("&Save"), QStringLiteral("&E-Mail..."),
              QStringLiteral("&WWW")},
             [this](int index) {
               // Lets pending events other than user input, such as repaints, run before a
               // possibly long action; clicks stay queued until later.
               QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
               switch (index) {
                 case 0:
                   printProtocol();
                   break;
                 case 1:
                   saveProtocol();
                   break;
                 case 2:
                   mailProtocol();
                   break;
                 // Index 3, and any index not listed above, publishes the protocol.
                 default:
                   publishProtocol();
                   break;
               }
             });
  // The cast below needs ErrAnswer's values to follow the button order, starting at 0 for Retry.
  addButtons(QStringLiteral("Further Course..."), QStringLiteral("framContinue"),
             QStringLiteral("cmdContinue"),
             {QStringLiteral("&Retry"), QStringLiteral("&Continue"), QStringLiteral("&Leave Procedure"),
              QStringLiteral("&Exit Program")},
             [this](int index) { finish(static_cast<ErrAnswer>(index)); });
}

ErrAnswer ErrPtnr::OnError(const ErrorInfo &info) {
  // Re-entry is checked first because exec runs a nested event loop, in which a timer's procedure
  // can fail again.
  if (m_showing) {
    // A failure while a report is on show (a timer's procedure, say) cannot get a dialog of
    // its own: it is kept in the protocol file and its procedure is left.
    appendErrorProtocol(errorProtocolText(progInfo(), info));
    return ErrAnswer::Leave;
  }
  // The failure is kept so that protocol() can rebuild the text later for printing, saving,
  // mailing or publishing.
  m_info = info;
  const QStringList values = errorValues(info);
  for (int i = 0; i < values.size(); ++i) m_values[i]->setText(values.at(i));
  // An information line that SetProgInfo never set shows the default text.
  if (m_progInfo->text().isEmpty()) m_progInfo->setText(defaultProgInfo());

  if (!parentWidget()) {
    // Without an owner the report would get a task bar entry of its own and could fall
    // behind the window that failed.
    QWidget *active = QApplication::activeWindow();
    if (active && active != this && active->windowHandle()) {
      // winId creates the native window, so windowHandle is not null when the transient parent is
      // set.
      winId();
      windowHandle()->setTransientParent(active->windowHandle());
    }
  }
  // Shows the arrow in place of any busy cursor the failing code set; the cursor is restored after
  // exec returns.
  QGuiApplication::setOverrideCursor(Qt::ArrowCursor);
  if (const QScreen *where = screen()) {
    const QRect area = where->geometry();
    // Centres the dialog on the screen's full geometry: on a screen 1920 pixels wide, a dialog 499
    // pixels wide gets x = (1920 - 499) / 2 = 710.
    move(area.x() + (area.width() - width()) / 2, area.y() + (area.height() - height()) / 2);
  }
  // The protocol is written before the dialog shows, so it is kept even when the user never saves
  // it.
  appendErrorProtocol(protocol());

  QApplication::beep();
  m_showing = true;
  // Resets the answer so a previous report's answer cannot be returned; only finish changes it
  // while exec runs.
  m_answer = ErrAnswer::Leave;
  exec();
  m_showing = false;
  QGuiApplication::restoreOverrideCursor();
  return m_answer;
}

ErrAnswer ErrPtnr::OnError(const QString &module, const QString &procedure) {
  // Builds the ErrorInfo from module and procedure through currentErrorInfo, then reports it like
  // any other failure.
  return OnError(currentErrorInfo(module, procedure));
}

void ErrPtnr::SetProgInfo(const QString &text) { m_progInfo->setText(text); }

QString ErrPtnr::progInfo() const {
  // Falls back to the default text when no information line has been set.
  return m_progInfo->text().isEmpty() ? defaultProgInfo() : m_progInfo->text();
}

QString ErrPtnr::protocol() const { return errorProtocolText(progInfo(), m_info); }

// Only a "Further Course..." button ends a report: the failing procedure needs an answer.
void ErrPtnr::reject() {}

// The close is ignored so that the window manager's close button cannot end the report without an
// answer.
void ErrPtnr::closeEvent(QCloseEvent *event) { event->ignore(); }

// Runs on a Further Course click: it stores the answer that OnError returns and ends exec, with
// pending non-input events handled both before and after.
void ErrPtnr::finish(ErrAnswer answer) {
  QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  m_answer = answer;
  done(QDialog::Accepted);
  QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void ErrPtnr::printProtocol() {
  QPrinter printer;
  const PrinterChooser &chooser = printerSlot();
  // The test's chooser or the print dialog can cancel, and then nothing is printed.
  if (!(chooser ? chooser(printer, this) : askForPrinter(printer, this))) return;
  QPainter painter;
  // A missing or refusing printer skips the printing: the reporter must not fail itself.
  if (!painter.begin(&printer)) return;
  QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  font.setPointSize(10);
  painter.setFont(font);
  const int lineHeight = painter.fontMetrics().lineSpacing();
  const int pageHeight = painter.viewport().height();
  // y is the baseline of the next line. A new page starts once y has passed the viewport's height,
  // checked before each line, so a line whose baseline lands exactly at the bottom still goes on
  // the current page.
  int y = painter.fontMetrics().ascent();
  for (const QString &line : errorProtocolPrintLines(protocol())) {
    if (y > pageHeight) {
      printer.newPage();
      y = painter.fontMetrics().ascent();
    }
    painter.drawText(0, y, line);
    y += lineHeight;
  }
  painter.end();
}

void ErrPtnr::saveProtocol() {
  // errorProtocolFile gives the path with the ".err" ending.
  const QString path = errorProtocolFile(QStringLiteral(".err"));
  // No is the default: a stray Return must not replace a protocol kept earlier.
  if (QFileInfo::exists(path) &&
      Prompt(QStringLiteral("Overwrite existing file '") + path + QStringLiteral("'?"), PromptIcon::Question,
             PromptButtons::YesNo, 1) != PromptAnswer::Yes)
    return;
  // Telling the user where the protocol is would be false when it could not be written.
  if (!saveErrorProtocol(path, protocol())) return;
  Prompt(QStringLiteral("You can find the Errorprotocol in the file '") + path + QStringLiteral("'!"),
         PromptIcon::Information);
}

void ErrPtnr::mailProtocol() {
  // The lines are joined with CR LF, which the message-box prompt turns into line breaks.
  Prompt(QStringList{QStringLiteral("You Deafult EMail Program will be called now. The Errordescription and "
                                    "the Errorprotocol"),
                     QStringLiteral("are now in the Clipboard."), QString(),
                     QStringLiteral("Please Paste it into your Email using"),
                     QStringLiteral("the Keys [Ctrl] and [V].")}
             .join(QStringLiteral("\r\n")),
         PromptIcon::Information);
  // The clipboard is filled after the prompt has been dismissed, just before the mail program
  // opens.
  putOnClipboard(protocol());
  // Opens a new mail to the trimmed support address with a fixed subject, and leaves the body for
  // the user to paste.
  desktop().openAddress(QUrl(QStringLiteral("mailto:") + QString::fromUtf8(kSupportEmail).trimmed() +
                             QStringLiteral("?subject=Quorvel Error!")));
}

void ErrPtnr::publishProtocol() {
  putOnClipboard(protocol());
  desktop().openAddress(QUrl(QString::fromUtf8(kSupportWeb)));
}

void installErrPtnr(QWidget *parent) {
  ownerSlot() = parent;
  // The handler looks the dialog up through errPtnr on each report, so a dialog deleted in between
  // is recreated.
  setErrorHandler([](const ErrorInfo &info) { return errPtnr().OnError(info); });
}

ErrPtnr &errPtnr() {
  QPointer<ErrPtnr> &instance = instanceSlot();
  if (!instance) instance = new ErrPtnr(ownerSlot());
  return *instance;
}

// Deleting through the guarded pointer clears it, and with no dialog the delete of null does
// nothing.
void destroyErrPtnr() { delete instanceSlot().data(); }

}  // namespace qv
