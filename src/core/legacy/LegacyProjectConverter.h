#pragma once
// Converting a legacy archive project (read whole by readLegacyProjectArchive) into a plan of
// the current kind. The document drives it:
//   1. checkLegacyProject: is the archive fit to be converted;
//   2. askLegacyPassword: the digest the converted plan gets, or nothing when the user cancels;
//   3. LegacyRateTableExtraction::extract: the embedded exchange-rate table unpacked beside the
//      open plan, so that a damaged zip leaves the open plan as it is;
//   4. the document gives up the open plan's working files, creates a new working database and
//      empties its lists;
//   5. convertLegacyProject: currencies, categories, accounts, months with their transactions and
//      notes, opening balances, ignored budget overruns, report definitions and the settings row,
//      written to the new database and put into the document's lists;
//   6. the table is committed (or the shipped one copied) and opened; the plan gets a file name
//      of its own in the plans folder (uniquePlanPath) and is saved as a project file.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <list>
#include <optional>
#include <string>
#include <string_view>

#include "core/model/BudgetErrorList.h"
#include "core/legacy/LegacyProjectArchive.h"

class CLanguage;
class CManager;
struct CCurrencyInfo;

namespace fintrel {

class IUiServices;

// The open document's members that the conversion fills. The lists must be empty and the
// manager connected to a new, empty working database of the current schema.
struct LegacyConversionTarget {
  CManager* manager = nullptr;
  CProject* project = nullptr;
  std::list<CMonth>* months = nullptr;
  std::list<CCategory>* categories = nullptr;
  std::list<CAccount>* accounts = nullptr;
  std::list<CReportInfo>* reports = nullptr;
  BudgetErrorList* budgetErrors = nullptr;         // the engine's overruns of the last check
  BudgetErrorList* ignoredBudgetErrors = nullptr;  // the engine's ignored overruns
  std::list<CCurrencyInfo>* currencyList = nullptr;        // the settings' full currency list
  std::u16string settingsCurrencyCode;                     // the user's currency
  const CLanguage* language = nullptr;
  // Adds the built-in report definitions to reports (the document's own).
  std::function<void()> createDefaultReports;
};

struct LegacyConversionResult {
  // Transactions left out: their account is not in the file, their type is none, or their day
  // lies outside the plan's period.
  int skippedTransactions = 0;
};

// What the conversion needs beyond the format: a period that does not end before it starts.
// False with the reason.
bool checkLegacyProject(const LegacyProject& legacy, std::string* error = nullptr);

// MD5hex(legacy salt prefix + text + legacy salt suffix): the verifier forms of legacy archives.
std::u16string legacyPasswordVerifier(std::u16string_view text);

// The password digest the converted plan gets (empty: no password), or nothing when the user
// cancels the prompt. A file marked protected with a stored verifier asks until the entry
// matches it, through either legacy form (the salts around the entry's digest, or around the
// entry itself); each wrong entry is answered with text 172, and the hint is shown from the
// second prompt on. A file not marked protected, or without verifier, asks nothing and gets no
// password: its stored verifier could never be matched by a project-file prompt.
std::optional<std::u16string> askLegacyPassword(IUiServices& ui, const CLanguage& language,
                                                const std::u16string& filePath, const LegacyProject& legacy);

// Builds the converted plan. The archive's lists are consumed. The undo and redo records of the
// writes are dropped: a conversion leaves no undo step. A failing statement throws
// SQLite3Exception (the bulk of the writes is one SQL transaction and is rolled back); the
// document's lists may then hold part of the plan and must be emptied by the caller.
LegacyConversionResult convertLegacyProject(LegacyProject& legacy, const LegacyConversionTarget& target);

// The exchange-rate table that a legacy archive carries as the first item of a zip without
// password at the end of the file. Until commit() it lies under a temporary name in the working
// folder; an extraction destroyed before its commit removes it.
class LegacyRateTableExtraction {
 public:
  LegacyRateTableExtraction() = default;
  ~LegacyRateTableExtraction();
  LegacyRateTableExtraction(const LegacyRateTableExtraction&) = delete;
  LegacyRateTableExtraction& operator=(const LegacyRateTableExtraction&) = delete;

  // The zip lies at [offset, offset + size) of file. Item 0 keeps only the last component of its
  // stored name (split at "\" and "/"); an empty name, "." or ".." is refused. The item is read
  // to its end (CRC checked). False with the reason; nothing is left in folder then.
  bool extract(const std::filesystem::path& file, std::uint64_t offset, std::uint64_t size,
               const std::filesystem::path& folder, std::string* error = nullptr);
  // Moves the table to folder / its name, replacing a file of that name. False with the reason.
  bool commit(std::string* error = nullptr);
  void discard();

  // folder / the table's name, after extract.
  std::filesystem::path tablePath() const { return folder_ / name_; }

 private:
  std::filesystem::path folder_;
  std::string name_;
  std::filesystem::path temporary_;
};

// The last component of a stored zip item name, split at "\" and "/"; nothing for an empty
// name, ".", ".." or a name holding a zero byte.
std::optional<std::string> legacyTableFileName(std::string_view storedName);

// folder + "/" + name + ".fintrel" for the first name among baseName, baseName + " 2",
// baseName + " 3", ... whose file does not exist yet; fallbackName stands in for an empty
// baseName. folder is given without its final "/".
std::u16string uniquePlanPath(std::u16string_view folder, std::u16string_view baseName,
                              std::u16string_view fallbackName);

}  // namespace fintrel
