#pragma once
// A byte-exact file for the CSV and QIF import and export: no line-end translation.
// A file opened with modeCreate (without modeNoTruncate) for writing replaces the old file only
// when it is closed, so an export that fails half-way leaves the old file as it was.

#include <string>
#include <string_view>

#include "core/platform/RawFile.h"

class CKyTextFile {
 public:
  // Open flags: bits that combine with "|".
  enum OpenFlags : unsigned {
    modeRead = 0x0000,
    modeWrite = 0x0001,
    modeReadWrite = 0x0002,
    modeCreate = 0x1000,
    modeNoTruncate = 0x2000,
  };

  CKyTextFile() = default;
  // Closes an open file; when an exception is passing, a replacement is dropped instead.
  virtual ~CKyTextFile();
  CKyTextFile(const CKyTextFile&) = delete;
  CKyTextFile& operator=(const CKyTextFile&) = delete;

  virtual bool open(std::u16string_view path, unsigned flags);
  // Throws fintrel::FileError when the written file cannot be put in place.
  virtual void close();

  // Every remaining byte; every remaining 16-bit unit (little-endian; an odd last byte is a unit
  // of its own). Read errors throw fintrel::FileError.
  std::string readAllText();
  std::u16string readAllWideText();
  // The bytes as they are; nothing when the file is not open. Write errors throw fintrel::FileError.
  void writeText(std::string_view text);
  // Converted to the ANSI code page first.
  void writeWideText(std::u16string_view text);

 private:
  std::string readRemaining();

  bool isOpen = false;
  fintrel::RawFile file;
  int exceptionsAtOpen = 0;
};
