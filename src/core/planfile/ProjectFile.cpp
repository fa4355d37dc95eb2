/*
 * Opens a stored plan in stages. The header is parsed from the raw bytes, the password entered is
 * turned into a digest and compared with the stored verifier, and the zip behind the header is
 * unpacked under temporary names that a last step renames. The header's zip offset and file size
 * tell the extraction where the zip lies, and the digest serves as the zip's password. An
 * extraction object keeps the temporary paths as its record of what is still to be removed, so its
 * extract must succeed before its commit, and each rename takes one path off that record.
 */
#include "core/planfile/ProjectFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <exception>
#include <system_error>
#include <thread>

#include "core/platform/AtomicFile.h"
#include "core/platform/NumberText.h"
#include "core/platform/RegularFile.h"
#include "core/platform/TextConversion.h"
#include "core/services/AnsiText.h"
#include "core/services/CKyMd5.h"
#include "core/services/CLanguage.h"
#include "core/services/CTime.h"
#include "core/services/IUiServices.h"
#include "core/planfile/ProjectPassword.h"
#include "core/planfile/ProjectZip.h"

namespace fintrel {
namespace {

// The end-of-central-directory record alone.
constexpr std::uint64_t kSmallestZipBytes = 22;

void setError(std::string* error, std::string text) {
  if (error != nullptr) *error = std::move(text);
}

// Lowest byte first, whatever the byte order of the machine: 0x01020304 is appended as 04 03 02
// 01.
void appendLittleEndian32(std::string& out, std::uint32_t value) {
  for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<char>((value >> shift) & 0xFF));
}

// Each byte is widened to 32 bits unsigned before its shift; a top byte of 0x80 or more would
// otherwise be shifted into the sign bit of an int.
std::uint32_t littleEndian32(const unsigned char* bytes) {
  return static_cast<std::uint32_t>(bytes[0]) | (static_cast<std::uint32_t>(bytes[1]) << 8) |
         (static_cast<std::uint32_t>(bytes[2]) << 16) | (static_cast<std::uint32_t>(bytes[3]) << 24);
}

// Reads exactly count bytes at the file's position; false on a short read or an error.
bool readExactly(int fd, void* buffer, std::size_t count) {
  auto* out = static_cast<unsigned char*>(buffer);
  while (count > 0) {
    const ssize_t got = ::read(fd, out, count);
    // A signal may interrupt the read before any byte arrives; that is no failure, so the same
    // read is tried again.
    if (got < 0 && errno == EINTR) continue;
    // Zero means the file ended before count bytes were there. The buffer may be partly filled by
    // then.
    if (got <= 0) return false;
    out += got;
    count -= static_cast<std::size_t>(got);
  }
  return true;
}

// Owns one descriptor and closes it on every way out of the scope. A negative value, from a failed
// open, is accepted and not closed; copying is barred because two owners would close the same
// number twice.
class FileDescriptor {
 public:
  explicit FileDescriptor(int fd) : fd_(fd) {}
  ~FileDescriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  int get() const { return fd_; }

 private:
  int fd_;
};

// A new empty file beside the final name, created exclusively so nothing of someone else's is
// overwritten or followed.
std::optional<std::filesystem::path> createTemporaryBeside(const std::filesystem::path& folder,
                                                           const std::string& name) {
  for (int attempt = 0; attempt < 16; ++attempt) {
    std::filesystem::path candidate = folder / ("." + name + ".~part-" + randomFileTag());
    // O_EXCL makes the open fail when the name exists, even as a symbolic link. Mode 0600 keeps
    // the unpacked plan from other users' accounts.
    const int fd = ::open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd >= 0) {
      ::close(fd);
      return candidate;
    }
    // Only a name already taken is worth another tag. Any other error, such as a missing folder or
    // a full disk, would come back each time, and the caller puts its errno into the message.
    if (errno != EEXIST) return std::nullopt;
  }
  return std::nullopt;
}

// Clearing the path marks the file as dealt with, even when the removal failed, so a second call
// does nothing.
void removeQuietly(std::filesystem::path& path) {
  if (path.empty()) return;
  std::error_code ignored;
  std::filesystem::remove(path, ignored);
  path.clear();
}

}  // namespace

// The length is settled first, so the indexes below stay in range. Upper-case digits, dots and
// slashes all fail the test of the first 32 characters.
bool isValidProjectItemName(std::string_view name) {
  if (name.size() != 33) return false;
  for (std::size_t i = 0; i < 32; ++i) {
    const char c = name[i];
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  }
  return name[32] == 'd' || name[32] == 'z';
}

// The length field counts UTF-16 units, not characters, so a character outside the basic plane
// counts as two. A verifier of 32 units and a hint of 3 give N = 35 and a header of 14 + 70 = 84
// bytes. The verifier's length is not checked here, yet the reader cuts the text at 32 units: a
// shorter one would take in the start of the hint.
std::string projectFileHeaderBytes(std::uint32_t zipLength, std::u16string_view verifier, std::u16string_view hint) {
  const std::size_t units = verifier.size() + hint.size();
  std::string out;
  out.reserve(kProjectFileHeaderFixedBytes + 2 * units);
  out.append(kProjectFileTag);
  appendLittleEndian32(out, zipLength);
  appendLittleEndian32(out, static_cast<std::uint32_t>(units));
  for (std::u16string_view part : {verifier, hint}) {
    for (char16_t unit : part) {
      out.push_back(static_cast<char>(unit & 0xFF));
      out.push_back(static_cast<char>((unit >> 8) & 0xFF));
    }
  }
  return out;
}

// The checks go from "another kind of file" to "broken project file", so a foreign file is not
// reported as damaged. The caller's header is assigned only at the end and keeps its old content
// on every failure; NotProjectFile leaves *error untouched as well.
ProjectFileStatus readProjectFileHeader(const std::filesystem::path& file, ProjectFileHeader& header,
                                        std::string* error) {
  bool notRegular = false;
  FileDescriptor fd(openRegularFile(file, O_RDONLY, &notRegular));
  struct stat info {};
  // The size is taken from the open descriptor, so it belongs to the very file that is read below,
  // even if the path is replaced meanwhile.
  if (fd.get() < 0 || ::fstat(fd.get(), &info) != 0) {
    setError(error, notRegular ? file.string() + " is not a regular file"
                               : "cannot open " + file.string() + ": " + std::strerror(errno));
    return ProjectFileStatus::Unreadable;
  }
  const auto fileSize = static_cast<std::uint64_t>(info.st_size);
  unsigned char fixed[kProjectFileHeaderFixedBytes];
  if (fileSize < kProjectFileTag.size()) return ProjectFileStatus::NotProjectFile;
  if (!readExactly(fd.get(), fixed, kProjectFileTag.size())) {
    setError(error, "cannot read " + file.string());
    return ProjectFileStatus::Unreadable;
  }
  if (std::memcmp(fixed, kProjectFileTag.data(), kProjectFileTag.size()) != 0) return ProjectFileStatus::NotProjectFile;
  // With the tag in place, a file of 6 to 13 bytes is a project file cut short, hence Damaged and
  // not NotProjectFile.
  if (fileSize < kProjectFileHeaderFixedBytes ||
      !readExactly(fd.get(), fixed + kProjectFileTag.size(), kProjectFileHeaderFixedBytes - kProjectFileTag.size())) {
    setError(error, file.string() + " ends inside its header");
    return ProjectFileStatus::Damaged;
  }
  ProjectFileHeader result;
  result.fileSize = fileSize;
  result.zipLength = littleEndian32(fixed + 6);
  result.textUnits = littleEndian32(fixed + 10);
  // N is widened before it is doubled. The largest N, 4,294,967,295, gives 8,589,934,604 here and
  // fails the size check below, where 32-bit arithmetic would wrap to a small offset and pass.
  result.zipOffset = kProjectFileHeaderFixedBytes + 2 * static_cast<std::uint64_t>(result.textUnits);
  // The header text must leave room for a zip behind it (at least its end record).
  if (result.zipOffset + kSmallestZipBytes > fileSize) {
    setError(error, file.string() + ": the header text runs past the end of the file");
    return ProjectFileStatus::Damaged;
  }
  // Only the text up to its first zero unit counts, so reading stops there.
  std::u16string text;
  std::uint64_t remaining = result.textUnits;
  std::string chunk;
  bool ended = false;
  while (remaining > 0 && !ended) {
    // At most 65,536 bytes are read at a time, so a long run of text behind an early zero unit is
    // neither read in full nor kept in memory.
    const std::size_t units = static_cast<std::size_t>(std::min<std::uint64_t>(remaining, 32768));
    chunk.resize(2 * units);
    if (!readExactly(fd.get(), chunk.data(), chunk.size())) {
      setError(error, "cannot read " + file.string());
      return ProjectFileStatus::Unreadable;
    }
    for (std::size_t i = 0; i < units; ++i) {
      // The casts to unsigned char keep a byte of 0x80 or more from being sign-extended and
      // setting the upper bits of the unit.
      const auto unit = static_cast<char16_t>(static_cast<unsigned char>(chunk[2 * i]) |
                                              (static_cast<unsigned char>(chunk[2 * i + 1]) << 8));
      if (unit == 0) {
        ended = true;
        break;
      }
      text.push_back(unit);
    }
    remaining -= units;
  }
  // A text of 40 units gives a verifier of 32 and a hint of 8; one of 10 units gives a short
  // verifier and no hint. The size test on the hint is needed because substr throws when its start
  // lies past the end.
  result.verifier = text.substr(0, std::min(text.size(), kProjectFileVerifierUnits));
  if (text.size() > kProjectFileVerifierUnits) result.hint = text.substr(kProjectFileVerifierUnits);
  header = std::move(result);
  return ProjectFileStatus::Ok;
}

// An empty string and an empty optional mean different things to the caller: the first opens a
// plan without password, the second is a cancelled prompt. There is no limit on the number of
// attempts.
std::optional<std::u16string> askProjectPassword(IUiServices& ui, const std::u16string& filePath,
                                                 const ProjectFileHeader& header) {
  if (header.verifier == noPasswordVerifier()) return std::u16string();
  bool first = true;
  for (;;) {
    const PasswordPromptAnswer answer = ui.askPassword(filePath, first ? std::u16string() : header.hint);
    if (!answer.ok) return std::nullopt;
    std::u16string digest = projectPasswordDigest(answer.entry);
    // The entry is hashed to the digest and the digest to the verifier, and the digest is what is
    // returned, since the zip needs it. An empty entry also has a digest of 32 digits, so it does
    // not count as "no password".
    if (projectPasswordVerifier(digest) == header.verifier) return digest;
    const CLanguage& language = languageObject();
    ui.showMessage(language.currentTexts(172), language.currentTexts(177), MessageIcon::Exclamation,
                   MessageButtons::Ok);
    first = false;
  }
}

// The name depends on the clock alone, to the second: two plans opened within the same second get
// the same name.
std::u16string openedPlanWorkingName() {
  const CTime now = CTime::getCurrentTime();
  std::u16string digits;
  for (int part : {now.getYear(), now.getMonth(), now.getDay(), now.getHour(), now.getMinute(), now.getSecond()}) {
    digits += integerText16(part);
  }
  return CKyMd5::getHash(digits) + u".rts";
}

ProjectItemLimits projectItemLimits(const std::filesystem::path& folder) {
  ProjectItemLimits limits;
  struct statvfs info {};
  if (::statvfs(folder.c_str(), &info) == 0) {
    // f_bavail counts the blocks an ordinary user may still take, in units of f_frsize: 1,000
    // blocks of 4,096 bytes are 4,096,000 bytes. Both are widened first so that the product is
    // computed in 64 bits.
    limits.freeBytes = static_cast<std::uint64_t>(info.f_bavail) * static_cast<std::uint64_t>(info.f_frsize);
  }
  return limits;
}

// After a successful commit both temporary paths are empty, so this leaves the files in place.
ProjectFileExtraction::~ProjectFileExtraction() { discard(); }

void ProjectFileExtraction::discard() {
  removeQuietly(databaseTemp_);
  removeQuietly(tableTemp_);
}

// Names and sizes are judged from the zip's directory first, then both temporary files are
// created, and only then is data unpacked. The stored names are set last, so they stay empty after
// a failure.
bool ProjectFileExtraction::extract(const std::filesystem::path& file, const ProjectFileHeader& header,
                                    std::u16string_view passwordDigest, const std::filesystem::path& workingFolder,
                                    std::string* error) {
  // Clears away what an earlier extract on the same object left uncommitted; its paths would be
  // overwritten below and the files forgotten.
  discard();
  databaseName_.clear();
  tableName_.clear();
  databaseNameBytes_.clear();
  tableNameBytes_.clear();
  folder_ = workingFolder;

  ZipReader reader;
  // Tested before the subtraction, which is unsigned and would turn an offset past the end into a
  // huge length.
  if (header.zipOffset >= header.fileSize ||
      !reader.open(file, header.zipOffset, header.fileSize - header.zipOffset, error)) {
    if (header.zipOffset >= header.fileSize) setError(error, "no zip data in " + file.string());
    return false;
  }
  // Items behind the first two are ignored.
  if (reader.itemCount() < 2) {
    setError(error, file.string() + " does not hold a plan");
    return false;
  }
  const std::optional<std::string> databaseName = reader.itemName(0);
  const std::optional<std::string> tableName = reader.itemName(1);
  // Equal names would make the second rename in commit replace the database with the table.
  if (!databaseName || !tableName || !isValidProjectItemName(*databaseName) || !isValidProjectItemName(*tableName) ||
      *databaseName == *tableName) {
    setError(error, file.string() + " holds items of unexpected names");
    return false;
  }
  // The sizes are checked before anything is written: a small file may claim gigabytes.
  const ProjectItemLimits limits = limits_ ? *limits_ : projectItemLimits(workingFolder);
  const std::optional<std::uint64_t> databaseSize = reader.itemSize(0);
  const std::optional<std::uint64_t> tableSize = reader.itemSize(1);
  if (!databaseSize || !tableSize) {
    setError(error, file.string() + " does not state the sizes of its items");
    return false;
  }
  if (*databaseSize > limits.databaseBytes) {
    setError(error, file.string() + ": its database would unpack to " + std::to_string(*databaseSize) +
                        " bytes, more than a plan's database may have (" + std::to_string(limits.databaseBytes) + ")");
    return false;
  }
  if (*tableSize > limits.tableBytes) {
    setError(error, file.string() + ": its exchange-rate table would unpack to " + std::to_string(*tableSize) +
                        " bytes, more than a table has (" + std::to_string(limits.tableBytes) + ")");
    return false;
  }
  // Both unpacked files lie side by side in the folder, so their sum has to fit, not just the
  // larger one.
  if (*databaseSize + *tableSize > limits.freeBytes) {
    setError(error, file.string() + " unpacks to " + std::to_string(*databaseSize + *tableSize) + " bytes, but " +
                        workingFolder.string() + " has only " + std::to_string(limits.freeBytes) + " bytes free");
    return false;
  }
  const std::string password = toAnsiText(passwordDigest);
  std::optional<std::filesystem::path> databaseTemp = createTemporaryBeside(workingFolder, *databaseName);
  if (!databaseTemp) {
    setError(error, "cannot create a file in " + workingFolder.string() + ": " + std::strerror(errno));
    return false;
  }
  // Stored in the member at once, so that discard and the destructor find the file from here on.
  databaseTemp_ = *databaseTemp;
  std::optional<std::filesystem::path> tableTemp = createTemporaryBeside(workingFolder, *tableName);
  if (!tableTemp) {
    // The message is built before discard, because removing a file can change errno.
    setError(error, "cannot create a file in " + workingFolder.string() + ": " + std::strerror(errno));
    discard();
    return false;
  }
  tableTemp_ = *tableTemp;
  // The two items unpack at the same time, each through a reader of its own: the exchange-rate
  // table is about as large as the database of a plan of 100,000 transactions.
  bool tableUnpacked = false;
  std::string tableError;
  // Runs on the worker thread and writes only the two table variables and the table's file; the
  // others read them after the join. A std::exception becomes tableError, since one that left the
  // thread's function would end the process.
  const auto unpackTable = [&] {
    try {
      ZipReader tableReader;
      tableUnpacked = tableReader.open(file, header.zipOffset, header.fileSize - header.zipOffset, &tableError) &&
                      tableReader.extractItem(1, password, tableTemp_, *tableSize, &tableError);
    } catch (const std::exception& failure) {
      tableError = failure.what();
    }
  };
  std::thread tableWorker;
  try {
    tableWorker = std::thread(unpackTable);
  } catch (const std::system_error&) {
    unpackTable();  // no thread to be had: one after the other
  }
  bool databaseUnpacked = false;
  try {
    databaseUnpacked = reader.extractItem(0, password, databaseTemp_, *databaseSize, error);
  } catch (...) {
    // The worker must be finished before discard deletes the file it writes and before the locals
    // it refers to go away. Destroying a thread that is still joinable would end the process too.
    if (tableWorker.joinable()) tableWorker.join();
    discard();
    throw;
  }
  if (tableWorker.joinable()) tableWorker.join();
  if (!databaseUnpacked || !tableUnpacked) {
    // When both items fail, the database's reason stays in *error; the table's is passed on only
    // if the database was unpacked.
    if (databaseUnpacked) setError(error, tableError);
    discard();
    return false;
  }
  databaseNameBytes_ = *databaseName;
  tableNameBytes_ = *tableName;
  databaseName_ = asciiToUtf16(*databaseName);
  tableName_ = asciiToUtf16(*tableName);
  return true;
}

// Works once per successful extract: afterwards both temporary paths are empty and a second call
// reports that nothing was unpacked.
bool ProjectFileExtraction::commit(std::string* error) {
  if (databaseTemp_.empty() || tableTemp_.empty()) {
    setError(error, "nothing was unpacked");
    return false;
  }
  // A journal, WAL or SHM file beside the database's name belongs to another database: SQLite
  // would roll it into the unpacked plan.
  for (const char* sidecar : {"-journal", "-wal", "-shm"}) {
    const std::filesystem::path stale = databasePath().string() + sidecar;
    // ENOENT is the usual case, as there is seldom a file to remove. Any other error stops the
    // commit before either item has been renamed.
    if (::unlink(stale.c_str()) != 0 && errno != ENOENT) {
      setError(error, "cannot remove " + stale.string() + ": " + std::strerror(errno));
      discard();
      return false;
    }
  }
  // The database goes first and the table second. Both temporary files lie in the target folder,
  // so each rename stays within one file system and replaces its target in one step.
  for (auto* temp : {&databaseTemp_, &tableTemp_}) {
    const std::filesystem::path target = temp == &databaseTemp_ ? databasePath() : tablePath();
    if (::rename(temp->c_str(), target.c_str()) != 0) {
      setError(error, "cannot create " + target.string() + ": " + std::strerror(errno));
      // The database already has its final name here and is no longer known to discard, so it is
      // removed by hand; a plan without its table must not stay behind.
      if (temp == &tableTemp_) {
        std::error_code ignored;
        std::filesystem::remove(databasePath(), ignored);
      }
      discard();
      return false;
    }
    temp->clear();
  }
  return true;
}

}  // namespace fintrel
