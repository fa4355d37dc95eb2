/*
 * Reads a project archive front to back into a LegacyProject. Each read starts where the last one
 * ended, so the order of the calls is the layout of the file and must not change. The tag gives
 * the version, which decides record sizes and which sections exist, and the header gives the key
 * that later records are loaded with. Archive, date, key and memory errors thrown on the way are
 * turned into a Damaged status with a message by readLegacyProjectArchive.
 */
#include "core/legacy/LegacyProjectArchive.h"

#include <array>
#include <new>
#include <stdexcept>

#include "core/services/LegacyArchive.h"

namespace fintrel {

namespace {

constexpr int kFormatMajor = 3;

// The index in this array is the version number, so the order matters: "[KFF-3.2]" is version 2.
constexpr std::array<std::u16string_view, 4> kTags = {u"[KFF-3.0]", u"[KFF-3.1]", u"[KFF-3.2]", u"[KFF-3.3]"};

void readMonths(LegacyArchive& archive, LegacyProject& project, const std::u16string& key) {
  const int v = project.version;
  // From version 1 on, a transaction takes 4 more bytes.
  const std::size_t transactionBytes = kLegacyTransactionBytes + (v >= 1 ? 4 : 0);
  const int32_t monthCount = archive.readCount(kLegacyMonthBlockBytes);
  for (int32_t m = 0; m < monthCount; ++m) {
    CMonth& month = project.months.emplace_back();
    month.loadArchive(archive, kFormatMajor, v, key);
    const int32_t dayCount = archive.readCount(kLegacyDayBlockBytes);
    for (int32_t d = 0; d < dayCount; ++d) {
      CDay& day = month.days.emplace_back();
      day.loadArchive(archive, kFormatMajor, v, key);
      // The day takes its year and month from the month that holds it, replacing whatever
      // loadArchive left there.
      day.date.year = month.year;
      day.date.month = month.month;
      const int32_t transactionCount = archive.readCount(transactionBytes);
      for (int32_t t = 0; t < transactionCount; ++t)
        day.transactions.emplace_back().loadArchive(archive, kFormatMajor, v, key);
    }
  }
}

void readReports(LegacyArchive& archive, LegacyProject& project, const std::u16string& key) {
  const int v = project.version;
  // Versions 0 and 1 write the count but no bytes for the records.
  const int32_t count = archive.readCount(v >= 2 ? kLegacyReportBytes : 0);
  for (int32_t i = 0; i < count; ++i)
    project.reports.emplace_back().loadArchive(archive, kFormatMajor, v, key, nullptr);
}

}  // namespace

int legacyArchiveVersion(std::u16string_view tag) {
  for (std::size_t i = 0; i < kTags.size(); ++i)
    if (tag == kTags[i]) return static_cast<int>(i);
  return -1;
}

LegacyBudgetOverrun readLegacyBudgetOverrun(LegacyArchive& archive) {
  LegacyBudgetOverrun overrun;
  overrun.transactionName = archive.readText();
  overrun.transactionType = archive.readInt();
  // The parts go into locals first because C++ does not fix the order in which call arguments are
  // evaluated, and these reads must follow the file.
  const int32_t year = archive.readInt();
  const int32_t month = archive.readInt();
  const int32_t day = archive.readInt();
  const int32_t hour = archive.readInt();
  const int32_t minute = archive.readInt();
  const int32_t second = archive.readInt();
  overrun.amount = archive.readDouble();
  overrun.accountId = archive.readInt();
  overrun.categoryId = archive.readInt();
  // This text and the number after it are not kept, but reading them moves the archive on to
  // categoryLimit.
  archive.skipText();
  archive.readInt();
  overrun.categoryLimit = archive.readDouble();
  overrun.categoryAmount = archive.readDouble();
  overrun.date = CTime(year, month, day, 0, 0, 0);
  overrun.moment = CTime(year, month, day, hour, minute, second);
  return overrun;
}

// Records are appended in place, so project should come in empty, and after Damaged it keeps what
// was read before the error. error may be null; it is set only for Damaged, not for UnknownTag.
LegacyReadStatus readLegacyProjectArchive(std::string_view bytes, LegacyProject& project, std::string* error) {
  auto fail = [error](const std::string& why) {
    if (error != nullptr) *error = why;
    return LegacyReadStatus::Damaged;
  };
  try {
    LegacyArchive archive(bytes);
    project.version = legacyArchiveVersion(archive.readText());
    if (project.version < 0) return LegacyReadStatus::UnknownTag;
    const int v = project.version;

    project.protectedFlag = archive.readInt();
    project.header.loadArchive(archive, kFormatMajor, v);
    // The header must be loaded before this line, since the key goes into every loadArchive call
    // that follows.
    const std::u16string key = project.header.passwordDigest;

    const int32_t categoryCount = archive.readCount(kLegacyCategoryBytes);
    for (int32_t i = 0; i < categoryCount; ++i)
      project.categories.emplace_back().loadArchive(archive, kFormatMajor, v, key);

    const int32_t accountCount = archive.readCount(kLegacyAccountBytes);
    for (int32_t i = 0; i < accountCount; ++i)
      project.accounts.emplace_back().loadArchive(archive, kFormatMajor, v, key);

    readMonths(archive, project, key);

    // Only version 3 has this section, which lies between the months and the reports.
    if (v == 3) {
      const int32_t overrunCount = archive.readCount(kLegacyBudgetOverrunBytes);
      for (int32_t i = 0; i < overrunCount; ++i) project.overruns.push_back(readLegacyBudgetOverrun(archive));
    }

    readReports(archive, project, key);

    project.rateTableSize = archive.readLength64();
    if (project.hasEmbeddedRateTable()) {
      // Only the place of the table is recorded: it starts right after the length just read and
      // takes all the bytes that are left.
      project.zipOffset = archive.position();
      project.zipSize = archive.remaining();
    }
    return LegacyReadStatus::Ok;
  } catch (const LegacyArchiveError& e) {
    return fail(e.what());
  } catch (const CTimeError& e) {
    return fail(std::string("The file holds an invalid date: ") + e.what());
  } catch (const std::invalid_argument&) {
    // The scrambler refuses a text that reaches past the end of its key.
    return fail("The file holds a text that cannot be read with its key.");
  } catch (const std::bad_alloc&) {
    return fail("The file is too large to be read.");
  }
}

}  // namespace fintrel
