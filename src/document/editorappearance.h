#pragma once
#include <QColor>
#include <QFont>
#include <QString>

#include "document/htmtextitems.h"
#include "document/plainview.h"

class QsciLexer;
class QsciScintilla;

namespace qv {

// The editor's colour items, font styles and font, and how they look: on the lexer's styles
// and the margins and markers of the QScintilla widget, and on the plain view.
class EditorAppearance {
 public:
  // The margins and markers the colours go to.
  static constexpr int kLineNumberMargin = 0;
  static constexpr int kSymbolMargin = 1;
  static constexpr int kBookmarkMarker = 1;
  static constexpr int kHighlightMarker = 2;

  explicit EditorAppearance(QsciScintilla *sci);
  EditorAppearance(const EditorAppearance &) = delete;
  EditorAppearance &operator=(const EditorAppearance &) = delete;

  // Colours as red + 256 * green + 65536 * blue; -1 for a background that takes the
  // window colour. Unknown items read as -1 and 0 and take nothing.
  long color(int item) const;
  bool setColor(int item, long colour);
  int fontStyle(int item) const;
  bool setFontStyle(int item, int style);
  QFont font() const { return m_font; }
  void setFont(const QFont &font) { m_font = font; }

  // The lexer in use; null without colouring.
  QsciLexer *lexer() const { return m_lexer; }
  // Puts the lexer of |language| ("" for none) on the editor, and the items onto its styles,
  // margins and markers, which a change of lexer resets.
  void apply(const QString &language);
  // The plain view's colours and font; its margins are the editor's to say.
  PlainView::Look plainLook() const;
  QFont textFont() const { return styledFont(m_styles[styText]); }

 private:
  QFont styledFont(int fontStyle) const;
  QColor colorOf(int item) const;
  QColor paperOf(int backgroundItem) const;

  QsciScintilla *m_sci;
  QsciLexer *m_lexer = nullptr;
  QFont m_font;
  long m_colors[clrItemCount];
  int m_styles[styItemCount];
};

}  // namespace qv
