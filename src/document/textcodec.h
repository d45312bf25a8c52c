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

// The file's bytes for the editor's UTF-8 text. False, with out untouched, when the text holds
// a character that has no byte in Windows-1252.
bool EditorBytesToFile(const QByteArray &editorBytes, TextEncoding encoding, QByteArray *out);

}  // namespace qv
