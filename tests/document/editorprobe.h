#pragma once
#include "document/htmtext.h"

class QsciLexer;
class QsciScintilla;

namespace qvtest {

// What only QScintilla knows of an editor: how its lexer styles the text and whether text is
// hidden from its layout. Everything else a test reads through htmText, as the program does.
struct EditorProbe {
  static QsciScintilla *scintilla(const qv::htmText &editor) { return editor.m_sci; }
  static QsciLexer *lexer(const qv::htmText &editor) { return editor.lexer(); }
};

}  // namespace qvtest
