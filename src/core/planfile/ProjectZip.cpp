/*
 * Packs files into a zip archive with libzip and unpacks single items from a zip that sits in a
 * byte range of a larger file. Writing queues the items first and produces the archive when it is
 * closed. Reading needs a successful open first; an item's stated figures are then checked against
 * the caller's limit, and the data goes either through libzip or, for AES items, through a
 * separate reader. Both ways write to a target descriptor and end in the same closing step, which
 * removes the target if anything failed. Handles belong to smart pointers and are released by hand
 * where libzip takes them over.
 */
#include "core/planfile/ProjectZip.h"

#include "core/planfile/ZipAesItemReader.h"

#include <fcntl.h>
#include <unistd.h>
#include <zip.h>

#include <cerrno>
#include <cstring>
#include <system_error>
#include <utility>

#include "core/platform/AtomicFile.h"

namespace fintrel {
namespace {

// Callers may pass a null error pointer when they do not want the reason.
void setError(std::string* error, std::string text) {
  if (error != nullptr) *error = std::move(text);
}

// The text belongs to the archive, so it is copied into a string before the archive can go away.
std::string archiveError(zip_t* archive) { return zip_error_strerror(zip_get_error(archive)); }

// 0 stands for anything other than WinZip AES, and sends the item down the libzip path in
// extractItem.
int aesKeyBits(zip_uint16_t method) {
  switch (method) {
    case ZIP_EM_AES_128:
      return 128;
    case ZIP_EM_AES_192:
      return 192;
    case ZIP_EM_AES_256:
      return 256;
    default:
      return 0;
  }
}

// Creates target for an item's bytes, replacing a file there.
int createTarget(const std::filesystem::path& target, std::string* error) {
  // O_NOFOLLOW makes the open fail if the target itself is a symbolic link. O_TRUNC empties an
  // existing file, and a newly created one is open to its owner only.
  const int fd = ::open(target.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0) setError(error, "cannot create " + target.string() + ": " + std::strerror(errno));
  return fd;
}

// Closes an item's target; a failure, before or at the close, removes the file and is reported.
bool closeTarget(int fd, const std::filesystem::path& target, std::string failure, std::string* error) {
  // The close has to stand first in the condition: the other way round, an earlier failure would
  // skip it and leak the descriptor. An earlier failure also keeps its own text, because it is the
  // cause and the close error at most a consequence.
  if (::close(fd) != 0 && failure.empty()) failure = "cannot write " + target.string() + ": " + std::strerror(errno);
  if (failure.empty()) return true;
  ::unlink(target.c_str());
  setError(error, std::move(failure));
  return false;
}

}  // namespace

void ZipArchiveDiscard::operator()(zip* archive) const {
  if (archive != nullptr) zip_discard(archive);
}

void ZipEntryClose::operator()(zip_file* entry) const {
  if (entry != nullptr) zip_fclose(entry);
}

void ZipSourceFree::operator()(zip_source* source) const {
  if (source != nullptr) zip_source_free(source);
}

bool writeZipArchive(const std::filesystem::path& zipPath, const std::vector<ZipItemSource>& items,
                     std::string_view password, std::string* error) {
  std::error_code ignored;
  // The result can be ignored: if the old file is still there, ZIP_EXCL makes the open below fail
  // and that is reported.
  std::filesystem::remove(zipPath, ignored);
  int code = 0;
  ZipArchivePtr archive(zip_open(zipPath.c_str(), ZIP_CREATE | ZIP_EXCL, &code));
  if (!archive) {
    // Without an archive there is only a bare code, so it is wrapped in an error object to get its
    // text. The text is copied by setError before zip_error_fini releases it.
    zip_error_t openError;
    zip_error_init_with_code(&openError, code);
    setError(error, "cannot create " + zipPath.string() + ": " + zip_error_strerror(&openError));
    zip_error_fini(&openError);
    return false;
  }
  const std::string passwordText(password);
  for (const ZipItemSource& item : items) {
    // Start 0 and length 0 mean the whole file. libzip reads it during zip_close, so the file must
    // stay in place and unchanged until then.
    ZipSourcePtr source(zip_source_file(archive.get(), item.file.c_str(), 0, 0));
    if (!source) {
      setError(error, "cannot read " + item.file.string() + ": " + archiveError(archive.get()));
      return false;
    }
    // With ZIP_FL_OVERWRITE a repeated stored name replaces the earlier entry: items named A, B, A
    // give two entries, and A holds the third item's file.
    const zip_int64_t index =
        zip_file_add(archive.get(), item.storedName.c_str(), source.get(), ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8);
    if (index < 0) {
      setError(error, "cannot add " + item.file.string() + ": " + archiveError(archive.get()));
      return false;
    }
    // This must wait until the add has succeeded: a failed add leaves the source with us, and the
    // smart pointer then frees it.
    source.release();  // the archive owns it now
    if (zip_set_file_compression(archive.get(), static_cast<zip_uint64_t>(index), ZIP_CM_DEFLATE,
                                 kZipDeflateLevel) != 0) {
      setError(error, "cannot compress " + item.file.string() + ": " + archiveError(archive.get()));
      return false;
    }
    if (!passwordText.empty() &&
        zip_file_set_encryption(archive.get(), static_cast<zip_uint64_t>(index), ZIP_EM_AES_256,
                                passwordText.c_str()) != 0) {
      setError(error, "cannot encrypt " + item.file.string() + ": " + archiveError(archive.get()));
      return false;
    }
  }
  // Everything is written here, so the returns above only discard queued changes. A failed close
  // leaves the archive ours: its error text is taken first, then the handle is dropped, then
  // whatever is at the path is removed.
  if (zip_close(archive.get()) != 0) {
    setError(error, "cannot write " + zipPath.string() + ": " + archiveError(archive.get()));
    archive.reset();
    std::filesystem::remove(zipPath, ignored);
    return false;
  }
  archive.release();  // zip_close freed it
  return true;
}

bool ZipReader::open(const std::filesystem::path& file, std::uint64_t offset, std::uint64_t length,
                     std::string* error) {
  // An archive opened before is dropped even if the new one cannot be opened, so isOpen speaks for
  // the latest call only.
  archive_.reset();
  // libzip takes a length of 0 as "to the end of the file", which would read past the range the
  // caller meant.
  if (length == 0) {
    setError(error, "no zip data in " + file.string());
    return false;
  }
  zip_error_t openError;
  zip_error_init(&openError);
  ZipSourcePtr source(
      zip_source_file_create(file.c_str(), offset, static_cast<zip_int64_t>(length), &openError));
  if (source) {
    // ZIP_CHECKCONS adds consistency checks on the archive's structure. If the open fails, the
    // source is still ours and its smart pointer frees it.
    archive_.reset(zip_open_from_source(source.get(), ZIP_RDONLY | ZIP_CHECKCONS, &openError));
    if (archive_) source.release();  // the archive owns it now
  }
  if (!archive_) setError(error, "cannot read the zip in " + file.string() + ": " + zip_error_strerror(&openError));
  zip_error_fini(&openError);
  return archive_ != nullptr;
}

std::uint64_t ZipReader::itemCount() const {
  if (!archive_) return 0;
  const zip_int64_t count = zip_get_num_entries(archive_.get(), 0);
  return count < 0 ? 0 : static_cast<std::uint64_t>(count);
}

std::optional<std::string> ZipReader::itemName(std::uint64_t index) const {
  if (!archive_) return std::nullopt;
  // ZIP_FL_ENC_RAW hands back the stored bytes without guessing or converting their encoding.
  const char* name = zip_get_name(archive_.get(), index, ZIP_FL_ENC_RAW);
  if (name == nullptr) return std::nullopt;
  return std::string(name);
}

std::optional<std::uint64_t> ZipReader::itemSize(std::uint64_t index) const {
  if (!archive_) return std::nullopt;
  zip_stat_t stat;
  zip_stat_init(&stat);
  // The call can succeed without knowing the size, so the valid bit is tested before the field is
  // used.
  if (zip_stat_index(archive_.get(), index, 0, &stat) != 0 || (stat.valid & ZIP_STAT_SIZE) == 0) return std::nullopt;
  return stat.size;
}

bool ZipReader::extractItem(std::uint64_t index, std::string_view password, const std::filesystem::path& target,
                            std::uint64_t maxBytes, std::string* error) {
  if (!archive_) {
    setError(error, "no zip is open");
    return false;
  }
  const std::string item = "item " + std::to_string(index);
  zip_stat_t stat;
  zip_stat_init(&stat);
  if (zip_stat_index(archive_.get(), index, 0, &stat) != 0) {
    setError(error, "cannot open " + item + ": " + archiveError(archive_.get()));
    return false;
  }
  // An item flagged with an encryption method libzip does not know (the "strong encryption" bit)
  // cannot be read anyway, and libzip 1.7 leaks its sources when asked to open one.
  if ((stat.valid & ZIP_STAT_ENCRYPTION_METHOD) != 0 && stat.encryption_method == ZIP_EM_UNKNOWN) {
    setError(error, "cannot open " + item + ": encryption method not supported");
    return false;
  }
  // The stated size is refused before anything is written; the bytes really unpacked are counted
  // below, since the archive's own word about them is outside input too.
  const bool sizeStated = (stat.valid & ZIP_STAT_SIZE) != 0;
  if (sizeStated && stat.size > maxBytes) {
    setError(error, item + " states " + std::to_string(stat.size) + " bytes, more than the " +
                        std::to_string(maxBytes) + " it may have");
    return false;
  }
  // With maxBytes 5000, an item stating 1000 bytes is stopped once it yields more than 1000, and
  // one stating no size once it yields more than 5000.
  const std::uint64_t allowed = sizeStated ? stat.size : maxBytes;
  // WinZip AES members are decrypted here rather than by libzip, which goes a block at a time.
  const int keyBits = (stat.valid & ZIP_STAT_ENCRYPTION_METHOD) != 0 ? aesKeyBits(stat.encryption_method) : 0;
  // Unencrypted items, traditional encryption, and AES items with another compression method or no
  // stated packed size go on to libzip below.
  if (keyBits != 0 && (stat.valid & ZIP_STAT_COMP_METHOD) != 0 && (stat.valid & ZIP_STAT_COMP_SIZE) != 0 &&
      (stat.comp_method == ZIP_CM_DEFLATE || stat.comp_method == ZIP_CM_STORE)) {
    ZipAesItemFormat format;
    format.keyBits = keyBits;
    format.deflated = stat.comp_method == ZIP_CM_DEFLATE;
    format.rawBytes = stat.comp_size;
    format.allowed = allowed;
    format.sizeStated = sizeStated;
    // libzip states the CRC of an AE-1 member only: AE-2 members leave it zero.
    if ((stat.valid & ZIP_STAT_CRC) != 0) format.crc = stat.crc;
    return extractAesItem(index, format, password, target, error);
  }
  const std::string passwordText(password);
  ZipEntryPtr entry(zip_fopen_index_encrypted(archive_.get(), index, 0,
                                              passwordText.empty() ? nullptr : passwordText.c_str()));
  if (!entry) {
    setError(error, "cannot open " + item + ": " + archiveError(archive_.get()));
    return false;
  }
  // Created only after the entry has opened, so the returns above have no descriptor to close.
  // From here on every way out has to pass through closeTarget.
  const int fd = createTarget(target, error);
  if (fd < 0) return false;
  std::string failure;
  std::string buffer(65536, '\0');
  std::uint64_t unpacked = 0;
  for (;;) {
    // The last read checks the CRC; data is trusted only after it returned 0.
    const zip_int64_t got = zip_fread(entry.get(), buffer.data(), buffer.size());
    if (got < 0) {
      failure = "cannot read " + item + ": " + zip_error_strerror(zip_file_get_error(entry.get()));
      break;
    }
    if (got == 0) break;
    unpacked += static_cast<std::uint64_t>(got);
    // Tested before the write, so the target never receives more than the allowed number of bytes.
    if (unpacked > allowed) {
      failure = item + " unpacks to more than the " + std::to_string(allowed) +
                (sizeStated ? " bytes it states" : " bytes it may have");
      break;
    }
    if (!writeAllBytes(fd, buffer.data(), static_cast<std::size_t>(got))) {
      failure = "cannot write " + target.string() + ": " + std::strerror(errno);
      break;
    }
  }
  return closeTarget(fd, target, std::move(failure), error);
}

bool ZipReader::extractAesItem(std::uint64_t index, const ZipAesItemFormat& format, std::string_view password,
                               const std::filesystem::path& target, std::string* error) {
  const std::string item = "item " + std::to_string(index);
  // ZIP_FL_ENCRYPTED gives the stored bytes, still encrypted and compressed. The entry is declared
  // before the reader that is handed its pointer, so it is destroyed after it.
  ZipEntryPtr raw(zip_fopen_index(archive_.get(), index, ZIP_FL_ENCRYPTED));
  if (!raw) {
    setError(error, "cannot open " + item + ": " + archiveError(archive_.get()));
    return false;
  }
  ZipAesItemReader reader(raw.get(), format, item);
  std::string failure;
  // The reader has to accept the password before a target file is created.
  if (!reader.open(password, &failure)) {
    setError(error, failure);
    return false;
  }
  const int fd = createTarget(target, error);
  if (fd < 0) return false;
  bool unpacked = false;
  // An exception leaving here would skip closeTarget, which would leak the descriptor and leave a
  // partial file behind.
  try {
    unpacked = reader.unpackTo(fd, target, &failure);
  } catch (const std::exception& caught) {
    failure = "cannot read " + item + ": " + caught.what();
  }
  // closeTarget judges by the text alone, so a false result without a reason must be given one or
  // the partial file would count as complete.
  if (!unpacked && failure.empty()) failure = "cannot read " + item;
  return closeTarget(fd, target, std::move(failure), error);
}

}  // namespace fintrel
