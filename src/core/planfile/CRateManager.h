#pragma once
// The exchange-rate table: one 32-bit float per currency and day slot behind a little-endian
// header (base year, month, day). The whole file is held in memory once a cell is first used (a
// table that is opened and closed again unused, like the shared one when a plan opens at start,
// is never read); reads and writes touch the image only, and the image goes back to the file when
// the table is saved or closed. While the table is open its file is held with an exclusive flock,
// so a second opener is refused.

#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "core/model/IRateSource.h"

class CRateManager : public IRateSource {
 public:
  // Cells per day slot: currency ids 1..170 have a cell; higher ids have none.
  static constexpr int32_t kCurrenciesPerDay = 170;
  // Size of a new table: header plus 32 years x 12 months x 32 day slots x 170 cells.
  static constexpr int64_t kNewTableBytes = 12 + 4LL * 32 * 12 * 32 * 170;

  CRateManager();
  virtual ~CRateManager();

  CRateManager(const CRateManager&) = delete;
  CRateManager& operator=(const CRateManager&) = delete;

  // Opens the table file, creating a new table of 1.0 cells when the file does not exist.
  // isOpen() tells the outcome; nothing is reported otherwise.
  virtual void openRateFile(const std::u16string& path);
  virtual bool isOpen() const;
  // Sets the cell and carries the value over the following day slots that still hold the
  // cell's old value.
  virtual void writeRateForward(float value, int32_t day, int32_t month, int32_t year, int32_t currency);
  // The cell's value; 0 when the table is closed or the cell does not exist.
  float readRate(int32_t year, int32_t month, int32_t day, int32_t currency) const override;
  // Writes the image back (when it changed) and closes the file.
  virtual void closeRateFile();
  virtual void writeRate(float value, int32_t day, int32_t month, int32_t year, int32_t currency);

  // Copies the open file into the image.
  void loadRateFile();
  // Copies the image back into the file when it changed; false when that write failed (the
  // changes then stay in the image and the file keeps its old content).
  bool saveRateFile();
  // Writes the whole image to another file; false when the table is closed or the write failed.
  bool exportRateFile(const std::u16string& path);

  const std::u16string& path() const { return filePath; }

 private:
  bool openExisting();
  bool createNewTable();
  bool lockAndLoad(int fd);
  void loadLocked();
  // Reads the file into the image; false (image kept) when that fails.
  bool readImageLocked() const;
  // Reads the image on first use; false while it cannot be read (the next use tries again).
  bool ensureLoaded() const;
  bool saveLocked();
  void closeLocked();
  int64_t cellPosition(int32_t year, int32_t month, int32_t day, int32_t currency) const;
  float cellAt(int64_t position) const;
  void setCell(int64_t position, float value);

  mutable std::mutex lock;
  int rateFile = -1;                  // descriptor holding the exclusive flock while open
  mutable std::vector<unsigned char> memoryImage;
  mutable bool loaded = false;        // memoryImage holds the file
  int32_t baseDay = 1;
  int32_t baseMonth = 1;
  int32_t baseYear = 2000;
  std::u16string filePath;
  bool opened = false;
  bool dirty = false;                 // the image differs from the file
};
