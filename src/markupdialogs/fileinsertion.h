#pragma once
#include <QString>
#include <QStringList>
#include <optional>

#include "markupdialogs/filemarkup.h"

namespace qv {

class DocumentInsertion;

// Putting files into the active document as markup that fits their type. Each builder
// returns the markup and, with insert, puts it into the document too; a step that fails
// leaves its part out and the rest is still built.

// What a field that takes a path writes into the active document (FieldAddress with the
// user's file-name case); the status bar says so when the file lies outside the page's folder.
QString fieldAddressFor(DocumentInsertion &document, const QString &typed);

// The IMG tag; alt decides the alternative text, or the user's setting when not given.
QString insertPictureTag(DocumentInsertion &document, const QString &path, std::optional<bool> alt,
                         bool insert);
// By the file's extension: a style sheet LINK or a SCRIPT above the head's end, a picture,
// else a link round the selection. Nothing for a name without an extension.
QString insertFileByType(DocumentInsertion &document, const QString &path, bool insert);
// As the kind says, whatever the file's extension; None inserts the file's address alone.
QString insertFileAs(DocumentInsertion &document, const QString &path, FileMarkup kind, bool insert);
// Every file in turn, in the order given (files dropped on a document).
void insertFilesByType(DocumentInsertion &document, const QStringList &paths);

// Insert > "Picture...": the picture chooser with its preview and "Insert Alttext".
void choosePicture(DocumentInsertion &document);

}  // namespace qv
