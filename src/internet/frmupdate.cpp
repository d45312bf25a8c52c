/*
 * Builds the "Update found" dialog: an information icon beside a message, the two download fields
 * as link labels, Close and News buttons, and a news frame that stays hidden until asked for. The
 * public fields are read only by fillIn, which runs on the first show or on an earlier press of
 * News and sets m_filled, so filling, sizing and centring happen once. Heights are given in twips
 * and never fall below the layout's size hint. A clicked link is checked again through
 * DownloadAddress before the desktop opens it.
 */
#include "internet/frmupdate.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include "controls/twips.h"
#include "core/desktop.h"
#include "internet/updateinfo.h"

namespace qv {

namespace {

// Dialog heights in twips: the small one without the news frame, the large one with it; fitHeight
// turns them into pixels.
constexpr long kSmallHeight = 3840;
constexpr long kLargeHeight = 7095;
// The message and the stored news use CR LF between lines.
const QString kCrLf = QStringLiteral("\r\n");

QLabel *linkBox(const QString &objectName, const QString &toolTip, QWidget *parent) {
  auto *box = new QLabel(parent);
  box->setObjectName(objectName);
  box->setToolTip(toolTip);
  box->setTextFormat(Qt::RichText);
  box->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
  // The label opens nothing itself, so every click goes through openLink and its address check.
  box->setOpenExternalLinks(false);
  box->setCursor(Qt::PointingHandCursor);
  return box;
}

// A field the desktop may open shows as a link; anything else as plain text that opens nothing.
QString linkText(const QString &field) {
  // Escaped first, so a field holding markup shows as text; the same escaped text fills both the
  // href and the shown link.
  const QString shown = field.toHtmlEscaped();
  if (DownloadAddress(field).isEmpty()) return shown;
  return QStringLiteral("<a href=\"%1\">%1</a>").arg(shown);
}

}  // namespace

frmUpdate::frmUpdate(QWidget *owner) : QDialog(owner) {
  setObjectName(QStringLiteral("frmUpdate"));
  setWindowTitle(QStringLiteral("Update found"));
  setWindowFlags((windowFlags() | Qt::MSWindowsFixedSizeDialogHint) & ~Qt::WindowContextHelpButtonHint &
                 ~Qt::WindowMinMaxButtonsHint);

  auto *icon = new QLabel(this);
  icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(32, 32));
  m_lblMessage = new QLabel(this);
  m_lblMessage->setObjectName(QStringLiteral("lblMessage"));
  auto *top = new QHBoxLayout;
  top->addWidget(icon, 0, Qt::AlignTop);
  top->addWidget(m_lblMessage, 1);

  m_lblEN = linkBox(QStringLiteral("lblEN"), QStringLiteral("Click to download the english version"), this);
  m_lblDE = linkBox(QStringLiteral("lblDE"), QStringLiteral("Click to download the german version"), this);
  connect(m_lblEN, &QLabel::linkActivated, this, &frmUpdate::openLink);
  connect(m_lblDE, &QLabel::linkActivated, this, &frmUpdate::openLink);

  auto *close = new QPushButton(QStringLiteral("Close"), this);
  close->setObjectName(QStringLiteral("cmdOK"));
  close->setDefault(true);
  m_cmdNews = new QPushButton(QStringLiteral("&News >>"), this);
  m_cmdNews->setObjectName(QStringLiteral("cmdNews"));
  // Enter must trigger Close only; without this, News would become the default whenever it has
  // focus.
  m_cmdNews->setAutoDefault(false);
  auto *buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(close);
  buttons->addWidget(m_cmdNews);

  m_frame = new QGroupBox(this);
  m_frame->setObjectName(QStringLiteral("Frame1"));
  m_txtNews = new QPlainTextEdit(QStringLiteral("No News available.") + kCrLf, m_frame);
  m_txtNews->setObjectName(QStringLiteral("txtNews"));
  m_txtNews->setReadOnly(true);
  m_txtNews->setLineWrapMode(QPlainTextEdit::NoWrap);
  m_txtNews->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  auto *frameLayout = new QVBoxLayout(m_frame);
  frameLayout->addWidget(m_txtNews);
  // Hidden, the frame takes no room in the layout until showNews shows it.
  m_frame->hide();

  auto *layout = new QVBoxLayout(this);
  layout->addLayout(top);
  layout->addWidget(new QLabel(QStringLiteral("English:"), this));
  layout->addWidget(m_lblEN);
  layout->addWidget(new QLabel(QStringLiteral("German:"), this));
  layout->addWidget(m_lblDE);
  layout->addLayout(buttons);
  // Stretch 1, so the frame takes whatever height the dialog gains.
  layout->addWidget(m_frame, 1);

  connect(close, &QPushButton::clicked, this, &QDialog::accept);
  connect(m_cmdNews, &QPushButton::clicked, this, &frmUpdate::showNews);
}

void frmUpdate::fillIn() {
  m_lblMessage->setText(QStringLiteral("A newer version is for download available as currently in use.") +
                        kCrLf +
                        QStringLiteral("Click on one of the Links bellow to download the current version.") +
                        kCrLf + QStringLiteral("Current Version is ") + CurrentVersion);
  m_lblDE->setText(linkText(DownloadAddDe));
  m_lblEN->setText(linkText(DownloadAddEn));
  m_frame->setTitle(QStringLiteral("News in Version ") + CurrentVersion + QStringLiteral(":"));
  // Without news the box keeps "No News available."; each CR LF pair becomes one line break.
  if (!strNews.isEmpty()) m_txtNews->setPlainText(QString(strNews).replace(kCrLf, QStringLiteral("\n")));
  m_filled = true;
}

void frmUpdate::showEvent(QShowEvent *event) {
  // Only on the first show; later shows keep the dialog's size and place.
  if (!m_filled) {
    fillIn();
    fitHeight(kSmallHeight);
    if (QWidget *owner = parentWidget()) {
      const QRect main = owner->window()->frameGeometry();
      move(main.center() - rect().center());
    }
  }
  QDialog::showEvent(event);
}

void frmUpdate::fitHeight(long twips) {
  // Activated first so the size hint counts the news frame just shown.
  layout()->activate();
  // The width never shrinks; the height is the twips value in pixels or the hint, whichever is
  // larger.
  setFixedSize(qMax(width(), sizeHint().width()), qMax(TwipsToPixels(twips), sizeHint().height()));
}

void frmUpdate::showNews() {
  // A press of News before the first show still finds the texts filled in.
  if (!m_filled) fillIn();
  m_frame->show();
  fitHeight(kLargeHeight);
  if (QWidget *owner = parentWidget()) {
    const QRect main = owner->window()->frameGeometry();
    // Only the vertical position changes, so the taller dialog stays centred on the owner's window
    // without moving sideways.
    move(x(), main.top() + main.height() / 2 - height() / 2);
  }
  m_cmdNews->setEnabled(false);
}

void frmUpdate::openLink(const QString &field) {
  // Only a web address reaches the desktop, whatever the reply held.
  const QUrl address = DownloadAddress(field);
  if (!address.isEmpty()) desktop().openAddress(address);
}

}  // namespace qv
