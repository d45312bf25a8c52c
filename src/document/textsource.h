#pragma once

namespace qv {

// What counting columns and cells reads of a text: its lines and their UTF-8 bytes. The
// editor's text answers through QScintilla; tests answer from a plain byte array.
class TextSource {
 public:
  virtual ~TextSource() = default;
  virtual long length() const = 0;
  virtual long lineCount() const = 0;
  virtual long lineOf(long pos) const = 0;
  virtual long lineStart(long line) const = 0;
  // Where the line's text ends, before its line break.
  virtual long lineEnd(long line) const = 0;
  // The bytes from |start| on, |length| of them in one piece, good until the next change.
  virtual const unsigned char *bytes(long start, long length) const = 0;
  virtual long tabWidth() const = 0;
};

}  // namespace qv
