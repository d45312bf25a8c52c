#pragma once
#include <QString>

namespace qv {

// The keys of the shared editor settings in section "Editor", in the order they are read
// and written, and the text forms of their values.

// The editor properties, each with its default.
struct EditorPropertyKey {
  const char *key;
  const char *defaultValue;
};
extern const EditorPropertyKey kEditorPropertyKeys[21];

// The colour and font-style keys; item is the colour item number, or the font-style item
// number when fontStyle is set.
struct EditorItemKey {
  const char *key;
  bool fontStyle;
  int item;
};
extern const EditorItemKey kEditorItemKeys[43];

extern const char kEditorSection[];

// Any number other than 0 is true; text that is not a number throws QvError.
bool editorBool(const QString &text);
QString editorBoolText(bool value);
// A whole number; anything else throws QvError.
int editorInt(const QString &text);
// A colour or style value as a 32-bit integer; larger values wrap as they would in one.
long editorLong(const QString &text);
// A decimal number in the user's notation (the C notation is accepted as well).
double editorDecimal(const QString &text);
QString editorDecimalText(double value);

}  // namespace qv
