/*
 * Pins the settings file that CAppDefaults keeps: its bytes on a first start, the escaping of
 * texts, what each setter stores, and what is read from odd or damaged files. Constructing a
 * CAppDefaults reads the file under the user's config folder, or creates it if there is none, so
 * each test that builds one first sets up TemporaryUserFolders and any file of its own. A second
 * object built later serves to read back what the first one wrote.
 */
#include "core/services/CAppDefaults.h"

#include <gtest/gtest.h>
#include <json/value.h>

#include <filesystem>
#include <functional>
#include <string>

#include "TestEnvironment.h"
#include "core/platform/TextConversion.h"

namespace {

using fintrel::test::crlf;
using fintrel::test::readFileBytes;
using fintrel::test::TemporaryUserFolders;
using fintrel::test::writeFileBytes;

std::filesystem::path defaultsFile(const TemporaryUserFolders& folders) {
  return folders.configHome() / "Fintrel" / "defaults.json";
}

void writeDefaultsFile(const TemporaryUserFolders& folders, const std::string& text) {
  std::filesystem::create_directories(defaultsFile(folders).parent_path());
  writeFileBytes(defaultsFile(folders), text);
}

// The exact file of a first start, with its keys in alphabetical order and empty or zero values.
// Spellings such as reportTansactions are part of the format. The literal ends its lines with a
// line feed alone, so the comparisons pass it through crlf.
const char kFirstStart[] = R"({
   "exportPath" : "",
   "importPath" : "",
   "lastAccount" : 0,
   "lastExport" : "",
   "lastImport" : "",
   "lastProject" : "",
   "posX" : 0,
   "posY" : 0,
   "reportFrom" : 0,
   "reportName" : "",
   "reportPeriod" : "",
   "reportShortView" : 0,
   "reportTansactions" : 0,
   "reportTo" : 0,
   "sizeX" : 0,
   "sizeY" : 0,
   "spltr1h0p1" : 0,
   "spltr1h0p2" : 0,
   "spltr1h1p1" : 0,
   "spltr1h1p2" : 0,
   "spltr1h2p1" : 0,
   "spltr1h2p2" : 0,
   "spltrv0" : 0,
   "windowStyle" : 0,
   "wndNB" : 0,
   "wndNL" : 0,
   "wndNR" : 0,
   "wndNT" : 0
}
)";

TEST(CAppDefaultsTest, FirstStartWritesTheDefaults) {
  TemporaryUserFolders folders;
  const CAppDefaults defaults;
  EXPECT_EQ(readFileBytes(defaultsFile(folders)), crlf(kFirstStart));
  // It names the plans: the user's alone.
  EXPECT_EQ(std::filesystem::status(defaultsFile(folders)).permissions(),
            std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
  EXPECT_TRUE(defaults.lastProject.empty());
  EXPECT_EQ(defaults.sizeX, 0);
}

TEST(CAppDefaultsTest, LastProjectWithUmlautAndEqualsSignIsEscapedAndReadBack) {
  TemporaryUserFolders folders;
  const std::u16string path = u"/home/jörg/Fintrel/My Plans/a=b.fintrel";
  {
    CAppDefaults defaults;
    defaults.setLastProject(path);
  }
  std::string expected = kFirstStart;
  const std::string oldLine = R"("lastProject" : "",)";
  // The letter ö is C3 B6 in UTF-8 and is stored as =C3=B6. The equals sign starts such an escape,
  // so one in the path itself is stored as =3D; slashes and blanks stay as they are.
  expected.replace(expected.find(oldLine), oldLine.size(),
                   R"("lastProject" : "/home/j=C3=B6rg/Fintrel/My Plans/a=3Db.fintrel",)");
  EXPECT_EQ(readFileBytes(defaultsFile(folders)), crlf(expected));

  const CAppDefaults back;
  EXPECT_EQ(back.lastProject, path);
  EXPECT_EQ(readFileBytes(defaultsFile(folders)), crlf(expected));  // reading does not rewrite
}

TEST(CAppDefaultsTest, EverySetterWritesAtOnce) {
  TemporaryUserFolders folders;
  CAppDefaults defaults;
  WINDOWPLACEMENT placement;
  // The order is left, top, right, bottom, hence wndNL 10, wndNT 20, wndNR 810 and wndNB 620 in
  // the case below.
  placement.rcNormalPosition = RECT{10, 20, 810, 620};
  const struct {
    const char* name;
    std::function<void()> set;
    std::function<bool(const CAppDefaults&)> holds;
  } cases[] = {
      {"report choices", [&] { defaults.setReportChoices(u"Monthly", u"This year", 20240101, 20241231, 1, 1); },
       [](const CAppDefaults& d) {
         return d.reportName == u"Monthly" && d.reportPeriod == u"This year" && d.reportFrom == 20240101 &&
                d.reportTo == 20241231 && d.reportTansactions == 1 && d.reportShortView == 1;
       }},
      {"export path", [&] { defaults.setExportPath(u"/exp"); }, [](const CAppDefaults& d) { return d.exportPath == u"/exp"; }},
      {"last export", [&] { defaults.setLastExport(u"/exp/a.csv"); },
       [](const CAppDefaults& d) { return d.lastExport == u"/exp/a.csv"; }},
      {"import path", [&] { defaults.setImportPath(u"/imp"); }, [](const CAppDefaults& d) { return d.importPath == u"/imp"; }},
      {"last import", [&] { defaults.setLastImport(u"/imp/b.qif"); },
       [](const CAppDefaults& d) { return d.lastImport == u"/imp/b.qif"; }},
      {"size", [&] { defaults.setWindowSize(1024, 768); },
       [](const CAppDefaults& d) { return d.sizeX == 1024 && d.sizeY == 768; }},
      {"position", [&] { defaults.setWindowPosition(-5, 30); },
       [](const CAppDefaults& d) { return d.posX == -5 && d.posY == 30; }},
      {"style", [&] { defaults.setWindowStyle(1); }, [](const CAppDefaults& d) { return d.windowStyle == 1; }},
      {"normal rect", [&] { defaults.setNormalWindowRect(placement); },
       [](const CAppDefaults& d) { return d.wndNL == 10 && d.wndNT == 20 && d.wndNR == 810 && d.wndNB == 620; }},
      {"splitters", [&] { defaults.setSplitterSizes(1, 2, 3, 4, 5, 6, 7); },
       [](const CAppDefaults& d) {
         return d.spltr1h0p1 == 1 && d.spltr1h0p2 == 2 && d.spltr1h1p1 == 3 && d.spltr1h1p2 == 4 &&
                d.spltr1h2p1 == 5 && d.spltr1h2p2 == 6 && d.spltrv0 == 7;
       }},
      {"last account", [&] { defaults.setLastAccount(42); }, [](const CAppDefaults& d) { return d.lastAccount == 42; }},
  };
  for (const auto& c : cases) {
    c.set();
    // The object under test is still alive here, so a setter that wrote only on destruction would
    // fail.
    const CAppDefaults reread;
    EXPECT_TRUE(c.holds(reread)) << c.name;
  }
}

TEST(CAppDefaultsTest, EmptyObjectGivesDefaultsAndIsNotRewritten) {
  TemporaryUserFolders folders;
  // An existing file without keys is not a first start: unlike a missing file, it keeps its bytes.
  writeDefaultsFile(folders, "{}");
  const CAppDefaults defaults;
  EXPECT_EQ(defaults.sizeX, 0);
  EXPECT_TRUE(defaults.lastProject.empty());
  EXPECT_EQ(readFileBytes(defaultsFile(folders)), "{}");
}

TEST(CAppDefaultsTest, WrongTypesCountAsMissing) {
  TemporaryUserFolders folders;
  // Each value is judged alone: 600 is read although its neighbours are refused. 1.5 is not cut to
  // 1, true is not taken as 1, and 99999999999 is above 2147483647, the largest 32-bit int, so
  // lastAccount stays 0.
  writeDefaultsFile(folders, crlf(R"({
   // window
   "sizeX" : "800",
   "sizeY" : 600,
   "posX" : 1.5,
   "posY" : true,
   "lastAccount" : 99999999999,
   "lastProject" : 7,
   "exportPath" : "/e=3Dx",
   "reportName" : { "a" : 1 }
}
)"));
  const CAppDefaults defaults;
  EXPECT_EQ(defaults.sizeX, 0);
  EXPECT_EQ(defaults.sizeY, 600);
  EXPECT_EQ(defaults.posX, 0);
  EXPECT_EQ(defaults.posY, 0);
  EXPECT_EQ(defaults.lastAccount, 0);
  EXPECT_TRUE(defaults.lastProject.empty());
  EXPECT_EQ(defaults.exportPath, u"/e=x");
  EXPECT_TRUE(defaults.reportName.empty());
}

TEST(CAppDefaultsTest, OverlongTextsCountAsMissing) {
  TemporaryUserFolders folders;
  // A slash and 4095 letters make 4096 characters, which are accepted; the 4097 of reportName are
  // refused. A text that is too long does not spoil the other values, so sizeX is still read.
  const std::string longestPath = "/" + std::string(4095, 'p');
  writeDefaultsFile(folders, R"({ "lastProject" : ")" + std::string(50'000'000, 'x') + R"(", "exportPath" : ")" +
                                 longestPath + R"(", "reportName" : ")" + std::string(4097, 'r') + R"(", "sizeX" : 640 })");
  const CAppDefaults defaults;
  EXPECT_TRUE(defaults.lastProject.empty());
  EXPECT_TRUE(fintrel::utf16ToUtf8(defaults.exportPath) == longestPath);
  EXPECT_TRUE(defaults.reportName.empty());
  EXPECT_EQ(defaults.sizeX, 640);
}

TEST(CAppDefaultsTest, UnparsableFileIsLeftUntilTheNextSetter) {
  TemporaryUserFolders folders;
  const std::string broken = "{ \"sizeX\" : 800, ";
  writeDefaultsFile(folders, broken);
  CAppDefaults defaults;
  EXPECT_EQ(defaults.sizeX, 0);
  EXPECT_EQ(readFileBytes(defaultsFile(folders)), broken);
  // The setter writes the file anew, so valid JSON takes the place of the broken text.
  defaults.setLastAccount(3);
  const CAppDefaults back;
  EXPECT_EQ(back.lastAccount, 3);
}

TEST(CAppDefaultsTest, EncodedJsonStringStoresTheAsciiEscape) {
  Json::Value value;
  Json::Value& result = encodedJsonString(value, u"ä€=x");
  // The function fills the value it is given and returns a reference to that same object.
  EXPECT_EQ(&result, &value);
  // ä gives C3 A4, € gives E2 82 AC and the equals sign gives 3D, each byte behind its own equals
  // sign; x stays.
  EXPECT_EQ(value.asString(), "=C3=A4=E2=82=AC=3Dx");
}

}  // namespace
