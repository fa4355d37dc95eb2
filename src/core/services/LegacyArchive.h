#pragma once
// A read-only archive over the bytes of a legacy project file (the object serialisation that old
// plan files hold): little-endian numbers without padding, and texts in the archive
// string form. Every read is checked against the bytes that remain, and every length or count
// is checked before anything is allocated for it, so a damaged or hostile file ends the read
// with LegacyArchiveError instead of running past the buffer or exhausting memory.

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

#include "core/platform/AnsiCodePage.h"

namespace fintrel {

// The fewest bytes each record of the format can take (every text at least its length byte);
// counts in front of lists are checked against them.
inline constexpr std::size_t kLegacyCurrencyEntryBytes = 7;
inline constexpr std::size_t kLegacyCategoryBytes = 20;
inline constexpr std::size_t kLegacySubCategoryBytes = 16;
inline constexpr std::size_t kLegacyBudgetValueBytes = 8;
inline constexpr std::size_t kLegacyAccountBytes = 30;
inline constexpr std::size_t kLegacyMonthBlockBytes = 21;      // month record and day count
inline constexpr std::size_t kLegacyDayBlockBytes = 13;        // day record and transaction count
inline constexpr std::size_t kLegacyTransactionBytes = 60;     // version 0; 64 with the link id
inline constexpr std::size_t kLegacyBudgetOverrunBytes = 66;
inline constexpr std::size_t kLegacyReportBytes = 51;          // versions 2 and 3

class LegacyArchiveError : public std::runtime_error {
 public:
  // EndOfFile: a read past the end, or a length or count that cannot fit in what remains.
  // Generic: a length or count the format does not allow.
  enum class Kind { EndOfFile, Generic };
  LegacyArchiveError(Kind errorKind, const std::string& what) : std::runtime_error(what), kind(errorKind) {}
  Kind kind;
};

class LegacyArchive {
 public:
  // The archive reads the bytes in place; they must outlive it. 8-bit texts are decoded with
  // the code page in force when the archive is made.
  explicit LegacyArchive(std::string_view bytes) : LegacyArchive(bytes, activeAnsiCodePage()) {}
  LegacyArchive(std::string_view bytes, AnsiCodePage page) : bytes_(bytes), page_(page) {}

  std::int32_t readInt();
  std::int16_t readShort();
  bool readBool();
  double readDouble();
  float readFloat();
  std::uint64_t readLength64();
  // A text in either form: 8-bit (converted with the ANSI code page in force) or UTF-16LE behind
  // the FF FE FF marker; every length form (1, 2, 4 or 8 bytes).
  std::u16string readText();
  // Checks and passes over a text that is not used.
  void skipText();
  void skip(std::size_t count);

  // A record count: 0 for a count of 0 or less. Every record takes at least minRecordBytes, so
  // a count that cannot fit in what remains is refused. Records without bytes of their own
  // (minRecordBytes 0) cannot be checked that way; at most kMaxRecordsWithoutBytes are accepted.
  std::int32_t readCount(std::size_t minRecordBytes);
  static constexpr std::int32_t kMaxRecordsWithoutBytes = 1000;

  std::size_t position() const { return position_; }
  std::size_t remaining() const { return bytes_.size() - position_; }
  // The bytes not read yet.
  std::string_view rest() const { return bytes_.substr(position_); }

 private:
  const char* take(std::size_t count);
  std::uint8_t readByte();
  std::uint16_t readWord();
  std::uint32_t readDword();
  // The length in characters and whether they are 16-bit.
  void readTextPrefix(std::uint64_t& length, bool& wide);

  std::string_view bytes_;
  AnsiCodePage page_;
  std::size_t position_ = 0;
};

}  // namespace fintrel
