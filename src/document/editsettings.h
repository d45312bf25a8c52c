#pragma once

namespace qv {

class htmText;

// The shared editor settings of section "Editor" in the settings file.

// Applies the shared set to one editor; with openDialog set, then opens the editor's
// properties dialog.
void LoadEditSettings(htmText &editor, bool openDialog);

// Writes the editor's current values as the shared set.
void SaveEditSettings(htmText &editor);

}  // namespace qv
