#include "core/planfile/ZipAesItemReader.h"

#include <unistd.h>
#include <zip.h>
#include <zlib.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <optional>
#include <system_error>
#include <thread>

#include "core/platform/AtomicFile.h"

namespace fintrel {
namespace {

// A quarter of a megabyte of ciphertext per chunk (a whole number of AES blocks), a few in
// flight: the stages overlap as well as with bigger chunks, and an open adds no more than a
// megabyte or two to what the plan still open holds meanwhile.
constexpr std::size_t kChunkBytes = std::size_t{256} << 10;
constexpr std::size_t kChunksInFlight = 4;
constexpr std::size_t kOutputBytes = std::size_t{256} << 10;

std::string libzipText(int code) {
  zip_error_t error;
  zip_error_init_with_code(&error, code);
  std::string text = zip_error_strerror(&error);
  zip_error_fini(&error);
  return text;
}

}  // namespace

void ZipAesItemReader::InflateEnd::operator()(z_stream_s* stream) const {
  inflateEnd(stream);
  delete stream;
}

ZipAesItemReader::ZipAesItemReader(zip_file* raw, const ZipAesItemFormat& format, std::string itemName)
    : raw_(raw), format_(format), item_(std::move(itemName)) {}

bool ZipAesItemReader::readRaw(unsigned char* data, std::uint64_t count, std::string& failure) {
  // Never more than the member holds: asked past its end, libzip would check a CRC over the raw
  // bytes of a stored member.
  const zip_int64_t got = zip_fread(raw_, data, count);
  if (got < 0) {
    failure = "cannot read " + item_ + ": " + zip_error_strerror(zip_file_get_error(raw_));
    return false;
  }
  if (static_cast<std::uint64_t>(got) != count) {
    failure = "cannot read " + item_ + ": " + libzipText(ZIP_ER_EOF);
    return false;
  }
  return true;
}

bool ZipAesItemReader::open(std::string_view password, std::string* reason) {
  const std::size_t saltBytes = WinZipAesDecryptor::saltBytes(format_.keyBits);
  const std::uint64_t overhead = saltBytes + WinZipAesDecryptor::kVerifierBytes + WinZipAesDecryptor::kCodeBytes;
  if (saltBytes == 0 || format_.rawBytes < overhead) {
    *reason = "cannot open " + item_ + ": " + libzipText(ZIP_ER_EOF);
    return false;
  }
  if (password.empty()) {
    *reason = "cannot open " + item_ + ": " + libzipText(ZIP_ER_NOPASSWD);
    return false;
  }
  std::array<unsigned char, 16 + WinZipAesDecryptor::kVerifierBytes> header{};
  std::string failure;
  if (!readRaw(header.data(), saltBytes + WinZipAesDecryptor::kVerifierBytes, failure)) {
    *reason = failure;
    return false;
  }
  const std::span<const unsigned char, WinZipAesDecryptor::kVerifierBytes> verifier(header.data() + saltBytes,
                                                                                  WinZipAesDecryptor::kVerifierBytes);
  switch (decryptor_.start(format_.keyBits, password, std::span(header.data(), saltBytes), verifier)) {
    case WinZipAesDecryptor::Start::Ready:
      break;
    case WinZipAesDecryptor::Start::WrongPassword:
      *reason = "cannot open " + item_ + ": " + libzipText(ZIP_ER_WRONGPASSWD);
      return false;
    case WinZipAesDecryptor::Start::Failed:
      *reason = "cannot open " + item_ + ": the decryption cannot start";
      return false;
  }
  cipherLeft_ = format_.rawBytes - overhead;
  return true;
}

// The reading stage: the next chunk of plaintext (still deflated), or at the end, once the
// member's code was checked, an empty last chunk.
void ZipAesItemReader::produce(ByteChunk& chunk) {
  chunk.bytes.clear();
  chunk.last = false;
  chunk.failure.clear();
  if (cipherLeft_ == 0) {
    std::array<unsigned char, WinZipAesDecryptor::kCodeBytes> code{};
    if (!readRaw(code.data(), code.size(), chunk.failure)) return;
    if (!decryptor_.authentic(code)) {
      chunk.failure = "cannot read " + item_ + ": its authentication code does not match (wrong password or damaged data)";
      return;
    }
    chunk.last = true;
    return;
  }
  const std::size_t count = static_cast<std::size_t>(std::min<std::uint64_t>(cipherLeft_, kChunkBytes));
  chunk.bytes.resize(count);
  if (!readRaw(chunk.bytes.data(), count, chunk.failure)) return;
  if (!decryptor_.decrypt(chunk.bytes)) {
    chunk.failure = "cannot read " + item_ + ": the decryption failed";
    return;
  }
  cipherLeft_ -= count;
}

bool ZipAesItemReader::deliver(const unsigned char* data, std::size_t count) {
  if (count == 0) return true;
  unpacked_ += count;
  if (unpacked_ > format_.allowed) {
    failure_ = item_ + " unpacks to more than the " + std::to_string(format_.allowed) +
               (format_.sizeStated ? " bytes it states" : " bytes it may have");
    return false;
  }
  if (format_.crc) crc_ = static_cast<std::uint32_t>(crc32_z(crc_, data, count));
  if (!writeAllBytes(fd_, data, count)) {
    failure_ = "cannot write " + target_.string() + ": " + std::strerror(errno);
    return false;
  }
  return true;
}

// The writing stage: inflates (or takes) a chunk, counts, checks and writes what it yields.
bool ZipAesItemReader::consume(const ByteChunk& chunk) {
  if (!chunk.failure.empty()) {
    failure_ = chunk.failure;
    return false;
  }
  if (!format_.deflated) {
    if (!deliver(chunk.bytes.data(), chunk.bytes.size())) return false;
    return !chunk.last || finish();
  }
  // Bytes after the end of the deflated stream are authenticated but unused.
  z_stream_s& stream = *inflate_;
  stream.next_in = const_cast<unsigned char*>(chunk.bytes.data());
  stream.avail_in = static_cast<uInt>(chunk.bytes.size());
  // Runs at least once: a full output buffer may have left bytes inside the inflater.
  bool more = true;
  while (!streamEnded_ && more) {
    stream.next_out = output_.data();
    stream.avail_out = static_cast<uInt>(output_.size());
    const int status = inflate(&stream, Z_NO_FLUSH);
    if (status != Z_OK && status != Z_STREAM_END && status != Z_BUF_ERROR) {
      failure_ = "cannot read " + item_ + ": " + libzipText(ZIP_ER_COMPRESSED_DATA);
      return false;
    }
    if (!deliver(output_.data(), output_.size() - stream.avail_out)) return false;
    if (status == Z_STREAM_END) streamEnded_ = true;
    if (status == Z_BUF_ERROR) break;  // no progress without more input
    more = stream.avail_in > 0 || stream.avail_out == 0;
  }
  return !chunk.last || finish();
}

// After the code matched: the checks only the whole item allows.
bool ZipAesItemReader::finish() {
  if (format_.deflated && !streamEnded_) {
    failure_ = "cannot read " + item_ + ": " + libzipText(ZIP_ER_EOF);
    return false;
  }
  if (format_.sizeStated && unpacked_ != format_.allowed) {
    failure_ = item_ + " unpacks to " + std::to_string(unpacked_) + " bytes, not the " +
               std::to_string(format_.allowed) + " it states";
    return false;
  }
  if (format_.crc && crc_ != *format_.crc) {
    failure_ = "cannot read " + item_ + ": " + libzipText(ZIP_ER_CRC);
    return false;
  }
  return true;
}

bool ZipAesItemReader::runInThreads() {
  ChunkPipe pipe(kChunksInFlight);
  // The reader thread touches only the raw member and the decryptor; this thread only the rest.
  std::thread reader;
  try {
    reader = std::thread([this, &pipe] {
      try {
        for (;;) {
          ByteChunk chunk;
          if (!pipe.takeBuffer(chunk.bytes)) break;
          try {
            produce(chunk);
          } catch (const std::exception& error) {
            chunk.failure = "cannot read " + item_ + ": " + error.what();
          }
          const bool end = chunk.last || !chunk.failure.empty();
          pipe.push(std::move(chunk));
          if (end) break;
        }
      } catch (...) {
        // Out of memory even for the failure: the consumer learns it from the pipe below.
      }
      pipe.producerGone();
    });
  } catch (const std::system_error&) {
    return false;
  }
  // However this side ends, the reader is stopped and waited for before the pipe goes.
  struct StopReader {
    ChunkPipe& pipe;
    std::thread& thread;
    ~StopReader() {
      pipe.stop();
      thread.join();
    }
  } stopReader{pipe, reader};
  try {
    for (;;) {
      std::optional<ByteChunk> chunk = pipe.pop();
      if (!chunk) {
        failure_ = "cannot read " + item_ + ": the reading stopped early";
        break;
      }
      const bool ok = consume(*chunk);
      const bool end = chunk->last || !chunk->failure.empty();
      pipe.giveBack(std::move(chunk->bytes));
      if (!ok || end) break;
    }
  } catch (const std::exception& error) {
    failure_ = "cannot read " + item_ + ": " + error.what();
  }
  return true;
}

void ZipAesItemReader::runInTurn() {
  try {
    ByteChunk chunk;
    for (;;) {
      produce(chunk);
      if (!consume(chunk) || chunk.last) return;
    }
  } catch (const std::exception& error) {
    failure_ = "cannot read " + item_ + ": " + error.what();
  }
}

bool ZipAesItemReader::unpackTo(int fd, const std::filesystem::path& target, std::string* failure) {
  fd_ = fd;
  target_ = target;
  unpacked_ = 0;
  crc_ = static_cast<std::uint32_t>(crc32_z(0, nullptr, 0));
  streamEnded_ = false;
  failure_.clear();
  output_.assign(kOutputBytes, 0);
  if (format_.deflated) {
    inflate_.reset(new z_stream_s{});
    if (inflateInit2(inflate_.get(), -MAX_WBITS) != Z_OK) {
      inflate_.reset();
      *failure = "cannot read " + item_ + ": " + libzipText(ZIP_ER_MEMORY);
      return false;
    }
  }
  if (!runInThreads()) runInTurn();  // no thread to be had: one stage after the other
  inflate_.reset();
  if (!failure_.empty()) {
    *failure = failure_;
    return false;
  }
  return true;
}

}  // namespace fintrel
