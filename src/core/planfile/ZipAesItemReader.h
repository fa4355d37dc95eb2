#pragma once
// Unpacks a zip member encrypted with WinZip AES, deflated or stored. libzip hands over the
// member's raw bytes (salt, password verifier, ciphertext, authentication code); this decrypts
// with AES-NI through libcrypto in batches instead of a block at a time, and reads, checks and
// decrypts in one thread while another inflates, checks the CRC and writes, a few chunks apart.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/planfile/ChunkPipe.h"
#include "core/planfile/WinZipAesDecryptor.h"

struct zip_file;
struct z_stream_s;

namespace fintrel {

struct ZipAesItemFormat {
  int keyBits = 256;
  bool deflated = true;
  std::uint64_t rawBytes = 0;            // the member as stored, code included
  std::uint64_t allowed = 0;             // the most it may unpack to
  bool sizeStated = false;               // allowed is the size the archive states
  std::optional<std::uint32_t> crc;      // checked when the member keeps one (AE-1)
};

class ZipAesItemReader {
 public:
  // raw: the member opened with ZIP_FL_ENCRYPTED; itemName names it in messages ("item 0").
  ZipAesItemReader(zip_file* raw, const ZipAesItemFormat& format, std::string itemName);

  // Reads the salt and the verifier and derives the keys; false with the reason (a wrong
  // password among them) in *reason.
  bool open(std::string_view password, std::string* reason);
  // Unpacks the rest into fd (the file at target). False with the reason in *failure when the
  // member cannot be read, is damaged, fails its code or CRC, unpacks to more or less than it
  // may, or the file cannot be written. What was written then is not to be trusted.
  bool unpackTo(int fd, const std::filesystem::path& target, std::string* failure);

 private:
  bool readRaw(unsigned char* data, std::uint64_t count, std::string& failure);
  void produce(ByteChunk& chunk);
  bool consume(const ByteChunk& chunk);
  bool deliver(const unsigned char* data, std::size_t count);
  bool finish();
  bool runInThreads();
  void runInTurn();

  zip_file* raw_;
  ZipAesItemFormat format_;
  std::string item_;
  WinZipAesDecryptor decryptor_;
  std::uint64_t cipherLeft_ = 0;

  struct InflateEnd {
    void operator()(z_stream_s* stream) const;
  };
  int fd_ = -1;
  std::filesystem::path target_;
  std::vector<unsigned char> output_;
  std::uint64_t unpacked_ = 0;
  std::uint32_t crc_ = 0;
  bool streamEnded_ = false;
  std::unique_ptr<z_stream_s, InflateEnd> inflate_;
  std::string failure_;
};

}  // namespace fintrel
