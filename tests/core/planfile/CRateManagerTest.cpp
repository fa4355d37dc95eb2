#include "core/planfile/CRateManager.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>

#include "TestEnvironment.h"
#include "core/platform/TextConversion.h"

namespace {

using fintrel::test::readFileBytes;
using fintrel::test::TemporaryUserFolders;
using fintrel::test::writeFileBytes;

constexpr size_t kNewSize = 8355852;

std::u16string wide(const std::filesystem::path& path) { return fintrel::utf8ToUtf16(path.string()); }

// Index of a cell in a table based on 2000-01-01, written out independently of the class.
int64_t cellIndex(int year, int month, int day, int currency) {
  return (((year - 2000) * 12LL + (month - 1)) * 32 + (day - 1)) * 170 + (currency - 1);
}

void putFloat(std::string& bytes, int64_t index, float value) { std::memcpy(bytes.data() + 12 + 4 * index, &value, 4); }

std::string header(int32_t year, int32_t month, int32_t day) {
  std::string bytes(12, '\0');
  std::memcpy(bytes.data(), &year, 4);
  std::memcpy(bytes.data() + 4, &month, 4);
  std::memcpy(bytes.data() + 8, &day, 4);
  return bytes;
}

// Compares whole files without printing megabytes: the length and the first differing cell.
::testing::AssertionResult sameBytes(const std::string& actual, const std::string& expected) {
  if (actual.size() != expected.size())
    return ::testing::AssertionFailure() << "length " << actual.size() << ", expected " << expected.size();
  auto diff = std::mismatch(actual.begin(), actual.end(), expected.begin());
  if (diff.first == actual.end()) return ::testing::AssertionSuccess();
  int64_t offset = diff.first - actual.begin();
  return ::testing::AssertionFailure() << "first difference at byte " << offset << " (cell index " << (offset - 12) / 4 << ")";
}

std::string newTableBytes() {
  std::string bytes = header(2000, 1, 1);
  bytes.resize(kNewSize);
  for (int64_t i = 0; i < (int64_t(kNewSize) - 12) / 4; ++i) putFloat(bytes, i, 1.0f);
  return bytes;
}

class CRateManagerTest : public ::testing::Test {
 protected:
  TemporaryUserFolders folders;
  std::filesystem::path file = folders.tempDir() / "table.rts";
};

TEST_F(CRateManagerTest, NewTableHasTheStandardSizeHeaderAndOnes) {
  CRateManager table;
  EXPECT_FALSE(table.isOpen());
  EXPECT_EQ(table.readRate(2024, 1, 1, 144), 0.0f);  // nothing open yet

  table.openRateFile(wide(file));
  ASSERT_TRUE(table.isOpen());
  table.closeRateFile();
  EXPECT_FALSE(table.isOpen());
  EXPECT_EQ(table.readRate(2024, 1, 1, 144), 0.0f);

  EXPECT_TRUE(sameBytes(readFileBytes(file), newTableBytes()));
  // No temporary file is left beside the table.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folders.tempDir()), {}), 1);
}

TEST_F(CRateManagerTest, TwoForwardWritesGiveExactlyTheseBytes) {
  {
    CRateManager table;
    table.openRateFile(wide(file));
    ASSERT_TRUE(table.isOpen());
    table.writeRateForward(1.25f, 10, 3, 2024, 48);
    // An earlier day: runs up to the first day that already holds another rate.
    table.writeRateForward(2.5f, 1, 1, 2024, 48);
    EXPECT_EQ(table.readRate(2024, 3, 9, 48), 2.5f);
    EXPECT_EQ(table.readRate(2024, 3, 10, 48), 1.25f);
    EXPECT_EQ(table.readRate(2031, 12, 31, 48), 1.25f);  // read as 2030
    EXPECT_EQ(table.readRate(2023, 12, 31, 48), 1.0f);
    EXPECT_EQ(table.readRate(2024, 3, 10, 47), 1.0f);
    EXPECT_EQ(table.readRate(2024, 3, 10, 49), 1.0f);
  }  // the destructor writes the image back

  std::string expected = newTableBytes();
  const int64_t total = (int64_t(kNewSize) - 12) / 4;
  const int64_t second = cellIndex(2024, 1, 1, 48), first = cellIndex(2024, 3, 10, 48);
  for (int64_t i = second; i < first; i += 170) putFloat(expected, i, 2.5f);
  for (int64_t i = first; i < total; i += 170) putFloat(expected, i, 1.25f);  // slot 32 of December 2031 included
  EXPECT_TRUE(sameBytes(readFileBytes(file), expected));
}

TEST_F(CRateManagerTest, ForwardWriteStopsAtTheFirstDifferentCell) {
  CRateManager table;
  table.openRateFile(wide(file));
  table.writeRate(3.0f, 2, 5, 2020, 7);
  table.writeRateForward(2.0f, 1, 5, 2020, 7);
  EXPECT_EQ(table.readRate(2020, 5, 1, 7), 2.0f);
  EXPECT_EQ(table.readRate(2020, 5, 2, 7), 3.0f);
  EXPECT_EQ(table.readRate(2020, 5, 3, 7), 1.0f);  // equal to the old value, but behind a different one
}

struct CellCase {
  const char* what;
  int year, month, day, currency;
  float read;  // expected read on a new table
};

TEST_F(CRateManagerTest, ReadsAndWritesOutsideTheTable) {
  const CellCase cases[] = {
      {"currency 0", 2024, 5, 5, 0, 0.0f},
      {"currency above 170", 2024, 5, 5, 171, 0.0f},
      {"built-in id 187", 2024, 5, 5, 187, 0.0f},
      {"negative currency", 2024, 5, 5, -3, 0.0f},
      {"before the first cell", 2000, 1, 0, 170, 0.0f},  // would address the header
      {"after the last slot", 2030, 25, 1, 1, 0.0f},
      {"year clamped down", 1999, 1, 1, 1, 1.0f},
      {"year clamped up", 2035, 6, 15, 1, 1.0f},
      {"day slot 32 exists", 2024, 2, 32, 1, 1.0f},
  };
  CRateManager table;
  table.openRateFile(wide(file));
  ASSERT_TRUE(table.isOpen());
  for (const auto& c : cases) {
    EXPECT_EQ(table.readRate(c.year, c.month, c.day, c.currency), c.read) << c.what;
    table.writeRate(7.0f, c.day, c.month, c.year, c.currency);
    table.writeRateForward(8.0f, c.day, c.month, c.year, c.currency);
  }
  table.closeRateFile();

  std::string expected = newTableBytes();
  // Writes are not clamped, so only slot 32 of February 2024 was written (the forward write then
  // met 1.0, not the 7.0 it replaced, in the next slot).
  putFloat(expected, cellIndex(2024, 2, 32, 1), 8.0f);
  EXPECT_TRUE(sameBytes(readFileBytes(file), expected));
}

TEST_F(CRateManagerTest, YearsReadClampedTo2000And2030) {
  CRateManager table;
  table.openRateFile(wide(file));
  table.writeRate(4.5f, 15, 6, 2030, 9);
  table.writeRate(0.5f, 1, 1, 2000, 9);
  EXPECT_EQ(table.readRate(2035, 6, 15, 9), 4.5f);
  EXPECT_EQ(table.readRate(1999, 1, 1, 9), 0.5f);
  table.writeRate(9.0f, 15, 6, 2031, 9);  // writes are not clamped, and 2031 exists
  EXPECT_EQ(table.readRate(2031, 6, 15, 9), 4.5f);
}

TEST_F(CRateManagerTest, OddLengthAndOtherBaseDateAreKeptAsTheyAre) {
  // Based on 2010-01-01, 1000 cells and two stray bytes: cells follow the header and the length.
  std::string bytes = header(2010, 1, 1);
  bytes.resize(12 + 4 * 1000 + 2, '\0');
  for (int i = 0; i < 1000; ++i) putFloat(bytes, i, float(i));
  writeFileBytes(file, bytes);

  CRateManager table;
  table.openRateFile(wide(file));
  ASSERT_TRUE(table.isOpen());
  EXPECT_EQ(table.readRate(2010, 1, 1, 5), 4.0f);
  EXPECT_EQ(table.readRate(2010, 1, 6, 150), 999.0f);  // the last whole cell
  EXPECT_EQ(table.readRate(2010, 1, 6, 151), 0.0f);    // half outside
  table.writeRate(-1.0f, 1, 1, 2010, 1);
  table.writeRateForward(6.0f, 6, 1, 2010, 150);
  table.writeRate(6.0f, 6, 1, 2010, 151);
  table.closeRateFile();

  putFloat(bytes, 0, -1.0f);
  putFloat(bytes, 999, 6.0f);
  EXPECT_TRUE(sameBytes(readFileBytes(file), bytes));
}

TEST_F(CRateManagerTest, FileTooShortForItsHeaderIsRefused) {
  writeFileBytes(file, std::string(7, '\x01'));
  CRateManager table;
  table.openRateFile(wide(file));
  EXPECT_FALSE(table.isOpen());
  EXPECT_EQ(readFileBytes(file), std::string(7, '\x01'));
}

TEST_F(CRateManagerTest, UnchangedTableIsNotRewritten) {
  CRateManager table;
  table.openRateFile(wide(file));
  ASSERT_TRUE(table.isOpen());
  EXPECT_EQ(table.readRate(2024, 1, 1, 1), 1.0f);  // the image is read on first use
  // Someone else's bytes in the file: an unchanged image must not overwrite them...
  std::string other = header(2000, 1, 1) + std::string(kNewSize - 12, '\x02');
  writeFileBytes(file, other);
  table.writeRate(1.0f, 1, 1, 2024, 1);  // same value: no change
  EXPECT_TRUE(table.saveRateFile());
  EXPECT_TRUE(sameBytes(readFileBytes(file), other));
  // ...while a changed one is written back whole.
  table.writeRate(5.0f, 1, 1, 2024, 1);
  table.closeRateFile();
  std::string expected = newTableBytes();
  putFloat(expected, cellIndex(2024, 1, 1, 1), 5.0f);
  EXPECT_TRUE(sameBytes(readFileBytes(file), expected));
}

TEST_F(CRateManagerTest, ExportWritesTheChangedImage) {
  const auto target = folders.tempDir() / "export.tmp";
  CRateManager table;
  EXPECT_FALSE(table.exportRateFile(wide(target)));  // closed
  EXPECT_FALSE(std::filesystem::exists(target));

  table.openRateFile(wide(file));
  table.writeRateForward(0.75f, 31, 12, 2031, 170);
  ASSERT_TRUE(table.exportRateFile(wide(target)));
  std::string expected = newTableBytes();
  for (int64_t i = cellIndex(2031, 12, 31, 170); i < (int64_t(kNewSize) - 12) / 4; i += 170) putFloat(expected, i, 0.75f);
  EXPECT_TRUE(sameBytes(readFileBytes(target), expected));
  EXPECT_TRUE(sameBytes(readFileBytes(file), newTableBytes()));  // the table file changes only on save
  EXPECT_FALSE(table.exportRateFile(wide(folders.tempDir() / "missing" / "x.tmp")));
}

TEST_F(CRateManagerTest, SecondOpenerIsRefusedWhileTheFirstHoldsTheFile) {
  CRateManager first;
  first.openRateFile(wide(file));
  ASSERT_TRUE(first.isOpen());

  CRateManager second;
  second.openRateFile(wide(file));  // ten attempts, about five seconds
  EXPECT_FALSE(second.isOpen());
  EXPECT_EQ(second.readRate(2024, 1, 1, 1), 0.0f);

  first.writeRate(2.0f, 1, 1, 2024, 1);
  first.closeRateFile();
  second.openRateFile(wide(file));
  ASSERT_TRUE(second.isOpen());
  EXPECT_EQ(second.readRate(2024, 1, 1, 1), 2.0f);
}

TEST_F(CRateManagerTest, MissingFolderLeavesTheTableClosed) {
  CRateManager table;
  table.openRateFile(wide(folders.tempDir() / "no" / "such" / "default.dat"));
  EXPECT_FALSE(table.isOpen());
  EXPECT_FALSE(std::filesystem::exists(folders.tempDir() / "no"));
  table.writeRate(2.0f, 1, 1, 2024, 1);
  table.closeRateFile();
}

}  // namespace
