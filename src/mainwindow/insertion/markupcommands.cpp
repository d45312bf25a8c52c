/*
 * Carries out the markup commands that the menus and tool bars call. Some commands hand a fixed
 * fragment to the frame's insertion entry points, Einfuegen and EinfuegenOne. Others first get a
 * font, a colour, a file or a dialog's result and build the markup from it. The constructor
 * creates the menus and tool bars and gives them this object as the target of their commands. Many
 * commands return early when no document window is active, and give the editor the focus when they
 * finish. The three modeless tool windows are kept in QPointer fields, so one instance of each is
 * reused until it is destroyed.
 */
#include "mainwindow/insertion/markupcommands.h"

#include <QApplication>
#include <QFile>
#include <QMdiSubWindow>
#include <QPointer>
#include <optional>

#include "controls/xcdlg.h"
#include "core/apppaths.h"
#include "core/errorreport.h"
#include "core/helpers.h"
#include "core/paths.h"
#include "core/prompt.h"
#include "core/settingkeys.h"
#include "document/busypointer.h"
#include "document/documentinsertion.h"
#include "document/frmdocument.h"
#include "document/htmtext.h"
#include "document/textcodec.h"
#include "external/programcall.h"
#include "mainwindow/frame/frmmain.h"
#include "mainwindow/insertion/markupmenus.h"
#include "mainwindow/insertion/markuptoolbars.h"
#include "markupdialogs/fileinsertion.h"
#include "markupdialogs/frmdocbody.h"
#include "markupdialogs/frmexternlink.h"
#include "markupdialogs/frmfootnotes.h"
#include "markupdialogs/frmframes.h"
#include "markupdialogs/frmjapplet.h"
#include "markupdialogs/frmmetatags.h"
#include "markupdialogs/frmscripts.h"
#include "markupdialogs/frmspecchar.h"
#include "markupdialogs/frmtabwiz.h"
#include "markupdialogs/frmtargets.h"
#include "newpages/frmnewfromtemplate.h"

namespace qv {

namespace {
const QString kModule = QStringLiteral("frmMain");
// This line end is appended after an element placed in the document head, such as the style sheet
// link.
const QString kCrLf = QStringLiteral("\r\n");

// The setting is stored as text. Only the exact value "1" turns the option on; any other value,
// including an empty one, gives false.
bool newLineAfterBreak() { return keys::NewLineAfterBreak.read() == QLatin1String("1"); }

// Reads a whole file as editor text. A missing file and a file that cannot be opened throw QvError
// with different codes, and script() turns either into a message. The encoding starts as UTF-8 and
// is passed by pointer to FileBytesToEditor. Whatever encoding it reports, the returned bytes are
// decoded as UTF-8.
QString readText(const QString &path) {
  QFile file(path);
  if (!file.exists()) throw QvError(QStringLiteral("File not found"), errFileNotFound);
  if (!file.open(QIODevice::ReadOnly)) throw QvError(file.errorString(), errFileAccess);
  TextEncoding encoding = TextEncoding::Utf8;
  return QString::fromUtf8(FileBytesToEditor(file.readAll(), &encoding));
}
}  // namespace

MarkupCommands::MarkupCommands(frmMain &frame) : QObject(&frame), m_frame(frame) {
  setObjectName(QStringLiteral("markupCommands"));
  m_menus = new MarkupMenus(frame, *this);
  // The menus and tool bars keep a reference to this object, so they are created only after the
  // frame reference is set.
  m_toolbars = new MarkupToolbars(frame, *this);
}

// The document is the widget of the frame's active MDI sub-window. The result is null when no
// window is active or when that widget is not a frmDocument.
frmDocument *MarkupCommands::activeDocument() const {
  QMdiSubWindow *window = m_frame.activeDocument();
  return window ? qobject_cast<frmDocument *>(window->widget()) : nullptr;
}

void MarkupCommands::focusEditor() const {
  if (frmDocument *doc = activeDocument()) doc->editor()->SetFocus();
}

// True only when there is an active document and its editor selection is not empty. ownHomepage
// and ownEmail pass this to ownLink.
bool MarkupCommands::hasSelection() const {
  frmDocument *doc = activeDocument();
  return doc && !doc->editor()->GetSel().isEmpty();
}

void MarkupCommands::wrap(const MarkupPair &pair) { m_frame.Einfuegen(pair.open, pair.close); }

void MarkupCommands::wrap(const QString &open, const QString &close) { m_frame.Einfuegen(open, close); }

void MarkupCommands::one(const QString &text) { m_frame.EinfuegenOne(text); }

// The setting decides whether linebreakFragment adds a line end after the break tag.
void MarkupCommands::linebreak() { one(linebreakFragment(newLineAfterBreak())); }

void MarkupCommands::ownHomepage() {
  // The homepage link uses an empty scheme prefix. ownEmail differs only in the mailto: prefix and
  // the stored address.
  wrap(ownLink(QString(), keys::Homepage.read(), keys::OwnName.read(), hasSelection()));
}

void MarkupCommands::ownEmail() {
  wrap(ownLink(QStringLiteral("mailto:"), keys::OwnEmail.read(), keys::OwnName.read(), hasSelection()));
}

QString MarkupCommands::chooseFace() {
  DialogFont font;
  // DLG_Font returns false on cancel, which gives the empty string that otherFont and baseFont
  // test for.
  if (!DLG_Font(font, &m_frame)) return QString();
  return font.name.toLower();
}

void MarkupCommands::otherFont() {
  const QString face = chooseFace();
  if (!face.isEmpty())
    wrap(QStringLiteral("<FONT face=\"") + face + QStringLiteral("\">"), QStringLiteral("</FONT>"));
}

void MarkupCommands::baseFont() {
  const QString face = chooseFace();
  if (!face.isEmpty()) one(QStringLiteral("<BASEFONT face=\"") + face + QStringLiteral("\">"));
}

void MarkupCommands::fontColor() {
  const long colour = DLG_Color(&m_frame, 0, 0);
  // DLG_Color reports a cancel with a negative value. Any colour of zero or more is converted by
  // RGB2Hex into the color attribute.
  if (colour < 0) return;
  wrap(QStringLiteral("<FONT color=\"") + RGB2Hex(colour) + QStringLiteral("\">"), QStringLiteral("</FONT>"));
}

QString MarkupCommands::chooseFile(const QString &title, const QString &filter, const QString &defaultExt,
                                   const QString &initDir) {
  // When initDir is empty, the dialog starts in linkStartFolder().
  const FileChoice choice = DLG_Open(&m_frame, filter, QString(), defaultExt, ofn::HideReadOnly, title, 1,
                                     initDir.isEmpty() ? linkStartFolder() : initDir);
  return choice.chosen ? choice.fileName : QString();
}

QString MarkupCommands::addressOf(const QString &file) const {
  // Without a document (or a saved one) the address stays the file's own.
  QString from;
  if (frmDocument *doc = activeDocument()) from = doc->Filename();
  return fileAddress(file, from);
}

void MarkupCommands::localLink() {
  const QString file = chooseFile(
      QStringLiteral("Insert locale Link"),
      QStringLiteral(
          "HTML Files (*.htm;*.html)|*.htm;*.html|Other Files (*.zip;*exe)|*.zip;*.exe|All Files (*.*)|*.*"),
      QStringLiteral("htm"));
  // A cancelled dialog inserts nothing. Otherwise the address is made relative to the active
  // document's file by addressOf, then wrapped as a link pair.
  if (!file.isEmpty()) wrap(linkPair(addressOf(file)));
}

void MarkupCommands::insertFilename() {
  const QString file = chooseFile(QStringLiteral("Insert Filename"), QStringLiteral("All Files (*.*)|*.*"),
                                  QStringLiteral("htm"));
  if (file.isEmpty()) return;
  {
    // The busy pointer lasts only while the address is computed and inserted. The block ends it
    // before the focus moves back to the editor.
    BusyPointer busy;
    one(addressOf(file));
  }
  focusEditor();
}

void MarkupCommands::styleSheet() {
  const QString file =
      chooseFile(QStringLiteral("Style Sheets"),
                 QStringLiteral("Style Sheets (*.css)|*.css|All Files (*.*)|*.*"), QStringLiteral("css"));
  if (file.isEmpty()) return;
  // The link is placed before the end of the head, not at the cursor, and uses the user's tag
  // case.
  m_frame.insertion().placeBeforeHeadEnd(styleSheetLink(addressOf(file)) + kCrLf,
                                         m_frame.insertion().userTagCase(), true);
}

void MarkupCommands::script() {
  const QString file = chooseScript(&m_frame);
  if (file.isEmpty()) return;
  // A QvError from readText and any standard exception both become a critical prompt with the
  // error's text. The focus returns to the editor in every case.
  try {
    QString text;
    {
      BusyPointer busy;
      text = readText(file);
    }
    one(text);
  } catch (const QvError &error) {
    Prompt(scriptFailureText(error.number(), error.description()), PromptIcon::Critical);
  } catch (const std::exception &error) {
    Prompt(scriptFailureText(0, QString::fromLocal8Bit(error.what())), PromptIcon::Critical);
  }
  focusEditor();
}

void MarkupCommands::documentBody() {
  if (!activeDocument()) return;
  frmDocBody dialog(m_frame.insertion());
  dialog.exec();
  focusEditor();
}

void MarkupCommands::picture() {
  if (!activeDocument()) return;
  choosePicture(m_frame.insertion());
  focusEditor();
}

void MarkupCommands::metaTags() {
  if (!activeDocument()) return;
  // std::optional lets the dialog be built while the busy pointer shows and then be run after the
  // pointer is gone.
  std::optional<frmMetaTags> dialog;
  {
    BusyPointer busy;
    dialog.emplace(m_frame.insertion());
  }
  dialog->exec();
  focusEditor();
}

void MarkupCommands::tableWizard() {
  std::optional<frmTabWiz> wizard;
  {
    BusyPointer busy;
    // The wizard starts from the column and row counts in the table tool bar's spin boxes. Unless
    // it is cancelled, its chosen size is written back, so the next wizard and the table buttons
    // use it.
    wizard.emplace(m_frame.insertion(), m_toolbars->tableColumns(), m_toolbars->tableRows());
  }
  wizard->exec();
  if (!wizard->Cancel()) m_toolbars->setTableSize(wizard->columns(), wizard->rows());
  focusEditor();
}

void MarkupCommands::externalLink() {
  frmDocument *doc = activeDocument();
  if (!doc) return;
  frmExternLink dialog(&m_frame, doc->editor()->SelText(), doc->Filename());
  dialog.exec();
  if (!dialog.Cancel()) {
    ExternalLink link = dialog.link();
    // The document's special-character conversion setting travels with the link into
    // externalLinkMarkup.
    link.convert = doc->ConvSpecChar();
    // The displayed name takes the selection's place.
    if (!link.text.isEmpty()) doc->editor()->setSelText(QString());
    wrap(externalLinkMarkup(link));
  }
  focusEditor();
}

// The modeless windows: one of each, brought to front when it is open already.
template <class Window>
static void showToolWindow(QPointer<Window> &window, frmMain &frame) {
  // A QPointer becomes null when its window is destroyed, so a destroyed window is created anew. A
  // live one is only shown and brought to the front.
  if (!window) window = new Window(frame.insertion());
  window->show();
  window->raise();
  window->activateWindow();
}

void MarkupCommands::allTargets() {
  if (!activeDocument()) return;
  // This is read before showToolWindow may create the window, so only a target list that already
  // existed is refreshed.
  const bool open = m_targets;
  showToolWindow(m_targets, m_frame);
  if (open) m_targets->refresh();
}

void MarkupCommands::footnotes() {
  if (!activeDocument()) return;
  showToolWindow(m_footnotes, m_frame);
}

void MarkupCommands::specialCharacter() {
  if (!activeDocument()) return;
  showToolWindow(m_specialCharacters, m_frame);
}

void MarkupCommands::frames() {
  if (!activeDocument()) return;
  frmFrames dialog(&m_frame);
  dialog.exec();
  if (!dialog.Cancel()) {
    const QString text = frameLayout(dialog.layout(), m_frame.lowerCaseTags());
    // The names already follow the option; the insertion must not lower anything else.
    m_frame.insertion().insertText(text, TagCase::AsGiven);
  }
  focusEditor();
}

void MarkupCommands::defineScript() {
  frmDocument *doc = activeDocument();
  if (!doc) return;
  frmScripts dialog(&m_frame);
  dialog.exec();
  if (!dialog.Cancel()) {
    ScriptFields fields = dialog.fields();
    // A script source is turned into a URL relative to the document's file before the markup is
    // built. An empty source stays empty.
    if (!fields.source.isEmpty()) fields.source = File2URL(fields.source, doc->Filename(), true);
    wrap(scriptMarkup(fields, keys::LowerCaseFileNames.flag()));
  }
  focusEditor();
}

void MarkupCommands::javaApplet() {
  frmDocument *doc = activeDocument();
  if (!doc) return;
  frmJApplet dialog(&m_frame, doc->Filename());
  dialog.exec();
  if (!dialog.Cancel()) one(appletTag(dialog.fields(), keys::LowerCaseFileNames.flag()));
  focusEditor();
}

void MarkupCommands::runStyleProgram() {
  // When startProgram returns false for the configured program, the user is told it cannot be
  // found.
  if (!startProgram(programCall(keys::StyleProgram.read())))
    Prompt(QStringLiteral("Can't find this Program."), PromptIcon::Critical);
}

}  // namespace qv
