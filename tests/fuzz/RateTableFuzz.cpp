// Outside bytes as an exchange-rate table file (as unpacked from a project file): opened, read
// anywhere, written, saved and opened again. A table never changes its length, a short file is
// refused, and a written cell reads back, also after the table went back to its file.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "FuzzUserFolders.h"
#include "core/platform/UserFolders.h"
#include "core/planfile/CRateManager.h"

namespace {

struct Cell {
  int32_t year, month, day, currency;
};

int32_t headerField(std::string_view bytes, size_t at) {
  int32_t value;
  std::memcpy(&value, bytes.data() + at, 4);
  return value;
}

// A cell inside the file whose year the reader does not clamp away, or none.
bool readableCell(std::string_view bytes, const Cell& c) {
  if (c.year < 2000 || c.year > 2030 || c.currency < 1 || c.currency > CRateManager::kCurrenciesPerDay) return false;
  const int64_t index = ((static_cast<int64_t>(c.year) - headerField(bytes, 0)) * 12 +
                         (static_cast<int64_t>(c.month) - headerField(bytes, 4))) * 32 +
                        (static_cast<int64_t>(c.day) - headerField(bytes, 8));
  const int64_t cell = index * CRateManager::kCurrenciesPerDay + (c.currency - 1);
  return cell >= 0 && 12 + 4 * cell + 4 <= static_cast<int64_t>(bytes.size());
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fintrel::fuzz::fuzzUserFolders();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes = fintrel::fuzz::inputBytes(data, size);
  const auto folder = fintrel::fuzz::fuzzUserFolders() / "tmp";
  const auto path = folder / "table.rts";
  fintrel::fuzz::writeFuzzFile(path, bytes);

  FuzzedDataProvider input(data, size);
  auto anyCell = [&input]() {
    return Cell{input.ConsumeIntegral<int32_t>(), input.ConsumeIntegral<int32_t>(), input.ConsumeIntegral<int32_t>(),
                input.ConsumeIntegral<int32_t>()};
  };
  auto nearCell = [&input](std::string_view file) {
    // Around the file's base date, where the cells are.
    const int64_t year = file.size() >= 12 ? headerField(file, 0) : 2000;
    const int64_t near = std::clamp<int64_t>(year + input.ConsumeIntegralInRange(-1, 2), INT32_MIN, INT32_MAX);
    return Cell{static_cast<int32_t>(near), input.ConsumeIntegralInRange(0, 13),
                input.ConsumeIntegralInRange(0, 33), input.ConsumeIntegralInRange(0, 171)};
  };

  std::string exported;
  float written = 0.0f;
  Cell target{};
  bool checkTarget = false;
  {
    CRateManager table;
    table.openRateFile(fintrel::pathText(path));
    if (table.isOpen() != (size >= 12)) std::abort();
    if (!table.isOpen()) return 0;

    for (int i = 0; i < 4; ++i) {
      const Cell a = anyCell();
      (void)table.readRate(a.year, a.month, a.day, a.currency);
      table.writeRate(1.5f, a.day, a.month, a.year, a.currency);
      const Cell n = nearCell(bytes);
      (void)table.readRate(n.year, n.month, n.day, n.currency);
      table.writeRateForward(2.5f, n.day, n.month, n.year, n.currency);
    }

    target = nearCell(bytes);
    written = input.ConsumeFloatingPoint<float>();
    if (std::isnan(written)) written = 0.25f;
    table.writeRate(written, target.day, target.month, target.year, target.currency);
    checkTarget = readableCell(bytes, target);
    const float back = table.readRate(target.year, target.month, target.day, target.currency);
    if (checkTarget && back != written) std::abort();

    const auto copy = folder / "export.rts";
    if (!table.exportRateFile(fintrel::pathText(copy))) std::abort();
    exported = fintrel::fuzz::readFuzzFile(copy);
    if (exported.size() != size) std::abort();
    table.closeRateFile();
    if (table.isOpen() || table.readRate(2000, 1, 1, 1) != 0.0f) std::abort();
  }

  // Closing wrote the image back: the file is what was exported, and opens again.
  if (fintrel::fuzz::readFuzzFile(path) != exported) std::abort();
  CRateManager again;
  again.openRateFile(fintrel::pathText(path));
  if (!again.isOpen()) std::abort();
  if (checkTarget && again.readRate(target.year, target.month, target.day, target.currency) != written) std::abort();
  return 0;
}
