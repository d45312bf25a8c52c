#pragma once
#include <QPair>
#include <QString>
#include <QVector>

#include "document/editorappearance.h"
#include "document/htmtext.h"
#include "document/macrostore.h"
#include "document/positioncounter.h"
#include "document/scitextsource.h"

namespace qv {

// The pieces an htmText delegates to, and the states it reports changes of.
class htmText::Private {
 public:
  explicit Private(QsciScintilla *sci) : text(sci), positions(text), look(sci), macros(sci) {}

  SciTextSource text;
  PositionCounter positions;
  EditorAppearance look;
  MacroStore macros;
  htmRange lastSel;
  // Anchor and caret when a click began while recording; -1 otherwise.
  QPair<long, long> clickFrom{-1, -1};
  bool forcedModified = false;
  bool lastModified = false;
  bool lastOvertype = false;
  bool acceptFileDrops = false;
  QString toolTip;
  // Characters the editor added while a key was being delivered, told of once it is done.
  QVector<uint> typed;
  bool typing = false;
  // While changes are told of only before they happen, and whether one was.
  bool quietChanges = false;
  bool changedQuietly = false;
};

}  // namespace qv
