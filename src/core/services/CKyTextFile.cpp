/*
 * Wraps a RawFile with an open flag, so reads and writes on a closed object do nothing. Wide text
 * is read as UTF-16 but written in the ANSI code page.
 */
#include "core/services/CKyTextFile.h"

#include <exception>

#include "core/platform/TextConversion.h"
#include "core/platform/UserFolders.h"
#include "core/services/AnsiText.h"

CKyTextFile::~CKyTextFile() {
  if (!isOpen) return;
  // Compares with the count taken at open, so a file opened and closed while an older exception is
  // already passing is still completed.
  if (std::uncaught_exceptions() > exceptionsAtOpen) {
    file.abandon();
    return;
  }
  try {
    file.close();
  } catch (const fintrel::FileError&) {
    // A destructor cannot report; callers that need to know call close() themselves.
  }
}

bool CKyTextFile::open(std::u16string_view path, unsigned flags) {
  if (isOpen) close();
  using Access = fintrel::RawFile::Access;
  const unsigned accessBits = flags & 0x3;
  // Read is the fallback, also when both access bits are set.
  const Access access = accessBits == modeWrite ? Access::Write : accessBits == modeReadWrite ? Access::ReadWrite : Access::Read;
  const bool create = (flags & modeCreate) != 0;
  const bool truncate = create && (flags & modeNoTruncate) == 0;
  if (!file.open(fintrel::pathFromText(path), access, create, truncate)) return false;
  isOpen = true;
  exceptionsAtOpen = std::uncaught_exceptions();
  return true;
}

void CKyTextFile::close() {
  if (!isOpen) return;
  // Cleared before the call that may throw, so the destructor does not close the file a second
  // time.
  isOpen = false;
  file.close();
}

std::string CKyTextFile::readRemaining() {
  std::string bytes;
  if (!isOpen) return bytes;
  char buffer[65536];
  while (const std::size_t got = file.read(buffer, sizeof buffer)) bytes.append(buffer, got);
  return bytes;
}

std::string CKyTextFile::readAllText() { return readRemaining(); }

std::u16string CKyTextFile::readAllWideText() { return fintrel::utf16FromLittleEndian(readRemaining()); }

void CKyTextFile::writeText(std::string_view text) {
  if (isOpen) file.write(text);
}

void CKyTextFile::writeWideText(std::u16string_view text) {
  if (isOpen) file.write(toAnsiText(text));
}
