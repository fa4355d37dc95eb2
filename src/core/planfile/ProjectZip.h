#pragma once
// The zip archive inside a project file, over libzip (AES-encrypted entries are decrypted and
// inflated by ZipAesItemReader from the raw bytes libzip gives). Entries are written with
// AES-256 encryption when a password is given; entries with traditional PKWARE encryption are
// still read. Either kind lets some wrong passwords pass its header check (one in 256, one in
// 65536), so an entry is only trusted after it was read to its end and its CRC or
// authentication code matched.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct zip;
struct zip_file;
struct zip_source;

namespace fintrel {

struct ZipAesItemFormat;

// Owners of the library's handles. An archive released this way is discarded, never written.
struct ZipArchiveDiscard {
  void operator()(zip* archive) const;
};
struct ZipEntryClose {
  void operator()(zip_file* entry) const;
};
struct ZipSourceFree {
  void operator()(zip_source* source) const;
};
using ZipArchivePtr = std::unique_ptr<zip, ZipArchiveDiscard>;
using ZipEntryPtr = std::unique_ptr<zip_file, ZipEntryClose>;
using ZipSourcePtr = std::unique_ptr<zip_source, ZipSourceFree>;

struct ZipItemSource {
  std::string storedName;
  std::filesystem::path file;
};

// How hard the items are deflated. On a plan's database level 4 takes about half the time of
// zlib's usual 6 for a file some 5% larger; saving and closing a big plan wait for it.
inline constexpr int kZipDeflateLevel = 4;

// Creates (or replaces) the zip at zipPath with the files as items, in order. With a password
// every item is encrypted with it (AES-256: the traditional cipher falls to a known-plaintext
// attack, and one item's plaintext is the shipped exchange-rate table). False with the reason in *error; no zip is left then.
bool writeZipArchive(const std::filesystem::path& zipPath, const std::vector<ZipItemSource>& items,
                     std::string_view password, std::string* error = nullptr);

// A zip read from a range of bytes of a file (the zip part of a project file).
class ZipReader {
 public:
  bool open(const std::filesystem::path& file, std::uint64_t offset, std::uint64_t length,
            std::string* error = nullptr);
  void close() { archive_.reset(); }
  bool isOpen() const { return archive_ != nullptr; }

  // Number of items; 0 when closed.
  std::uint64_t itemCount() const;
  // The stored name of an item, as its raw bytes.
  std::optional<std::string> itemName(std::uint64_t index) const;
  // The item's unpacked size as the archive states it.
  std::optional<std::uint64_t> itemSize(std::uint64_t index) const;
  // Reads the item to its end into a new file at target (an existing file there is replaced);
  // false with the reason when the item cannot be opened, the password is wrong, the data is
  // damaged or the CRC differs, the file cannot be written, or the item states or unpacks to more
  // than maxBytes or unpacks to more than it states (checked while it is read, so a bomb stops
  // there). No file is left at target then.
  bool extractItem(std::uint64_t index, std::string_view password, const std::filesystem::path& target,
                   std::uint64_t maxBytes, std::string* error = nullptr);

 private:
  bool extractAesItem(std::uint64_t index, const ZipAesItemFormat& format, std::string_view password,
                      const std::filesystem::path& target, std::string* error);

  ZipArchivePtr archive_;
};

}  // namespace fintrel
