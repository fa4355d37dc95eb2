/*
 * Keeps what the program remembers between runs in memory and in step with one JSON settings file.
 * Construction loads that file, and a load that finds no text to parse writes a file from the
 * members as they stand. A setter changes its members and then saves, and a save builds the whole
 * JSON object from all the members, so changing one value writes out the others too. Texts are
 * stored in a hex-escaped ASCII form, numbers as plain JSON integers. Load and save list the keys
 * separately, so a new field has to be added to both.
 */
#include "core/services/CAppDefaults.h"

#include <json/value.h>

#include "core/platform/RawFile.h"
#include "core/platform/TextConversion.h"
#include "core/services/HexEscapes.h"
#include "core/services/JsonFileText.h"
#include "core/services/SettingsFiles.h"

CAppDefaults* appDefaults = nullptr;

// Assigns through the reference, so passing root["key"] creates the member and fills it in one
// step. The escaping has to come first, because ASCII has no room for the other characters a path
// or name may hold.
Json::Value& encodedJsonString(Json::Value& target, std::u16string_view text) {
  target = fintrel::utf16ToAscii(fintrel::encodeHexEscapes(text));
  return target;
}

CAppDefaults::CAppDefaults() { loadAppDefaults(); }

// Replaces every stored member once the file has parsed, so values held before do not survive,
// even for keys the file lacks. When called from the constructor it starts from empty texts and
// zeros, and those are what a newly created file then holds.
void CAppDefaults::loadAppDefaults() {
  using fintrel::jsonEscapedText;
  using fintrel::jsonInt;
  const std::optional<std::string> text = fintrel::readWholeFile(fintrel::defaultsFilePath());
  // No file, an unreadable one or one without anything but line ends: start it with the defaults.
  if (!text || text->find_first_not_of("\r\n") == std::string::npos) {
    saveAppDefaults();
    return;
  }
  const std::optional<Json::Value> root = fintrel::parseJsonText(*text);
  // Unparsable: the defaults stay and the file is left alone until a setter rewrites it.
  if (!root || !root->isObject()) return;

  // A key that gives no text empties the member instead of keeping its old value. reportPath
  // depends on this, since a save leaves its key out while it is empty.
  auto readText = [&root](const char* key, std::u16string& target) {
    target = jsonEscapedText(*root, key).value_or(u"");
  };
  // Numbers follow the same rule with 0: a file holding only sizeX = 800 loads with sizeY = 0.
  auto readInt = [&root](const char* key, int32_t& target) { target = jsonInt(*root, key).value_or(0); };

  readText("exportPath", exportPath);
  readText("lastExport", lastExport);
  readText("importPath", importPath);
  readText("lastImport", lastImport);
  readText("reportPath", reportPath);
  readText("lastProject", lastProject);
  readInt("sizeX", sizeX);
  readInt("sizeY", sizeY);
  readInt("posX", posX);
  readInt("posY", posY);
  readInt("windowStyle", windowStyle);
  readInt("wndNL", wndNL);
  readInt("wndNT", wndNT);
  readInt("wndNR", wndNR);
  readInt("wndNB", wndNB);
  readInt("lastAccount", lastAccount);
  readInt("spltr1h0p1", spltr1h0p1);
  readInt("spltr1h0p2", spltr1h0p2);
  readInt("spltr1h1p1", spltr1h1p1);
  readInt("spltr1h1p2", spltr1h1p2);
  readInt("spltr1h2p1", spltr1h2p1);
  readInt("spltr1h2p2", spltr1h2p2);
  readInt("spltrv0", spltrv0);
  readText("reportName", reportName);
  readText("reportPeriod", reportPeriod);
  readInt("reportFrom", reportFrom);
  readInt("reportTo", reportTo);
  // The key has to match the one in saveAppDefaults letter for letter; if one side alone were
  // renamed, the stored choice would load as 0.
  readInt("reportTansactions", reportTansactions);
  readInt("reportShortView", reportShortView);
}

// The setters drop the result, so after a failed write memory is ahead of the file. The next save
// that succeeds brings the file level again, because it writes all the members.
bool CAppDefaults::saveAppDefaults() {
  Json::Value root(Json::objectValue);
  root["spltr1h0p1"] = spltr1h0p1;
  root["spltr1h0p2"] = spltr1h0p2;
  root["spltr1h1p1"] = spltr1h1p1;
  root["spltr1h1p2"] = spltr1h1p2;
  root["spltr1h2p1"] = spltr1h2p1;
  root["spltr1h2p2"] = spltr1h2p2;
  root["spltrv0"] = spltrv0;
  encodedJsonString(root["lastProject"], lastProject);
  root["sizeX"] = sizeX;
  root["sizeY"] = sizeY;
  root["posX"] = posX;
  root["posY"] = posY;
  root["windowStyle"] = windowStyle;
  root["wndNL"] = wndNL;
  root["wndNT"] = wndNT;
  root["wndNR"] = wndNR;
  root["wndNB"] = wndNB;
  root["lastAccount"] = lastAccount;
  encodedJsonString(root["reportName"], reportName);
  encodedJsonString(root["reportPeriod"], reportPeriod);
  root["reportFrom"] = reportFrom;
  root["reportTo"] = reportTo;
  root["reportTansactions"] = reportTansactions;
  root["reportShortView"] = reportShortView;
  encodedJsonString(root["exportPath"], exportPath);
  encodedJsonString(root["lastExport"], lastExport);
  encodedJsonString(root["importPath"], importPath);
  encodedJsonString(root["lastImport"], lastImport);
  // Only once a report was saved: the file keeps its first form until then.
  if (!reportPath.empty()) encodedJsonString(root["reportPath"], reportPath);
  return fintrel::writeSettingsFileText(fintrel::defaultsFilePath(),
                                        fintrel::withCrLf(fintrel::styledJsonText(root)));
}

void CAppDefaults::setLastProject(std::u16string_view path) {
  // Every opening of a plan names it; the same name again is not worth a write.
  if (lastProject == path) return;
  lastProject = path;
  saveAppDefaults();
}

// All six choices are in place before the single save, so one write carries them together.
void CAppDefaults::setReportChoices(std::u16string_view name, std::u16string_view periodText, int32_t from,
                                    int32_t to, int32_t includeTransactions, int32_t shortView) {
  reportName = name;
  reportPeriod = periodText;
  reportFrom = from;
  reportTo = to;
  reportTansactions = includeTransactions;
  reportShortView = shortView;
  saveAppDefaults();
}

void CAppDefaults::setExportPath(std::u16string_view folder) {
  exportPath = folder;
  saveAppDefaults();
}

void CAppDefaults::setLastExport(std::u16string_view file) {
  lastExport = file;
  saveAppDefaults();
}

void CAppDefaults::setImportPath(std::u16string_view folder) {
  importPath = folder;
  saveAppDefaults();
}

void CAppDefaults::setLastImport(std::u16string_view file) {
  lastImport = file;
  saveAppDefaults();
}

// Setting an empty folder over a stored one takes the key out of the file, since the save then
// omits it.
void CAppDefaults::setReportPath(std::u16string_view folder) {
  if (reportPath == folder) return;
  reportPath = folder;
  saveAppDefaults();
}

void CAppDefaults::setWindowSize(int32_t width, int32_t height) {
  sizeX = width;
  sizeY = height;
  saveAppDefaults();
}

void CAppDefaults::setWindowPosition(int32_t left, int32_t top) {
  posX = left;
  posY = top;
  saveAppDefaults();
}

void CAppDefaults::setWindowStyle(int32_t maximized) {
  windowStyle = maximized;
  saveAppDefaults();
}

// Takes only the restored rectangle from the placement, as four edges and not as a size. The
// maximized state is stored apart, through setWindowStyle.
void CAppDefaults::setNormalWindowRect(const WINDOWPLACEMENT& placement) {
  wndNL = placement.rcNormalPosition.left;
  wndNT = placement.rcNormalPosition.top;
  wndNR = placement.rcNormalPosition.right;
  wndNB = placement.rcNormalPosition.bottom;
  saveAppDefaults();
}

// Each row comes as a pair, the height going to the p1 field and the minimum to p2, with rows 0 to
// 2 matching h0 to h2. All seven arguments are plain integers, so swapped ones compile without
// complaint.
void CAppDefaults::setSplitterSizes(int32_t row0Height, int32_t row0Minimum, int32_t row1Height,
                                    int32_t row1Minimum, int32_t row2Height, int32_t row2Minimum,
                                    int32_t column0Width) {
  spltr1h0p1 = row0Height;
  spltr1h0p2 = row0Minimum;
  spltr1h1p1 = row1Height;
  spltr1h1p2 = row1Minimum;
  spltr1h2p1 = row2Height;
  spltr1h2p2 = row2Minimum;
  spltrv0 = column0Width;
  saveAppDefaults();
}

void CAppDefaults::setLastAccount(int32_t accountId) {
  lastAccount = accountId;
  saveAppDefaults();
}
