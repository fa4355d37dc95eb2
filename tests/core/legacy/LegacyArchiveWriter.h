/*
 * Builds legacy archive projects in memory, byte by byte, so that tests can make sound files and
 * deliberately broken ones. The structs hold plain values with defaults; writeLegacyFile walks
 * them in archive order, appends their fields to a LegacyArchiveWriter and returns the collected
 * bytes. Numbers of all widths go through one low-byte-first routine, and texts through one length
 * prefix. The verifier of the file doubles as the key of its scrambled texts, and the version
 * decides which sections appear. Values are not checked and fields carry no names, so the order of
 * the calls is the format itself.
 */
#pragma once
// A writer of legacy archive projects for the tests: the primitive values, both text forms with
// every length form, each record, and whole files described by plain structs.

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "core/platform/AnsiCodePage.h"
#include "core/services/CTextScrambler.h"

namespace fintrel::test {

// The writing methods append to bytes and return the writer itself, so a record can be written as
// one chain whose order is the order in the file.
class LegacyArchiveWriter {
 public:
  enum class TextForm { Narrow, Wide };
  // The smallest length prefix that holds the length, or a wider one (2, 4 or 8 bytes behind FF).
  enum class LengthForm { Shortest, Word, Dword, Qword };

  std::string bytes;

  // Appends the bytes without a length in front, so a reader must know their extent from
  // elsewhere.
  LegacyArchiveWriter& raw(std::string_view data) {
    bytes += data;
    return *this;
  }
  // The cast keeps the two's complement pattern: -1 becomes FF FF FF FF.
  LegacyArchiveWriter& int32(int32_t value) { return little(static_cast<uint32_t>(value), 4); }
  LegacyArchiveWriter& int16(int16_t value) { return little(static_cast<uint16_t>(value), 2); }
  LegacyArchiveWriter& boolean(bool value) { return little(value ? 1 : 0, 1); }
  // The bit pattern is copied into an integer first, so the shifts in little fix the byte order
  // whatever the host uses.
  LegacyArchiveWriter& float64(double value) {
    uint64_t bits;
    std::memcpy(&bits, &value, 8);
    return little(bits, 8);
  }
  LegacyArchiveWriter& float32(float value) {
    uint32_t bits;
    std::memcpy(&bits, &value, 4);
    return little(bits, 4);
  }
  LegacyArchiveWriter& length64(uint64_t value) { return little(value, 8); }

  // The prefix counts UTF-16 units in both forms. A narrow text must therefore encode to one byte
  // per unit, or the length would not fit the bytes that follow. The euro sign, for example, is
  // the single byte 80 in Windows-1252.
  LegacyArchiveWriter& text(std::u16string_view value, TextForm form = TextForm::Narrow,
                            LengthForm lengthForm = LengthForm::Shortest) {
    // The wide marker FF FE FF comes before the length prefix, which then starts afresh: "ab"
    // becomes FF FE FF 02 61 00 62 00.
    if (form == TextForm::Wide) {
      little(0xFF, 1);
      little(0xFFFE, 2);
    }
    lengthPrefix(value.size(), form, lengthForm);
    if (form == TextForm::Wide) {
      for (char16_t unit : value) little(unit, 2);
    } else {
      bytes += encodeAnsi(value, AnsiCodePage::Windows1252);
    }
    return *this;
  }

  // A text stored scrambled with the key. Scrambled units rarely lie in an 8-bit code page, so
  // with a key they are always written in the UTF-16 form (a file may mix both forms).
  LegacyArchiveWriter& scrambled(std::u16string_view value, std::u16string_view key, TextForm form = TextForm::Narrow) {
    // An empty key means plain storage, and this is the one case in which the requested form
    // counts.
    if (key.empty()) return text(value, form);
    return text(CTextScrambler::scrambleText(value, key), TextForm::Wide);
  }


 private:
  // Writes the lowest size bytes, least significant first, and drops any higher ones: 300 in two
  // bytes is 2C 01.
  LegacyArchiveWriter& little(uint64_t value, int size) {
    for (int i = 0; i < size; ++i) bytes += static_cast<char>((value >> (8 * i)) & 0xFF);
    return *this;
  }

  // Tries the widths from small to large; each escape is the all-ones value of the width before
  // it. A length of 300 becomes FF 2C 01. The comparisons with <= rely on LengthForm being
  // declared from narrow to wide. A requested form is a minimum, so a length that does not fit it
  // still moves on to the next width.
  void lengthPrefix(uint64_t length, TextForm form, LengthForm lengthForm) {
    // After FF an 8-bit text cannot use the word 0xFFFE: it is the marker of 16-bit texts.
    const uint64_t wordLimit = form == TextForm::Wide ? 0xFFFF : 0xFFFE;
    // 255 itself cannot take this branch, because the byte FF announces a longer prefix.
    if (lengthForm == LengthForm::Shortest && length < 0xFF) {
      little(length, 1);
      return;
    }
    little(0xFF, 1);
    if (lengthForm <= LengthForm::Word && length < wordLimit) {
      little(length, 2);
      return;
    }
    little(0xFFFF, 2);
    if (lengthForm <= LengthForm::Dword && length < 0xFFFFFFFFu) {
      little(length, 4);
      return;
    }
    little(0xFFFFFFFFu, 4);
    little(length, 8);
  }
};

// --- whole files ---

struct LegacyCurrency {
  std::u16string code, name, symbol;
  int32_t id = 0;
};

// Two levels are written: the children of a child are ignored by writeLegacyFile.
struct LegacyCategory {
  int32_t id = 0;
  std::u16string name;
  int32_t type = 0;
  int16_t budgetKind = 0;
  std::vector<double> budgets;
  std::vector<LegacyCategory> children;
  bool flag = true;
};

struct LegacyAccount {
  int32_t id = 0;
  std::u16string name;
  std::u16string currency = u"USD";
  double startAmount = 0.0;
  int32_t type = 1;
  std::u16string description, bankName, number;
  double balance = 0.0;
  bool included = true;
};

// The -1 defaults stand for no category, no target and no link. Account and category ids are not
// checked against the file, so tests can point them at rows that do not exist.
struct LegacyTransaction {
  int32_t id = 0;
  std::u16string name;
  double amount = 0.0;
  int32_t accountId = 0;
  int32_t categoryId = -1;
  int32_t type = 1;
  int32_t hour = 9, minute = 0, second = 0;
  int32_t targetId = -1;
  bool checked = false;
  std::u16string description;
  int32_t parentId = 0;
  float rate = 1.0f;
  int32_t linkId = -1;
};

struct LegacyDay {
  int32_t day = 1;
  int32_t weekday = 0;
  std::u16string note;
  std::vector<LegacyTransaction> transactions;
};

struct LegacyMonth {
  int32_t year = 2024, month = 1;
  int32_t weekday = 0;  // as stored; readers work it out again
  int32_t dayCount = 31;
  std::u16string name;
  std::vector<LegacyDay> days;
};

// Holds no transaction id; a reader has to find the transaction through its name, time, amount,
// account and category. Tests fill it with positional braces, so the member order matters.
struct LegacyOverrun {
  std::u16string name;
  int32_t type = 1;
  int32_t year = 2024, month = 1, day = 1, hour = 9, minute = 0, second = 0;
  double amount = 0.0;
  int32_t accountId = 0;
  int32_t categoryId = -1;
  double limit = 0.0, reached = 0.0;
};

struct LegacyReport {
  int32_t id = 1;
  std::u16string name;
  int32_t type = 0, range = 0, owner = 1;
  bool allAccounts = true, allCategories = true;
  int32_t startYear = 2024, startMonth = 0, startDay = 1;  // months count from 0
  int32_t finishYear = 2024, finishMonth = 11, finishDay = 31;
  std::vector<int32_t> accountIds, categoryIds;
};

// The parts are independent: the period, the months, the protected flag and the verifier may
// contradict each other, which tests use to build damaged files.
struct LegacyFile {
  int version = 3;  // the digit of the tag "[KFF-3.v]"
  // Replaces the text of the tag only; the sections written still follow version.
  std::u16string tag;  // empty: from version
  int32_t protectedFlag = 0;
  std::u16string verifier, hint;
  std::u16string name = u"Old plan";
  double startTotal = 0.0, finishTotal = 0.0;
  int32_t startDay = 1, startMonth = 1, startYear = 2024;
  int32_t finishDay = 31, finishMonth = 3, finishYear = 2024;
  std::u16string baseCode = u"USD";
  std::vector<LegacyCurrency> currencies = {{u"USD", u"US Dollar", u"$", 144}};
  std::vector<LegacyCategory> categories;
  std::vector<LegacyAccount> accounts;
  std::vector<LegacyMonth> months;
  std::vector<LegacyOverrun> overruns;
  std::vector<LegacyReport> reports;
  int32_t contentlessReports = 0;  // versions 0 and 1: the report count, whose records hold nothing
  uint64_t rateTableSize = 0;
  std::string zip;
  LegacyArchiveWriter::TextForm form = LegacyArchiveWriter::TextForm::Narrow;
  bool scramble = true;  // false: the texts to be scrambled are stored as they are

  // Returns the verifier as the key. Without a verifier, or with scramble off, the key is empty
  // and scrambled() stores plain text.
  std::u16string key() const { return scramble ? verifier : std::u16string(); }
};

// Shared by both category levels. The count of children is left to the caller, because a child
// record has none.
inline void writeCategoryFields(LegacyArchiveWriter& w, const LegacyCategory& c, const LegacyFile& f) {
  w.int32(c.id).scrambled(c.name, f.key(), f.form).boolean(c.flag).int32(c.type).int16(c.budgetKind);
  w.int32(static_cast<int32_t>(c.budgets.size()));
  for (double value : c.budgets) w.float64(value);
}

// The time is stored as minute, hour, second. The eight filler bytes and the text "unused" hold
// the places of fields that the struct does not model, and the link id exists from version 1 on.
inline void writeTransaction(LegacyArchiveWriter& w, const LegacyTransaction& t, const LegacyFile& f) {
  w.int32(t.id).int32(t.categoryId).int32(t.type).int32(t.minute).int32(t.hour).int32(t.second).int32(t.parentId);
  w.scrambled(t.name, f.key(), f.form).float64(t.amount).int32(t.accountId).int32(t.targetId).boolean(t.checked);
  w.scrambled(t.description, f.key(), f.form).raw(std::string(8, '\x5A')).float32(t.rate).text(u"unused", f.form);
  if (f.version >= 1) w.int32(t.linkId);
}

// Each list is preceded by its 32-bit count. Names, descriptions and account details go through
// scrambled(), while currency records, day notes and overrun names stay plain.
inline std::string writeLegacyFile(const LegacyFile& f) {
  LegacyArchiveWriter w;
  // One character is made from the version, so it must lie in 0 to 9: version 3 gives "[KFF-3.3]".
  const std::u16string digit(1, static_cast<char16_t>(u'0' + f.version));
  const std::u16string tag = f.tag.empty() ? u"[KFF-3." + digit + u"]" : f.tag;
  w.text(tag, f.form).int32(f.protectedFlag);
  w.text(f.verifier, f.form).text(f.hint, f.form).scrambled(f.name, f.key(), f.form);
  w.float64(f.startTotal).float64(f.finishTotal);
  w.int32(f.startDay).int32(f.startMonth).int32(f.startYear);
  w.int32(f.finishDay).int32(f.finishMonth).int32(f.finishYear);
  w.scrambled(f.baseCode, f.key(), f.form).text(u"x", f.form).text(u"", f.form);
  w.int32(static_cast<int32_t>(f.currencies.size()));
  for (const LegacyCurrency& c : f.currencies)
    w.text(c.code, f.form).text(c.name, f.form).text(c.symbol, f.form).int32(c.id);

  w.int32(static_cast<int32_t>(f.categories.size()));
  for (const LegacyCategory& c : f.categories) {
    writeCategoryFields(w, c, f);
    w.int32(static_cast<int32_t>(c.children.size()));
    for (const LegacyCategory& child : c.children) writeCategoryFields(w, child, f);
  }

  w.int32(static_cast<int32_t>(f.accounts.size()));
  for (const LegacyAccount& a : f.accounts) {
    w.int32(a.id).scrambled(a.description, f.key(), f.form).scrambled(a.name, f.key(), f.form);
    w.float64(a.balance).float64(a.startAmount).boolean(a.included);
    w.scrambled(a.bankName, f.key(), f.form).scrambled(a.number, f.key(), f.form).int32(a.type);
    w.scrambled(a.currency, f.key(), f.form);
  }

  w.int32(static_cast<int32_t>(f.months.size()));
  for (const LegacyMonth& m : f.months) {
    w.int32(m.month).int32(m.weekday).int32(m.dayCount).int32(m.year).scrambled(m.name, f.key(), f.form);
    w.int32(static_cast<int32_t>(m.days.size()));
    for (const LegacyDay& d : m.days) {
      w.int32(d.day).int32(d.weekday).text(d.note, f.form);
      w.int32(static_cast<int32_t>(d.transactions.size()));
      for (const LegacyTransaction& t : d.transactions) writeTransaction(w, t, f);
    }
  }

  // The overrun section has no marker, so it must be absent, not empty, in the other versions; an
  // extra count would shift everything after it.
  if (f.version == 3) {
    w.int32(static_cast<int32_t>(f.overruns.size()));
    for (const LegacyOverrun& o : f.overruns) {
      w.text(o.name, f.form).int32(o.type).int32(o.year).int32(o.month).int32(o.day).int32(o.hour).int32(o.minute);
      w.int32(o.second).float64(o.amount).int32(o.accountId).int32(o.categoryId).text(u"", f.form).int32(7);
      w.float64(o.limit).float64(o.reached);
    }
  }

  if (f.version >= 2) {
    w.int32(static_cast<int32_t>(f.reports.size()));
    for (const LegacyReport& r : f.reports) {
      w.int32(r.id).scrambled(r.name, f.key(), f.form).int32(r.type).int32(r.range).int32(r.owner);
      w.boolean(r.allAccounts).boolean(r.allCategories);
      w.int32(r.startYear).int32(r.startMonth).int32(r.startDay).int32(r.finishYear).int32(r.finishMonth);
      w.int32(r.finishDay);
      w.int32(static_cast<int32_t>(r.accountIds.size()));
      for (int32_t id : r.accountIds) w.int32(id);
      w.int32(static_cast<int32_t>(r.categoryIds.size()));
      for (int32_t id : r.categoryIds) w.int32(id);
    }
  } else {
    w.int32(f.contentlessReports);
  }

  w.length64(f.rateTableSize);
  // The zip is the last thing in the file and has no length of its own, so it runs to the end.
  w.raw(f.zip);
  return w.bytes;
}

// Every day of the month (weekdays stored as 0, which readers do not trust).
inline LegacyMonth fullLegacyMonth(int32_t year, int32_t month) {
  // The month must be 1 to 12, as it indexes the table directly. February 2024 gives 28 + 1 = 29
  // days, while 1900 is no leap year and 2000 is one.
  static constexpr int32_t lengths[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  LegacyMonth m;
  m.year = year;
  m.month = month;
  m.dayCount = lengths[month - 1] + (month == 2 && leap ? 1 : 0);
  // Days are added from 1 upwards, so day d lies at index d - 1; tests rely on this when they
  // place transactions.
  for (int32_t d = 1; d <= m.dayCount; ++d) m.days.push_back(LegacyDay{d, 0, u"", {}});
  return m;
}

}  // namespace fintrel::test
