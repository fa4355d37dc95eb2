// Outside bytes as a project file (".fintrel"), opened the way the document opens one: the
// header, the password check (the user types the fixed password once, then cancels), and the
// unpacking of both items into a private working folder, committed there and removed again.
// An extraction that fails leaves nothing behind; one that succeeds leaves exactly its two files.
//
// Seeds: run the target with FINTREL_FUZZ_WRITE_SEEDS=<folder>; it saves a small plan with and
// without the fixed password through the program's own writer into that folder and ends.
#include <sqlite3.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <iostream>
#include <optional>
#include <string>

#include "FuzzUserFolders.h"
#include "core/platform/TextConversion.h"
#include "core/platform/UserFolders.h"
#include "core/services/IUiServices.h"
#include "core/storage/CRateManager.h"
#include "core/storage/ProjectFile.h"
#include "core/storage/ProjectPassword.h"
#include "core/storage/ProjectSave.h"

namespace {

namespace fs = std::filesystem;

constexpr std::u16string_view kFixedPassword = u"fuzz";

// Types the fixed password at the first prompt and cancels every later one.
class ScriptedUi : public fintrel::IUiServices {
 public:
  fintrel::PasswordPromptAnswer askPassword(const std::u16string&, const std::u16string&) override {
    if (prompts++ == 0) return {true, std::u16string(kFixedPassword)};
    return {};
  }
  fintrel::MessageAnswer showMessage(const std::u16string&, const std::u16string&, fintrel::MessageIcon,
                                     fintrel::MessageButtons,
                                     fintrel::MessageDefault = fintrel::MessageDefault::First) override {
    return fintrel::MessageAnswer::Ok;
  }
  std::optional<std::u16string> askSaveFilePath(const fintrel::SaveFileDialogRequest&) override {
    return std::nullopt;
  }
  void postToUiThread(std::function<void()> task) override { task(); }
  std::optional<std::u16string> askOpenFilePath(const fintrel::OpenFileDialogRequest&) override {
    return std::nullopt;
  }
  bool openExternal(const std::u16string&) override { return false; }
  std::optional<COLORREF> chooseColour(COLORREF) override { return std::nullopt; }
  std::optional<LOGFONTW> chooseFont(const LOGFONTW&) override { return std::nullopt; }

  int prompts = 0;
};

bool isEmptyFolder(const fs::path& folder) {
  std::error_code ec;
  return fs::is_empty(folder, ec) && !ec;
}

void emptyFolder(const fs::path& folder) {
  std::error_code ec;
  fs::remove_all(folder, ec);
  fs::create_directories(folder, ec);
  if (ec) std::abort();
}

// A plan database of one small table and a table image of one day, saved as two project files.
void writeSeeds(const fs::path& target) {
  const fs::path work = fintrel::fuzz::fuzzUserFolders() / "seeds";
  emptyFolder(work);
  std::error_code ec;
  fs::create_directories(target, ec);
  const fs::path database = work / "0123456789abcdef0123456789abcdef.rtsd";
  sqlite3* db = nullptr;
  if (sqlite3_open(database.c_str(), &db) != SQLITE_OK) std::abort();
  sqlite3_exec(db, "create table plan(v text); insert into plan values('1');", nullptr, nullptr, nullptr);
  sqlite3_close(db);

  const fs::path tableFile = work / "0123456789abcdef0123456789abcdef.rts";
  std::string tableBytes(12 + 4 * CRateManager::kCurrenciesPerDay, '\0');
  const int32_t header[3] = {2000, 1, 1};
  std::memcpy(tableBytes.data(), header, sizeof header);
  const float one = 1.0f;
  for (int i = 0; i < CRateManager::kCurrenciesPerDay; ++i) std::memcpy(tableBytes.data() + 12 + 4 * i, &one, 4);
  fintrel::fuzz::writeFuzzFile(tableFile, tableBytes);
  CRateManager table;
  table.openRateFile(fintrel::pathText(tableFile));

  const struct {
    const char* name;
    std::u16string digest;
    std::u16string hint;
  } seeds[] = {{"plain.fintrel", u"", u""},
               {"password.fintrel", fintrel::projectPasswordDigest(kFixedPassword), u"the usual"}};
  for (const auto& seed : seeds) {
    fintrel::ProjectSaveSnapshot snapshot;
    snapshot.projectPath = target / seed.name;
    snapshot.databasePath = database;
    snapshot.workingFolder = work;
    snapshot.table = &table;
    snapshot.passwordDigest = seed.digest;
    snapshot.passwordHint = seed.hint;
    const fintrel::ProjectSaveResult result = fintrel::writeProjectFile(snapshot);
    if (!result.ok()) {
      std::cerr << "seed " << seed.name << " not written: " << result.reason << "\n";
      std::abort();
    }
  }
  table.closeRateFile();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fintrel::fuzz::fuzzUserFolders();
  if (const char* seedFolder = std::getenv("FINTREL_FUZZ_WRITE_SEEDS")) {
    writeSeeds(seedFolder);
    std::exit(0);
  }
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const fs::path root = fintrel::fuzz::fuzzUserFolders();
  const fs::path file = root / "input.fintrel";
  const fs::path working = root / "working";
  fintrel::fuzz::writeFuzzFile(file, fintrel::fuzz::inputBytes(data, size));
  emptyFolder(working);

  fintrel::ProjectFileHeader header;
  std::string error;
  if (fintrel::readProjectFileHeader(file, header, &error) != fintrel::ProjectFileStatus::Ok) return 0;
  if (header.zipOffset > header.fileSize || header.verifier.size() > fintrel::kProjectFileVerifierUnits) std::abort();

  ScriptedUi ui;
  const std::optional<std::u16string> digest = fintrel::askProjectPassword(ui, fintrel::pathText(file), header);
  if (!digest) return 0;

  {
    fintrel::ProjectFileExtraction extraction;
    if (!extraction.extract(file, header, *digest, working, &error)) {
      if (!isEmptyFolder(working)) std::abort();
      return 0;
    }
    if (!fintrel::isValidProjectItemName(fintrel::utf16ToUtf8(extraction.databaseName())) ||
        !fintrel::isValidProjectItemName(fintrel::utf16ToUtf8(extraction.tableName())) ||
        extraction.databaseName() == extraction.tableName()) {
      std::abort();
    }
    if (extraction.commit(&error)) {
      std::error_code ec;
      if (!fs::is_regular_file(extraction.databasePath(), ec) || !fs::is_regular_file(extraction.tablePath(), ec))
        std::abort();
      fs::remove(extraction.databasePath(), ec);
      fs::remove(extraction.tablePath(), ec);
    }
  }
  if (!isEmptyFolder(working)) std::abort();
  return 0;
}
