/*
 * Moves the editor settings between one htmText and the settings file's editor section. A table
 * maps each stored property name to a setter that parses the stored text into the editor and a
 * getter that formats the editor's value back into text. The per-item colours and font styles are
 * handled separately, from kEditorItemKeys. Loading and saving walk the same key lists inside a
 * Procedure, one step per key, and return early once proc.left() reports true. Loading ends with
 * the editor extras and can then open the properties dialog; saving ends with the key table.
 */
#include "document/editsettings.h"

#include <QHash>
#include <functional>

#include "core/apppaths.h"
#include "core/errorreport.h"
#include "core/ini.h"
#include "document/busypointer.h"
#include "document/editorextras.h"
#include "document/editorkeys.h"
#include "document/htmtext.h"

namespace qv {

namespace {

// Module name under which both procedures report their steps.
const QString kModule = QStringLiteral("mCodeMax");

// Pairs the two directions of one stored key: set parses the settings file's text into the editor,
// get formats the editor's current value for writing back.
struct PropertyBinding {
  std::function<void(htmText &, const QString &)> set;
  std::function<QString(const htmText &)> get;
};

// Builds a binding for an on/off property from a member setter and getter, with editorBool on the
// way in and editorBoolText on the way out.
PropertyBinding boolBinding(void (htmText::*set)(bool), bool (htmText::*get)() const) {
  return {[set](htmText &e, const QString &v) { (e.*set)(editorBool(v)); },
          [get](const htmText &e) { return editorBoolText((e.*get)()); }};
}

// Same as boolBinding for whole-number properties: editorInt parses, QString::number formats, so a
// tab width of 4 is written as "4".
PropertyBinding intBinding(void (htmText::*set)(int), int (htmText::*get)() const) {
  return {[set](htmText &e, const QString &v) { (e.*set)(editorInt(v)); },
          [get](const htmText &e) { return QString::number((e.*get)()); }};
}

// How each key of the property table reaches the editor.
const QHash<QString, PropertyBinding> &bindings() {
  // Built on first use and kept for the program's life. Every key named in kEditorPropertyKeys
  // needs an entry here: value() on a missing key returns an empty binding, and calling its empty
  // std::function throws std::bad_function_call.
  static const QHash<QString, PropertyBinding> table = {
      {QStringLiteral("FontName"),
       {[](htmText &e, const QString &v) {
          // Only the family changes; size and the other attributes of the current font stay, so
          // FontName and FontSize can be applied in either order.
          QFont font = e.Font();
          font.setFamily(v);
          e.setFont(font);
        },
        [](const htmText &e) { return e.Font().family(); }}},
      {QStringLiteral("FontSize"),
       {[](htmText &e, const QString &v) {
          // Zero or negative sizes raise errInvalidPropertyValue rather than reaching
          // setPointSizeF.
          const double size = editorDecimal(v);
          if (size <= 0)
            throw QvError(QStringLiteral("Invalid font size '%1'").arg(v), errInvalidPropertyValue);
          QFont font = e.Font();
          font.setPointSizeF(size);
          e.setFont(font);
        },
        [](const htmText &e) { return editorDecimalText(e.Font().pointSizeF()); }}},
      {QStringLiteral("AutoIndent"), intBinding(&htmText::setAutoIndentMode, &htmText::AutoIndentMode)},
      {QStringLiteral("TabWidth"), intBinding(&htmText::setTabSize, &htmText::TabSize)},
      {QStringLiteral("ExpandTab"), boolBinding(&htmText::setExpandTabs, &htmText::ExpandTabs)},
      {QStringLiteral("RepPresCase"),
       boolBinding(&htmText::setReplacePreserveCase, &htmText::ReplacePreserveCase)},
      {QStringLiteral("LineNumb"), boolBinding(&htmText::setLineNumbering, &htmText::LineNumbering)},
      {QStringLiteral("LineNumbStyle"), intBinding(&htmText::setLineNumberStyle, &htmText::LineNumberStyle)},
      {QStringLiteral("LineNumbStart"), intBinding(&htmText::setLineNumberStart, &htmText::LineNumberStart)},
      {QStringLiteral("LeftMargin"),
       boolBinding(&htmText::setDisplayLeftMargin, &htmText::DisplayLeftMargin)},
      {QStringLiteral("LineToolTips"), boolBinding(&htmText::setLineToolTips, &htmText::LineToolTips)},
      {QStringLiteral("EnDragNDrop"), boolBinding(&htmText::setEnableDragDrop, &htmText::EnableDragDrop)},
      {QStringLiteral("EnColSel"), boolBinding(&htmText::setEnableColumnSel, &htmText::EnableColumnSel)},
      {QStringLiteral("HSplitter"), boolBinding(&htmText::setEnableHSplitter, &htmText::EnableHSplitter)},
      {QStringLiteral("VSplitter"), boolBinding(&htmText::setEnableVSplitter, &htmText::EnableVSplitter)},
      {QStringLiteral("SmoothScroll"), boolBinding(&htmText::setSmoothScrolling, &htmText::SmoothScrolling)},
      {QStringLiteral("UndoLimit"), intBinding(&htmText::setUndoLimit, &htmText::UndoLimit)},
      {QStringLiteral("SelBounds"), boolBinding(&htmText::setSelBounds, &htmText::SelBounds)},
      {QStringLiteral("HScrollVisible"), boolBinding(&htmText::setHScrollVisible, &htmText::HScrollVisible)},
      {QStringLiteral("VScrollVisible"), boolBinding(&htmText::setVScrollVisible, &htmText::VScrollVisible)},
      {QStringLiteral("Highlight"), boolBinding(&htmText::setColorSyntax, &htmText::ColorSyntax)},
  };
  return table;
}

}  // namespace

// The inner block ends busy and proc before the dialog opens, so neither is alive while the user
// works in it.
void LoadEditSettings(htmText &editor, bool openDialog) {
  {
    BusyPointer busy;
    Procedure proc(kModule, QStringLiteral("LoadEditSettings"));
    const QString ini = appPaths().iniFile;
    const QString section = QLatin1String(kEditorSection);
    // Each property falls back to its key's default when the file has no entry. The loop returns
    // as soon as proc.left() is true, skipping the remaining properties, all item keys, the extras
    // and the dialog.
    for (const EditorPropertyKey &key : kEditorPropertyKeys) {
      const QString name = QLatin1String(key.key);
      proc.step([&] {
        bindings().value(name).set(editor, GetINIString(ini, section, name, QLatin1String(key.defaultValue)));
      });
      if (proc.left()) return;
    }
    // Item keys have no default, so an absent entry leaves the editor's value. A key marked
    // fontStyle carries the style as a number narrowed to int; otherwise the number is the item's
    // colour.
    for (const EditorItemKey &key : kEditorItemKeys) {
      proc.step([&] {
        const QString value = GetINIString(ini, section, QLatin1String(key.key), QString());
        if (value.isEmpty()) return;  // the editor keeps its own
        if (key.fontStyle)
          editor.SetFontStyle(key.item, int(editorLong(value)));
        else
          editor.SetColor(key.item, editorLong(value));
      });
      if (proc.left()) return;
    }
    proc.step([] { LoadEditorExtras(); });
    if (proc.left()) return;
  }
  // Reached only when no step caused an early return.
  if (openDialog) editor.ExecuteCmd(cmdProperties);
}

// Mirror of LoadEditSettings: every property goes out through its getter, then every item's font
// style or colour. SaveKeyTable runs only when both loops finish without an early return.
void SaveEditSettings(htmText &editor) {
  BusyPointer busy;
  Procedure proc(kModule, QStringLiteral("SaveEditSettings"));
  const QString ini = appPaths().iniFile;
  const QString section = QLatin1String(kEditorSection);
  // Turns a false return from WriteINI into an errFileAccess error naming the key and the file, so
  // a lost value does not pass unnoticed.
  auto write = [&](const QString &key, const QString &value) {
    if (!WriteINI(ini, section, key, value))
      throw QvError(QStringLiteral("Can't write '%1' to '%2'").arg(key, ini), errFileAccess);
  };
  for (const EditorPropertyKey &key : kEditorPropertyKeys) {
    const QString name = QLatin1String(key.key);
    proc.step([&] { write(name, bindings().value(name).get(editor)); });
    if (proc.left()) return;
  }
  for (const EditorItemKey &key : kEditorItemKeys) {
    proc.step([&] {
      // Styles and colours both go out as plain decimal numbers, the form the loading side parses
      // with editorLong.
      const long value = key.fontStyle ? editor.GetFontStyle(key.item) : editor.GetColor(key.item);
      write(QLatin1String(key.key), QString::number(value));
    });
    if (proc.left()) return;
  }
  SaveKeyTable();
}

}  // namespace qv
