/*
 * Carries two network commands, File > "URL..." and Extras > "Look for Updates", each registered
 * with its procedure name. In both, a dialog or the configured address gives the address, and
 * fetch() downloads it into a PageDownload while the cancel window is shown. The outcome then
 * decides between a message, a quiet stop and going on. Going on turns the bytes into a new
 * document or into update information. A KeyboardBack made before the download hands focus back to
 * the front document on every way out after it.
 */
#include "mainwindow/lifecycle/internetcommands.h"

#include <QUrl>

#include "core/errorreport.h"
#include "core/prompt.h"
#include "core/version.h"
#include "document/frmdocument.h"
#include "internet/frmcancelurl.h"
#include "internet/frmenterurl.h"
#include "internet/frmupdate.h"
#include "internet/pagedownload.h"
#include "internet/pagetext.h"
#include "internet/updateinfo.h"
#include "mainwindow/commands/commandregistry.h"
#include "mainwindow/frame/frmmain.h"
#include "mainwindow/lifecycle/doclifecycle.h"

namespace qv {

namespace {

const QString kModule = QStringLiteral("frmMain");
const QString kCrLf = QStringLiteral("\r\n");
const QString kCannotOpen = QStringLiteral("Can't open this Site.");

// Fetches address with the cancel window shown meanwhile. There is no connection manager with an
// offline mode or dial-up to ask first on this system: a missing connection shows as a failed
// download.
void fetch(frmMain &frame, PageDownload &download, const QUrl &address, const QString &busyText) {
  // The first status text names only scheme and host, path and query removed; busyText replaces it
  // before the cancel window runs, and the panel is emptied once the run is over.
  frame.setStatusText(StatusPanel::Browser,
                      QStringLiteral("Connecting to ") +
                          address.toDisplayString(QUrl::RemovePath | QUrl::RemoveQuery) +
                          QStringLiteral("..."));
  frame.setStatusText(StatusPanel::Browser, busyText);
  frmCancelURL::run(&frame, download, address);
  frame.setStatusText(StatusPanel::Browser, QString());
}

// The command's windows have come and gone, the last of them perhaps before the window manager
// showed it: whichever way the command ends, the keyboard goes back to the page in front.
struct KeyboardBack {
  frmMain &frame;
  // Runs when the object goes out of scope, so each return after its construction gives the
  // keyboard back.
  ~KeyboardBack() {
    frame.activateWindow();
    frame.focusActiveDocument();
  }
};

void sayFailed(const PageDownload &download, const QString &why) {
  // The message reads: the fixed "Can't open this Site." line, a blank line, the full address,
  // then the reason on its own line.
  Prompt(kCannotOpen + kCrLf + kCrLf + download.address().toDisplayString() + kCrLf + why,
         PromptIcon::Critical);
}

}  // namespace

InternetCommands::InternetCommands(DocLifecycle &lifecycle) : QObject(&lifecycle), m_life(lifecycle) {
  CommandRegistry &commands = *lifecycle.frame().commands();
  commands.add(QStringLiteral("file.open.url"), QStringLiteral("URL..."), [this] { openUrl(); })
      .procedure(QStringLiteral("mnuFileOpenURL_Click"));
  commands
      .add(QStringLiteral("extras.update"), QStringLiteral("Look for Updates"), [this] { lookForUpdates(); })
      .procedure(QStringLiteral("mnuExtrasUpdate_Click"));
}

QString InternetCommands::updateAddress() {
  const QString built = QString::fromUtf8(kUpdateAddress);
  return built.isEmpty() ? qEnvironmentVariable("QUORVEL_UPDATE_ADDRESS") : built;
}

void InternetCommands::openUrl() {
  frmMain &frame = m_life.frame();
  Procedure proc(kModule, QStringLiteral("mnuFileOpenURL_Click"));
  QString address;
  QString saveAs;
  bool save = false;
  bool chosen = false;
  proc.step([&] {
    // The dialog gets a callback that asks the frame whether a path belongs to the project.
    frmEnterURL dialog(&frame, &frame.insertion(),
                       [&frame](const QString &path) { return frame.IsInProject(path); });
    dialog.exec();
    if (dialog.Cancel()) return;
    chosen = true;
    address = dialog.address();
    save = dialog.saveToFile();
    saveAs = dialog.saveAs();
  });
  // A cancelled address dialog ends the command here, before KeyboardBack exists, so nothing is
  // fetched and the focus is not moved.
  if (!chosen) return;
  const KeyboardBack keyboardBack{frame};
  PageDownload download;
  // QUrl::fromUserInput turns what was typed into an address, so a bare host name gets a scheme
  // added.
  proc.step([&] {
    fetch(frame, download, QUrl::fromUserInput(address),
          QStringLiteral("Downloading Site from ") + address + QStringLiteral("..."));
  });
  const QByteArray &bytes = download.bytes();
  // A failure is reported. A cancel with no bytes stops quietly, and a cancel with some bytes goes
  // on as a partial page. Any other outcome goes on unless it brought nothing, which is reported
  // as an empty page.
  switch (download.outcome()) {
    case PageDownload::Outcome::Failed:
      sayFailed(download, download.failure());
      return;
    case PageDownload::Outcome::Cancelled:
      // Stopped before anything came: the user has nothing to look at and knows why.
      if (bytes.isEmpty()) return;
      break;
    default:
      if (bytes.isEmpty()) {
        sayFailed(download, QStringLiteral("The page is empty."));
        return;
      }
  }
  proc.step([&] {
    const PageText page = DecodePageText(bytes, download.contentType());
    // The counter is read before and after LoadNewDoc: if it did not move, no new document was
    // made, and the page is not written into whatever document happens to be active.
    const int before = m_life.newDocumentCounter();
    frame.LoadNewDoc(QString(), false, true, QStringLiteral("htm"));
    frmDocument *doc = m_life.activeDocument();
    if (!doc || m_life.newDocumentCounter() == before) return;
    doc->takeReceivedPage(page.text, bytes, page.encoding);
    // E.g. a download cancelled after 4096 bytes leaves "... was cancelled after 4096 bytes." in
    // the browser panel while the partial text sits in the document.
    if (download.outcome() == PageDownload::Outcome::Cancelled)
      frame.setStatusText(StatusPanel::Browser, QStringLiteral("Partial page: the download from ") + address +
                                                    QStringLiteral(" was cancelled after ") +
                                                    QString::number(bytes.size()) +
                                                    QStringLiteral(" bytes."));
    // Saving under the name from the dialog happens only when the user asked for it, and only
    // after the page is in the document.
    if (save) m_life.saveUnderName(doc, saveAs);
  });
}

void InternetCommands::lookForUpdates() {
  frmMain &frame = m_life.frame();
  const QString address = updateAddress();
  // Without an address nothing is fetched, and neither the procedure nor KeyboardBack is set up.
  if (address.isEmpty()) {
    Prompt(QStringLiteral(
               "No update address is configured in this build of Quorvel, so it cannot look for updates."),
           PromptIcon::Information);
    return;
  }
  Procedure proc(kModule, QStringLiteral("mnuExtrasUpdate_Click"));
  const KeyboardBack keyboardBack{frame};
  PageDownload download;
  proc.step([&] { fetch(frame, download, QUrl(address), QStringLiteral("Looking for Updates...")); });
  switch (download.outcome()) {
    case PageDownload::Outcome::Cancelled:
      // A cut-off reply is no answer: the user stopped the check, and that is all.
      return;
    case PageDownload::Outcome::Failed:
      sayFailed(download, download.failure());
      return;
    // Every outcome other than a cancel or a failure goes on to parsing the reply.
    default:
      break;
  }
  proc.step([&] {
    // An empty result means the reply could not be read as update information, which is reported
    // like a failed site.
    const std::optional<UpdateInfo> info = ParseUpdateInfo(download.bytes());
    if (!info) {
      sayFailed(download, QStringLiteral("The reply holds no update information."));
      return;
    }
    // The offered version is compared with this build's kVersion; only Newer goes on to the update
    // window.
    switch (CompareUpdate(info->version, QString::fromUtf8(kVersion))) {
      case UpdateVerdict::Unreadable:
        Prompt(QStringLiteral("The update information could not be read: its version \"") + info->version +
                   QStringLiteral("\" is not a version number."),
               PromptIcon::Critical);
        return;
      case UpdateVerdict::NotNewer:
        Prompt(QStringLiteral("No Updates found, you are using the newest version."),
               PromptIcon::Information);
        return;
      case UpdateVerdict::Newer:
        break;
    }
    frmUpdate window(&frame);
    window.CurrentVersion = info->version;
    window.DownloadAddDe = info->downloadDe;
    window.DownloadAddEn = info->downloadEn;
    // Each news item is followed by CRLF, so items "a" and "b" give "a\r\nb\r\n".
    for (const QString &item : info->news) window.strNews += item + kCrLf;
    window.exec();
  });
}

}  // namespace qv
