#pragma once
#include <QDialog>

#include "markupdialogs/bodytag.h"

class QLabel;
class QLineEdit;

namespace qv {

class DocumentInsertion;
class ColourEdit;
class NumberEdit;
class TilePreview;

// "Document Body": the attributes of the page's BODY start tag, read into the fields when it
// opens and written as a new tag in place of the old one on OK.
class frmDocBody : public QDialog {
  Q_OBJECT
 public:
  explicit frmDocBody(DocumentInsertion &document);

  ColourEdit *colour(int index) const { return m_colours[index]; }
  QLineEdit *picture() const { return m_picture; }
  TilePreview *preview() const { return m_preview; }
  QLabel *sample(int index) const { return m_samples[index]; }

 protected:
  bool eventFilter(QObject *watched, QEvent *event) override;

 private:
  void readTag();
  void applyColour(int index);
  void showPicture();
  void browse();
  void chooseColour(int index);
  void writeTag();

  DocumentInsertion &m_document;
  QLineEdit *m_picture = nullptr;
  ColourEdit *m_colours[5] = {};
  NumberEdit *m_topMargin = nullptr;
  NumberEdit *m_leftMargin = nullptr;
  TilePreview *m_preview = nullptr;
  QLabel *m_samples[4] = {};
  bool m_hasTag = false;  // the page has a BODY tag, which is selected
  BodyFields m_read;      // what the tag held
  QString m_readPicture;  // the picture path shown for the address the tag held
};

}  // namespace qv
