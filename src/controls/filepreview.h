#pragma once
#include <QImage>
#include <QWidget>

class QCheckBox;

namespace qv {

// The pane beside a file dialog's list that shows the selected file: a picture, optionally
// stretched over the whole pane, or the beginning of its text.
class FilePreview : public QWidget {
  Q_OBJECT
 public:
  enum class Content { None, Picture, Text, Unsupported };

  explicit FilePreview(QWidget *parent = nullptr);

  // Shows the file at path; folders and names that do not exist leave the pane as it is.
  void showFile(const QString &path);

  Content content() const { return m_content; }
  const QImage &picture() const { return m_picture; }
  // The text on show for a text file or a picture that could not be loaded.
  const QString &text() const { return m_text; }
  QCheckBox *stretchBox() const { return m_stretch; }
  QWidget *pane() const { return m_pane; }

  // A file's text beyond this is not read: the pane shows the beginning only.
  static constexpr qint64 kTextLimit = 64 * 1024;

 protected:
  bool eventFilter(QObject *watched, QEvent *event) override;

 private:
  void paintPane();

  QWidget *m_pane = nullptr;
  QCheckBox *m_stretch = nullptr;
  Content m_content = Content::None;
  QImage m_picture;
  QString m_text;
};

}  // namespace qv
