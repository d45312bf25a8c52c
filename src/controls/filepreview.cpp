/*
 * Provides a file dialog's preview pane. showFile decides by the file name's ending whether to
 * load a picture or to read the first kTextLimit bytes as text, stores the result, and asks the
 * pane to repaint. The pane is a plain frame: FilePreview filters its paint events and draws the
 * content itself, scaling the picture over the pane while the Stretch box is checked.
 */
#include "controls/filepreview.h"

#include <QCheckBox>
#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QImageReader>
#include <QPaintEvent>
#include <QPainter>
#include <QStringDecoder>
#include <QVBoxLayout>

#include "controls/dialogfilter.h"

namespace qv {

namespace {
// Returns an empty string when the file cannot be opened. Bytes that are not valid UTF-8 are shown
// as Latin-1, which maps every byte to a character.
QString readTextStart(const QString &path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return QString();
  const QByteArray bytes = file.read(FilePreview::kTextLimit);
  QStringDecoder utf8(QStringDecoder::Utf8);
  QString text = utf8.decode(bytes);
  if (utf8.hasError()) text = QString::fromLatin1(bytes);
  return text;
}
}  // namespace

FilePreview::FilePreview(QWidget *parent) : QWidget(parent) {
  setObjectName(QStringLiteral("filePreview"));
  auto *layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  auto *frame = new QFrame(this);
  frame->setFrameShape(QFrame::StyledPanel);
  frame->setMinimumSize(160, 160);
  frame->setBackgroundRole(QPalette::Base);
  frame->setAutoFillBackground(true);
  m_pane = frame;
  m_pane->installEventFilter(this);
  m_stretch = new QCheckBox(QStringLiteral("Stretch"), this);
  m_stretch->setEnabled(false);
  connect(m_stretch, &QCheckBox::toggled, m_pane, qOverload<>(&QWidget::update));
  layout->addWidget(m_pane, 1);
  layout->addWidget(m_stretch);
}

void FilePreview::showFile(const QString &path) {
  const QFileInfo info(path);
  if (path.isEmpty() || !info.exists() || info.isDir()) return;
  // Both are cleared before loading, so a failed picture read or an empty text shows nothing of
  // the previous file.
  m_picture = QImage();
  m_text.clear();
  if (isPreviewPicture(path)) {
    QImageReader reader(path);
    // The name only chose the picture path; the format is decided from the file's bytes.
    reader.setDecideFormatFromContent(true);
    if (reader.read(&m_picture)) {
      m_content = Content::Picture;
      // Stretch is offered only while a picture is on show.
      m_stretch->setEnabled(true);
    } else {
      m_content = Content::Unsupported;
      m_text = QStringLiteral("Fileformat not\nsupported.");
      m_stretch->setEnabled(false);
    }
  } else {
    m_content = Content::Text;
    m_text = readTextStart(path);
    m_stretch->setEnabled(false);
  }
  m_pane->update();
}

bool FilePreview::eventFilter(QObject *watched, QEvent *event) {
  if (watched == m_pane && event->type() == QEvent::Paint) {
    paintPane();
    return false;  // the frame draws its border over the contents
  }
  return QWidget::eventFilter(watched, event);
}

void FilePreview::paintPane() {
  QPainter painter(m_pane);
  const QRect area = m_pane->contentsRect();
  painter.fillRect(area, m_pane->palette().color(QPalette::Base));
  if (m_content == Content::Picture) {
    // Stretched, the picture fills the content rectangle whatever its aspect ratio; unstretched,
    // it keeps its own size and anything beyond the pane is cut off.
    if (m_stretch->isChecked())
      painter.drawImage(area, m_picture);
    else
      painter.drawImage(area.topLeft(), m_picture);
    return;
  }
  if (m_text.isEmpty()) return;
  QFont small = font();
  small.setPointSize(8);
  painter.setFont(small);
  painter.setPen(m_pane->palette().color(QPalette::Text));
  // Clipping keeps long text from running over the frame's border.
  painter.setClipRect(area);
  painter.drawText(area.adjusted(2, 2, -2, -2), Qt::AlignLeft | Qt::AlignTop | Qt::TextExpandTabs, m_text);
}

}  // namespace qv
