#pragma once
// What the user last did outside a project and the options: the last project, the main
// window's size, place and pane layout, the last account used, the reports dialog's choices and
// the last export and import, and the folder of the last saved report. Mirrors "defaults.json", rewritten whole by every setter.

#include <cstdint>
#include <string>
#include <string_view>

#include "core/platform/WindowPlacement.h"

namespace Json {
class Value;
}

class CAppDefaults {
 public:
  // All texts empty, all numbers 0, then the file is read (and created when missing).
  CAppDefaults();

  void loadAppDefaults();
  // False when the file could not be written; the values stay in memory.
  bool saveAppDefaults();

  void setLastProject(std::u16string_view path);
  void setReportChoices(std::u16string_view reportName, std::u16string_view periodText, int32_t from, int32_t to,
                        int32_t includeTransactions, int32_t shortView);
  void setExportPath(std::u16string_view folder);
  void setLastExport(std::u16string_view file);
  void setImportPath(std::u16string_view folder);
  void setLastImport(std::u16string_view file);
  void setReportPath(std::u16string_view folder);
  void setWindowSize(int32_t width, int32_t height);
  void setWindowPosition(int32_t left, int32_t top);
  void setWindowStyle(int32_t maximized);
  void setNormalWindowRect(const WINDOWPLACEMENT& placement);
  void setSplitterSizes(int32_t row0Height, int32_t row0Minimum, int32_t row1Height, int32_t row1Minimum,
                        int32_t row2Height, int32_t row2Minimum, int32_t column0Width);
  void setLastAccount(int32_t accountId);

  std::u16string lastProject;
  std::u16string reportName;
  std::u16string reportPeriod;
  int32_t reportFrom = 0;
  int32_t reportTo = 0;
  int32_t reportTansactions = 0;
  int32_t reportShortView = 0;
  std::u16string exportPath;
  std::u16string lastExport;
  std::u16string importPath;
  std::u16string lastImport;
  // The folder the reports dialog last saved a report in; empty before the first.
  std::u16string reportPath;
  int32_t sizeX = 0;
  int32_t sizeY = 0;
  int32_t posX = 0;
  int32_t posY = 0;
  int32_t wndNL = 0;
  int32_t wndNT = 0;
  int32_t wndNR = 0;
  int32_t wndNB = 0;
  int32_t windowStyle = 0;
  int32_t spltr1h0p1 = 0;
  int32_t spltr1h0p2 = 0;
  int32_t spltr1h1p1 = 0;
  int32_t spltr1h1p2 = 0;
  int32_t spltr1h2p1 = 0;
  int32_t spltr1h2p2 = 0;
  int32_t spltrv0 = 0;
  int32_t lastAccount = 0;
};

// The window state of the run, made by the application object at start.
extern CAppDefaults* appDefaults;

// Stores the text's "=XX" escaped form (pure ASCII) in the value and returns the value.
Json::Value& encodedJsonString(Json::Value& target, std::u16string_view text);
