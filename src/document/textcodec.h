#pragma once
#include <QByteArray>

namespace qv {

// How a document's bytes on disk stand for its text. The editor always holds UTF-8; a file is
// written back in the encoding it was read in.
enum class TextEncoding { Utf8, Utf8Bom, Windows1252 };

bool IsValidUtf8(const char *data, qsizetype size);

// UTF-8 (with or without a byte order mark) when the bytes are valid UTF-8, else Windows-1252.
TextEncoding DetectEncoding(const QByteArray &fileBytes);

// The editor's UTF-8 bytes for a file's bytes, and the encoding found. A byte order mark is not
// part of the text. Windows-1252 bytes the code page leaves undefined become U+0081, U+008D,
// U+008F, U+0090 and U+009D, so they are written back unchanged. Line ends stay as they are.
QByteArray FileBytesToEditor(QByteArray fileBytes, TextEncoding *encoding);

// Length of the longest start of data that is whole UTF-8 characters. A cut-off character at the
// very end is left out but not taken for an error, so a file can be checked a piece at a time;
// *invalid tells when a byte can start no valid character.
qsizetype Utf8CompletePrefix(const char *data, qsizetype size, bool *invalid);

// Appends the UTF-8 form of Windows-1252 bytes.
void AppendWindows1252AsUtf8(QByteArray &out, const char *data, qsizetype size);

// The file's bytes for the editor's UTF-8 text. False, with out untouched, when the text holds
// a character that has no byte in Windows-1252.
bool EditorBytesToFile(const QByteArray &editorBytes, TextEncoding encoding, QByteArray *out);

}  // namespace qv
