#include "core/planfile/CRateManager.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <thread>

#include "core/platform/AtomicFile.h"
#include "core/platform/TextConversion.h"

static_assert(std::endian::native == std::endian::little, "the table file is little-endian");

namespace {

constexpr size_t kChunkBytes = 65536;
constexpr int64_t kHeaderBytes = 12;
constexpr int64_t kDaySlotBytes = 4LL * CRateManager::kCurrenciesPerDay;
constexpr int kOpenAttempts = 10;
constexpr auto kRetryDelay = std::chrono::milliseconds(500);

// The file-system form of a path; empty when the path cannot name a file.
std::string nativePath(const std::u16string& path) {
  if (path.empty() || path.find(u'\0') != std::u16string::npos) return {};
  return fintrel::utf16ToUtf8(path);
}

// Reads up to size bytes at offset (fewer only at the end of the file); -1 on a read error.
ssize_t readAt(int fd, unsigned char* data, size_t size, off_t offset) {
  size_t done = 0;
  while (done < size) {
    ssize_t got = ::pread(fd, data + done, size - done, offset + static_cast<off_t>(done));
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return -1;
    if (got == 0) break;
    done += static_cast<size_t>(got);
  }
  return static_cast<ssize_t>(done);
}

void putInt32(unsigned char* at, int32_t value) { std::memcpy(at, &value, 4); }

int32_t getInt32(const unsigned char* at) {
  int32_t value;
  std::memcpy(&value, at, 4);
  return value;
}

// Closes a descriptor unless released.
struct FdGuard {
  int fd;
  ~FdGuard() {
    if (fd >= 0) ::close(fd);
  }
  int release() {
    int r = fd;
    fd = -1;
    return r;
  }
};

}  // namespace

CRateManager::CRateManager() = default;

CRateManager::~CRateManager() {
  std::lock_guard<std::mutex> guard(lock);
  closeLocked();
}

void CRateManager::openRateFile(const std::u16string& path) {
  std::lock_guard<std::mutex> guard(lock);
  closeLocked();
  filePath = path;
  baseYear = 2000;
  baseMonth = 1;
  baseDay = 1;
  std::string native = nativePath(path);
  if (native.empty()) return;
  struct stat info;
  if (::stat(native.c_str(), &info) == 0 || errno != ENOENT)
    openExisting();
  else
    createNewTable();
}

bool CRateManager::openExisting() {
  std::string native = nativePath(filePath);
  for (int attempt = 0; attempt < kOpenAttempts; ++attempt) {
    int fd = ::open(native.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd >= 0) {
      if (::flock(fd, LOCK_EX | LOCK_NB) == 0) return lockAndLoad(fd);
      ::close(fd);
    }
    std::this_thread::sleep_for(kRetryDelay);
  }
  return false;
}

// Takes over a descriptor that already holds the lock and reads the header; the cells are read
// on first use.
bool CRateManager::lockAndLoad(int fd) {
  FdGuard owned{fd};
  struct stat info;
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) return false;
  // A file too short to hold its header cannot be addressed: refuse it rather than guess.
  unsigned char header[kHeaderBytes];
  if (info.st_size < kHeaderBytes || readAt(fd, header, sizeof header, 0) != kHeaderBytes) return false;
  rateFile = owned.release();
  opened = true;
  loaded = false;
  dirty = false;
  baseYear = getInt32(header);
  baseMonth = getInt32(header + 4);
  baseDay = getInt32(header + 8);
  return true;
}

bool CRateManager::createNewTable() {
  std::string native = nativePath(filePath);
  // Built beside the target and renamed into place, so that no half-written table is ever
  // found under the real name.
  std::string temporary = native + ".XXXXXX";
  int tmpFd = ::mkstemp(temporary.data());
  if (tmpFd < 0) return false;
  bool written;
  std::vector<unsigned char> image(static_cast<size_t>(kNewTableBytes));
  {
    FdGuard tmp{tmpFd};
    ::fchmod(tmpFd, 0644);
    putInt32(image.data(), 2000);
    putInt32(image.data() + 4, 1);
    putInt32(image.data() + 8, 1);
    const float one = 1.0f;
    for (size_t pos = kHeaderBytes; pos < image.size(); pos += 4) std::memcpy(image.data() + pos, &one, 4);
    written = fintrel::writeAllBytes(tmpFd, image.data(), image.size()) && ::fsync(tmpFd) == 0;
    if (::close(tmp.release()) != 0) written = false;
  }
  if (!written || ::rename(temporary.c_str(), native.c_str()) != 0) {
    ::unlink(temporary.c_str());
    return false;
  }
  int fd = ::open(native.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    ::close(fd);
    return false;
  }
  if (!lockAndLoad(fd)) return false;
  // The image just written is the file: no need to read it back on first use.
  memoryImage.swap(image);
  loaded = true;
  return true;
}

bool CRateManager::isOpen() const {
  std::lock_guard<std::mutex> guard(lock);
  return opened;
}

void CRateManager::loadRateFile() {
  std::lock_guard<std::mutex> guard(lock);
  loadLocked();
}

void CRateManager::loadLocked() {
  if (readImageLocked()) dirty = false;
}

bool CRateManager::readImageLocked() const {
  if (!opened) return false;
  struct stat info;
  if (::fstat(rateFile, &info) != 0 || info.st_size < 0) return false;  // keep the image as it was
  // One read into a buffer of the file's size: growing the image chunk by chunk copied it
  // several times over. Nothing loaded yet: the read goes into the image's own buffer, which the
  // previous plan's table left allocated, instead of into fresh pages for every plan opened.
  std::vector<unsigned char> fresh;
  std::vector<unsigned char>& image = loaded ? fresh : memoryImage;
  image.resize(static_cast<size_t>(info.st_size));
  const ssize_t got = readAt(rateFile, image.data(), image.size(), 0);
  if (got < 0) {
    if (!loaded) memoryImage.clear();
    return false;
  }
  image.resize(static_cast<size_t>(got));  // the file got shorter since fstat
  if (loaded) memoryImage.swap(fresh);
  loaded = true;
  return true;
}

bool CRateManager::ensureLoaded() const { return loaded || readImageLocked(); }

bool CRateManager::saveRateFile() {
  std::lock_guard<std::mutex> guard(lock);
  return saveLocked();
}

bool CRateManager::saveLocked() {
  if (!opened) return false;
  if (!dirty) return true;
  // The descriptor that holds the lock stays open; the image goes through a second one, so
  // the file is never left unlocked in between.
  std::string native = nativePath(filePath);
  int fd = ::open(native.c_str(), O_WRONLY | O_CLOEXEC);
  if (fd < 0) return false;
  FdGuard out{fd};
  bool ok = fintrel::writeAllBytes(fd, memoryImage.data(), memoryImage.size(), kChunkBytes) && ::fsync(fd) == 0;
  if (::close(out.release()) != 0) ok = false;
  if (ok) dirty = false;
  return ok;
}

void CRateManager::closeRateFile() {
  std::lock_guard<std::mutex> guard(lock);
  closeLocked();
}

void CRateManager::closeLocked() {
  if (!opened) return;
  saveLocked();
  opened = false;
  loaded = false;
  dirty = false;
  ::close(rateFile);  // releases the flock
  rateFile = -1;
  memoryImage.clear();  // the buffer stays for the next table's image
}

bool CRateManager::exportRateFile(const std::u16string& path) {
  std::lock_guard<std::mutex> guard(lock);
  if (!opened || !ensureLoaded()) return false;
  std::string native = nativePath(path);
  if (native.empty()) return false;
  int fd = ::open(native.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) return false;
  FdGuard out{fd};
  bool ok = fintrel::writeAllBytes(fd, memoryImage.data(), memoryImage.size()) && ::fsync(fd) == 0;
  if (::close(out.release()) != 0) ok = false;
  return ok;
}

// Byte position of a cell, or -1 when the cell does not lie wholly inside the cell area.
int64_t CRateManager::cellPosition(int32_t year, int32_t month, int32_t day, int32_t currency) const {
  // Ids outside 1..170 would address another currency's (or another day's) cell.
  if (currency < 1 || currency > kCurrenciesPerDay) return -1;
  int64_t index = ((static_cast<int64_t>(year) - baseYear) * 12 + (static_cast<int64_t>(month) - baseMonth)) * 32;
  index = (index + (static_cast<int64_t>(day) - baseDay)) * kCurrenciesPerDay + (currency - 1);
  // A negative index would reach into the header.
  if (index < 0) return -1;
  int64_t position = kHeaderBytes + 4 * index;
  if (position + 4 > static_cast<int64_t>(memoryImage.size())) return -1;
  return position;
}

float CRateManager::cellAt(int64_t position) const {
  float value;
  std::memcpy(&value, memoryImage.data() + position, 4);
  return value;
}

void CRateManager::setCell(int64_t position, float value) {
  unsigned char* cell = memoryImage.data() + position;
  if (std::memcmp(cell, &value, 4) == 0) return;
  std::memcpy(cell, &value, 4);
  dirty = true;
}

float CRateManager::readRate(int32_t year, int32_t month, int32_t day, int32_t currency) const {
  std::lock_guard<std::mutex> guard(lock);
  if (!opened || !ensureLoaded()) return 0.0f;
  year = std::clamp(year, 2000, 2030);
  int64_t position = cellPosition(year, month, day, currency);
  return position < 0 ? 0.0f : cellAt(position);
}

void CRateManager::writeRate(float value, int32_t day, int32_t month, int32_t year, int32_t currency) {
  std::lock_guard<std::mutex> guard(lock);
  if (!opened || !ensureLoaded()) return;
  int64_t position = cellPosition(year, month, day, currency);
  if (position >= 0) setCell(position, value);
}

void CRateManager::writeRateForward(float value, int32_t day, int32_t month, int32_t year, int32_t currency) {
  std::lock_guard<std::mutex> guard(lock);
  if (!opened || !ensureLoaded()) return;
  int64_t position = cellPosition(year, month, day, currency);
  if (position < 0) return;
  const float old = cellAt(position);
  // The first cell always takes the value, even when it held NaN (which equals nothing).
  setCell(position, value);
  const int64_t end = static_cast<int64_t>(memoryImage.size());
  for (position += kDaySlotBytes; position + 4 <= end; position += kDaySlotBytes) {
    if (!(cellAt(position) == old)) break;
    setCell(position, value);
  }
}
