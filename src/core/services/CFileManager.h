#pragma once
// Whole-file text reading and writing for the settings and window-state files.

#include <string>
#include <string_view>

class CFileManager {
 public:
  // Writes the text with CR LF for every line feed, one byte per character (a character above
  // 255 becomes '?'), replacing the file whole; false when it cannot be written, and then the
  // old file is left as it was.
  static bool writeToFile(std::u16string_view path, std::u16string_view text);
  // The file's text with every line end (CR LF or LF) removed, one character per byte; empty
  // when the file cannot be opened.
  static std::u16string readFromFile(std::u16string_view path);
};
