/*
 * Holds the editor's colour items, font-style items and base font, and turns them into QScintilla
 * styles or the plain view's colours. The constructor loads the built-in defaults. The setters
 * only change the arrays, and nothing reaches the widget until apply runs; apply swaps the lexer
 * when the language changes and then repaints the styles, margins and markers.
 */
#include "document/editorappearance.h"

#include <Qsci/qscilexer.h>
#include <Qsci/qsciscintilla.h>

#include <algorithm>
#include <iterator>

#include "document/lexerstyles.h"

namespace qv {

namespace {

// Red sits in the low byte, green in the next and blue in the third; any higher bits are dropped.
QColor toQColor(long colour) {
  return QColor(int(colour & 0xff), int((colour >> 8) & 0xff), int((colour >> 16) & 0xff));
}

// The house colours until the settings file says otherwise; -1 backgrounds take the
// window colour.
const long kDefaultColors[clrItemCount] = {
    0xffffff, 0xf0f0f0, 0xff0000, 0xffffff, 0x000000, -1,       0x808000, -1, 0xff0000, -1, 0x000000, -1,
    0x800000, -1,       0x008000, -1,       0x000080, -1,       0x800000, -1, 0x800080, -1, 0x800000, -1,
    0x0000ff, -1,       0x808080, 0xe0e0e0, 0x808080, 0x808080, 0x00ffff};
const int kDefaultStyles[styItemCount] = {fontNormal, fontNormal, fontBold,   fontNormal,
                                          fontBold,   fontItalic, fontNormal, fontNormal,
                                          fontNormal, fontBold,   fontNormal, fontNormal};

}  // namespace

EditorAppearance::EditorAppearance(QsciScintilla *sci) : m_sci(sci) {
  std::copy(std::begin(kDefaultColors), std::end(kDefaultColors), m_colors);
  std::copy(std::begin(kDefaultStyles), std::end(kDefaultStyles), m_styles);
  m_font = QFont(QStringLiteral("Courier New"), 10);
  // The hint steers Qt's font matching toward a fixed-pitch family when the named one is missing.
  m_font.setStyleHint(QFont::Monospace);
}

long EditorAppearance::color(int item) const {
  return item >= 0 && item < clrItemCount ? m_colors[item] : -1;
}

bool EditorAppearance::setColor(int item, long colour) {
  if (item < 0 || item >= clrItemCount) return false;
  m_colors[item] = colour;
  return true;
}

int EditorAppearance::fontStyle(int item) const {
  return item >= 0 && item < styItemCount ? m_styles[item] : 0;
}

bool EditorAppearance::setFontStyle(int item, int style) {
  if (item < 0 || item >= styItemCount) return false;
  m_styles[item] = style;
  return true;
}

QFont EditorAppearance::styledFont(int fontStyle) const {
  QFont font = m_font;
  font.setBold(fontStyle & fontBold);
  font.setItalic(fontStyle & fontItalic);
  font.setUnderline(fontStyle & fontUnderline);
  return font;
}

// Neither colorOf nor paperOf checks its range; callers pass only item constants or items derived
// from them.
QColor EditorAppearance::colorOf(int item) const { return toQColor(m_colors[item]); }

QColor EditorAppearance::paperOf(int backgroundItem) const {
  const long colour = m_colors[backgroundItem];
  return toQColor(colour < 0 ? m_colors[clrWindow] : colour);
}

void EditorAppearance::apply(const QString &language) {
  const QString current = m_lexer ? QString::fromLatin1(m_lexer->language()) : QString();
  // The language is compared with the lexer's own language name, so applying the same language
  // again keeps the lexer and only repaints it.
  if (language != current || (!m_lexer && !language.isEmpty())) {
    QsciLexer *old = m_lexer;
    m_lexer = createLexer(language, m_sci);  // the widget's child: it goes with the widget
    m_sci->setLexer(m_lexer);
    // Deleted only after the widget holds the new lexer, so the widget never points at a freed
    // one.
    delete old;
  }
  const QColor textFore = colorOf(clrText);
  const QColor textBack = paperOf(clrTextBk);
  if (QsciLexer *lexer = m_lexer) {
    lexer->setDefaultPaper(colorOf(clrWindow));
    lexer->setDefaultColor(textFore);
    lexer->setDefaultFont(textFont());
    // Styles outside every token class keep the lexer's colour but take our font and paper.
    for (int style = 0; style < 128; ++style) {
      // An empty description marks a style number the lexer does not use; those numbers are left
      // alone.
      if (lexer->description(style).isEmpty()) continue;
      lexer->setFont(styledFont(fontNormal), style);
      lexer->setPaper(textBack, style);
    }
    for (int tokenClass = styText; tokenClass <= styTagAttributeName; ++tokenClass) {
      // Each token class owns a colour pair counted from clrText: font-style item 2 takes colour
      // clrText + 4 and background clrText + 5. Style items past styTagAttributeName, such as the
      // line numbers, go to the margins instead.
      const int fore = clrText + 2 * tokenClass;
      for (int style : tokenClassStyles(language, tokenClass)) {
        lexer->setColor(colorOf(fore), style);
        lexer->setPaper(paperOf(fore + 1), style);
        lexer->setFont(styledFont(m_styles[tokenClass]), style);
      }
    }
  } else {
    m_sci->setFont(textFont());
    m_sci->setColor(textFore);
    m_sci->setPaper(textBack);
    // Without a lexer, the default style is copied to every style, so no colours from an earlier
    // lexer remain.
    m_sci->SendScintilla(QsciScintillaBase::SCI_STYLECLEARALL);
  }
  m_sci->setMarginsFont(styledFont(m_styles[styLineNumber]));
  m_sci->setMarginsForegroundColor(colorOf(clrLineNumber));
  m_sci->setMarginsBackgroundColor(paperOf(clrLineNumberBk));
  m_sci->SendScintilla(QsciScintillaBase::SCI_SETMARGINBACKN, kSymbolMargin, colorOf(clrLeftMargin));
  m_sci->setMarkerForegroundColor(colorOf(clrBookmark), kBookmarkMarker);
  m_sci->setMarkerBackgroundColor(paperOf(clrBookmarkBk), kBookmarkMarker);
  // The highlighted line is a marker drawn with a background colour only; its item has no
  // foreground.
  m_sci->setMarkerBackgroundColor(colorOf(clrHighlightedLine), kHighlightMarker);
  m_sci->setCaretForegroundColor(textFore);
}

PlainView::Look EditorAppearance::plainLook() const {
  PlainView::Look look;
  look.text = colorOf(clrText);
  look.paper = paperOf(clrTextBk);
  look.numbers = colorOf(clrLineNumber);
  look.numbersPaper = paperOf(clrLineNumberBk);
  look.symbolsPaper = colorOf(clrLeftMargin);
  look.bookmark = colorOf(clrBookmark);
  look.bookmarkPaper = paperOf(clrBookmarkBk);
  // Masks carry one bit per marker number: marker 1 gives 2 and marker 2 gives 4.
  look.bookmarkMask = 1 << kBookmarkMarker;
  look.highlight = colorOf(clrHighlightedLine);
  look.highlightMask = 1 << kHighlightMarker;
  return look;
}

}  // namespace qv
