/*
 * Decodes little-endian numbers, length-prefixed texts and record counts from a byte buffer. Reads
 * go through take, which checks the bounds and advances the shared position, so callers must read
 * or skip fields in the order they were stored. Data that runs out or a length out of range ends
 * in a LegacyArchiveError.
 */
#include "core/services/LegacyArchive.h"

#include <bit>

namespace fintrel {

namespace {

[[noreturn]] void endOfFile() {
  throw LegacyArchiveError(LegacyArchiveError::Kind::EndOfFile, "The file ends before its last record.");
}

[[noreturn]] void badLength() {
  throw LegacyArchiveError(LegacyArchiveError::Kind::Generic, "The file holds a length the format does not allow.");
}

// Builds the value from the lowest byte up, whatever the host's byte order: 34 12 gives 0x1234.
// The unsigned char cast keeps bytes from 0x80 up from sign-extending into the higher bits.
template <typename U>
U unsignedAt(const char* bytes) {
  U value = 0;
  for (std::size_t i = 0; i < sizeof(U); ++i)
    value = static_cast<U>(value | static_cast<U>(static_cast<U>(static_cast<unsigned char>(bytes[i])) << (8 * i)));
  return value;
}

}  // namespace

const char* LegacyArchive::take(std::size_t count) {
  // Checked before the position moves, so a refused read consumes nothing.
  if (count > remaining()) endOfFile();
  const char* at = bytes_.data() + position_;
  position_ += count;
  return at;
}

std::uint8_t LegacyArchive::readByte() { return static_cast<std::uint8_t>(*take(1)); }
std::uint16_t LegacyArchive::readWord() { return unsignedAt<std::uint16_t>(take(2)); }
std::uint32_t LegacyArchive::readDword() { return unsignedAt<std::uint32_t>(take(4)); }

std::int32_t LegacyArchive::readInt() { return std::bit_cast<std::int32_t>(readDword()); }
std::int16_t LegacyArchive::readShort() { return std::bit_cast<std::int16_t>(readWord()); }
bool LegacyArchive::readBool() { return readByte() != 0; }
// The bits are taken over unchanged, NaN payloads included.
double LegacyArchive::readDouble() { return std::bit_cast<double>(readLength64()); }
float LegacyArchive::readFloat() { return std::bit_cast<float>(readDword()); }
std::uint64_t LegacyArchive::readLength64() { return unsignedAt<std::uint64_t>(take(8)); }

void LegacyArchive::skip(std::size_t count) { take(count); }

// The length widens from 1 to 2, 4 and 8 bytes, an all-ones value passing on to the next size: 05
// is 5, FF 2C 01 is 300. The length counts characters, not bytes.
void LegacyArchive::readTextPrefix(std::uint64_t& length, bool& wide) {
  wide = false;
  std::uint8_t b = readByte();
  if (b < 0xFF) {
    length = b;
    return;
  }
  std::uint16_t w = readWord();
  if (w == 0xFFFE) {
    // The marker of 16-bit characters; the length prefix follows once more, and a second
    // 0xFFFE in it is a length, not a marker.
    wide = true;
    b = readByte();
    if (b < 0xFF) {
      length = b;
      return;
    }
    w = readWord();
  }
  if (w < 0xFFFF) {
    length = w;
    return;
  }
  const std::uint32_t d = readDword();
  if (d < 0xFFFFFFFFu) {
    length = d;
    return;
  }
  length = readLength64();
  if (length > 0x7FFFFFFFu) badLength();
}

std::u16string LegacyArchive::readText() {
  std::uint64_t length = 0;
  bool wide = false;
  readTextPrefix(length, wide);
  const std::uint64_t unit = wide ? 2 : 1;
  // Dividing avoids overflow in length * unit. With 5 bytes left, a wide text may hold at most 2
  // characters.
  if (length > remaining() / unit) endOfFile();
  const auto count = static_cast<std::size_t>(length);
  const char* at = take(count * unit);
  if (!wide) return decodeAnsi(std::string_view(at, count), page_);
  std::u16string text(count, u'\0');
  for (std::size_t i = 0; i < count; ++i) text[i] = static_cast<char16_t>(unsignedAt<std::uint16_t>(at + 2 * i));
  return text;
}

void LegacyArchive::skipText() {
  std::uint64_t length = 0;
  bool wide = false;
  readTextPrefix(length, wide);
  const std::uint64_t unit = wide ? 2 : 1;
  if (length > remaining() / unit) endOfFile();
  take(static_cast<std::size_t>(length * unit));
}

// Negative counts become 0. Others must fit the bytes left: 100 bytes with records of at least 8
// allow 12.
std::int32_t LegacyArchive::readCount(std::size_t minRecordBytes) {
  const std::int32_t count = readInt();
  if (count <= 0) return 0;
  if (minRecordBytes == 0) {
    if (count > kMaxRecordsWithoutBytes) badLength();
  } else if (static_cast<std::uint64_t>(count) > remaining() / minRecordBytes) {
    endOfFile();
  }
  return count;
}

}  // namespace fintrel
