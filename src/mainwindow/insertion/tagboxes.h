#pragma once
#include <QObject>

class QAction;
class QCheckBox;

namespace qv {

class frmMain;
class TagBox;

// The tag box, the brace box and "Insert immediately" of the Default tool bar, with the
// PasteTag and PasteBrace commands that put a box's entry into the active document.
class TagBoxes : public QObject {
  Q_OBJECT
 public:
  explicit TagBoxes(frmMain &frame);

  TagBox *tagBox() const { return m_tags; }
  TagBox *braceBox() const { return m_braces; }
  QCheckBox *insertImmediatelyBox() const { return m_immediately; }
  QAction *pasteTagButton() const { return m_pasteTag; }
  QAction *pasteBraceButton() const { return m_pasteBrace; }

  // Start-up: the check box shows the frame's setting and the tag box's list shows the
  // configured number of lines.
  void startUp();

  void PasteTag();
  void PasteBrace();

 private:
  void paste(TagBox *box);
  // Loads a box that holds nothing yet from its list file.
  void fill(TagBox *box);
  // A new entry was chosen in the box.
  void chosen(TagBox *box, bool insertNow);
  void updateToolTip(TagBox *box);
  void searchTyped(QChar typed);
  void enterPressed(TagBox *box, int row);

  frmMain &m_frame;
  TagBox *m_tags;
  TagBox *m_braces;
  QCheckBox *m_immediately;
  QAction *m_pasteTag;
  QAction *m_pasteBrace;
};

}  // namespace qv
