#pragma once
// The project file (".fintrel"): a header with the password verifier and hint, then a zip whose
// item 0 is the plan's SQLite database and item 1 the image of its exchange-rate table.
//
//   0       6      "[KF04]"
//   6       4      zip length, unsigned little-endian (low 32 bits; readers do not rely on it)
//   10      4      N, unsigned little-endian: UTF-16 units of the header text
//   14      2N     header text, UTF-16LE: the 32-digit verifier, then the password hint
//   14+2N   ...    the zip, to the end of the file
//
// Reading a plan, as the document calls it:
//   1. readProjectFileHeader: is it a project file, and is its header sound;
//   2. askProjectPassword: the digest of the right password (or empty without password), asking
//      through the user-interface services; nothing when the user cancels;
//   3. ProjectFileExtraction::extract: unpacks and checks both items into the working folder
//      under temporary names, while the plan that is open stays as it is;
//   4. the document closes and deletes the open plan's working files;
//   5. ProjectFileExtraction::commit: the unpacked files take their stored names; the document
//      opens the table at tablePath() and the database at databasePath().
// Writing is ProjectSave.h.

#include <cstdint>
#include <filesystem>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include "core/planfile/CRateManager.h"

namespace fintrel {

class IUiServices;

inline constexpr std::string_view kProjectFileTag = "[KF04]";
inline constexpr std::size_t kProjectFileHeaderFixedBytes = 14;
inline constexpr std::size_t kProjectFileVerifierUnits = 32;
// Both the zip part and the whole file are copied through one buffer of this size.
inline constexpr std::size_t kProjectFileChunkBytes = 524288;

struct ProjectFileHeader {
  std::uint32_t zipLength = 0;   // as stored
  std::uint32_t textUnits = 0;   // N
  std::u16string verifier;       // the header text (up to its first zero unit) cut to 32 units
  std::u16string hint;           // the rest of it; empty when there is none
  std::uint64_t zipOffset = 0;   // 14 + 2N
  std::uint64_t fileSize = 0;
};

enum class ProjectFileStatus {
  Ok,
  NotProjectFile,  // shorter than the tag, or another tag (empty and legacy files)
  Unreadable,      // cannot be opened or read
  Damaged,         // the tag matches but N runs past the end of the file, or no zip follows
};

// The 14 + 2N bytes in front of the zip.
std::string projectFileHeaderBytes(std::uint32_t zipLength, std::u16string_view verifier, std::u16string_view hint);

// Reads and checks the header. Status Ok fills header; otherwise *error says why (for Unreadable
// and Damaged).
ProjectFileStatus readProjectFileHeader(const std::filesystem::path& file, ProjectFileHeader& header,
                                        std::string* error = nullptr);

// The password digest that opens the plan: empty for a plan without password (the verifier of
// no password), asking nothing. Otherwise the prompt is shown until the entry's verifier
// matches; the first prompt shows no hint, later ones the file's hint; each wrong entry is
// answered with text 172 (caption text 177, exclamation icon). Nothing when the user cancels.
std::optional<std::u16string> askProjectPassword(IUiServices& ui, const std::u16string& filePath,
                                                 const ProjectFileHeader& header);

// The working name of an opened plan: MD5hex of the local year, month, day, hour, minute and
// second written one after another, followed by ".rts".
std::u16string openedPlanWorkingName();

// A plan of 10,000,000 transactions fits with room to spare: a transactions row with its key
// takes about 100 bytes, names and descriptions in other scripts (each character escaped twice)
// up to about ten times that, and the other tables are small beside it. A database item stated
// larger is refused before anything is unpacked.
inline constexpr std::uint64_t kLargestPlanDatabaseBytes = std::uint64_t{16} << 30;

// How large the unpacked items of a plan may be.
struct ProjectItemLimits {
  std::uint64_t databaseBytes = kLargestPlanDatabaseBytes;
  // Every table the program writes has the base date 2000-01-01 and the cells of 32 years, the
  // whole range a rate is read or written for.
  std::uint64_t tableBytes = static_cast<std::uint64_t>(CRateManager::kNewTableBytes);
  // Room left in the working folder; both items together must fit.
  std::uint64_t freeBytes = std::numeric_limits<std::uint64_t>::max();
};

// The limits for unpacking into folder: the table's size, the database's bound and the folder's
// free space (unbounded when the file system does not tell).
ProjectItemLimits projectItemLimits(const std::filesystem::path& folder);

// Unpacks a project file's two items into the working folder. Item names must be 32 lower-case
// hex digits followed by "d" or "z", and differ, so that nothing lands outside the folder.
// Until commit() the files lie under temporary names; an extraction destroyed before its commit
// removes them.
class ProjectFileExtraction {
 public:
  ProjectFileExtraction() = default;
  ~ProjectFileExtraction();
  ProjectFileExtraction(const ProjectFileExtraction&) = delete;
  ProjectFileExtraction& operator=(const ProjectFileExtraction&) = delete;

  // passwordDigest: from askProjectPassword (empty: no password). False with the reason in
  // *error when the zip is unreadable, an item is missing, badly named or damaged (CRC), states
  // or unpacks to more than the limits allow, or the password does not open it; nothing is left
  // in the working folder then.
  bool extract(const std::filesystem::path& file, const ProjectFileHeader& header, std::u16string_view passwordDigest,
               const std::filesystem::path& workingFolder, std::string* error = nullptr);
  // Renames the unpacked files to their stored names in the working folder, replacing files of
  // those names. False with the reason when a rename fails; the files not yet in place are removed.
  bool commit(std::string* error = nullptr);
  // Removes what was unpacked and not committed.
  void discard();
  // Limits to use in place of projectItemLimits(workingFolder).
  void setLimits(const ProjectItemLimits& limits) { limits_ = limits; }

  // Stored names of item 0 (the database) and item 1 (the table), after extract.
  const std::u16string& databaseName() const { return databaseName_; }
  const std::u16string& tableName() const { return tableName_; }
  // The working folder + the stored names.
  std::filesystem::path databasePath() const { return folder_ / databaseNameBytes_; }
  std::filesystem::path tablePath() const { return folder_ / tableNameBytes_; }

 private:
  std::optional<ProjectItemLimits> limits_;
  std::filesystem::path folder_;
  std::u16string databaseName_;
  std::u16string tableName_;
  std::string databaseNameBytes_;
  std::string tableNameBytes_;
  std::filesystem::path databaseTemp_;
  std::filesystem::path tableTemp_;
};

// True for a zip item name that may be unpacked: ^[0-9a-f]{32}[dz]$.
bool isValidProjectItemName(std::string_view name);

}  // namespace fintrel
