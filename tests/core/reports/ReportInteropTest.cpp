// A saved report as other programs read it: pandoc (scripts/install-deps.sh installs it) finds
// every row's text and gets the check-mark picture back byte for byte. With
// FINTREL_INTEROP_LIBREOFFICE=1 (scripts/interop.sh) LibreOffice reads it as well.
#include <gtest/gtest.h>

#include <stdio.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "ReportFixture.h"
#include "core/platform/RawFile.h"

namespace {

namespace fs = std::filesystem;
using fintrel::test::u8;

// The command's standard output; nullopt when it could not run or failed.
std::optional<std::string> output(const std::string& command) {
  std::string text;
  FILE* pipe = ::popen(command.c_str(), "r");
  if (pipe == nullptr) return std::nullopt;
  char buffer[4096];
  std::size_t read = 0;
  while ((read = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) text.append(buffer, read);
  if (::pclose(pipe) != 0) return std::nullopt;
  return text;
}

TEST(ReportInteropTest, PandocReadsASavedReportWithItsTextAndCheckMarks) {
  ASSERT_TRUE(output("pandoc --version >/dev/null 2>&1")) << "pandoc is missing: run scripts/install-deps.sh";
  const fintrel::test::TemporaryUserFolders folders;
  fintrel::test::ReportPlan plan;
  std::vector<std::u16string> names;
  for (int i = 1; i <= 12; ++i) {
    names.push_back(u"Row " + fintrel::utf8ToUtf16(std::to_string(i)) + u" \u20AD \u0431 {" +
                    (i == 5 ? u"<GrandTotal>" : u"x") + u"}");
    plan.add(i, names.back(), 1, plan.main, 10.0 * i, plan.food, -1, i % 2 == 0);
  }
  plan.builder.buildReport(CReportBuilder::Transactions, plan.project.startDate, plan.project.finishDate,
                           &plan.months, false);
  const fs::path file = folders.root() / "report.rtf";
  plan.preview.saveRtfFile(file);

  const std::optional<std::string> text = output("pandoc -f rtf -t plain --wrap=none '" + file.string() + "'");
  ASSERT_TRUE(text);
  for (const std::u16string& name : names) EXPECT_NE(text->find(u8(name)), std::string::npos) << u8(name) << "\n" << *text;
  EXPECT_NE(text->find(u8(plan.money(-120.0))), std::string::npos) << *text;
  EXPECT_NE(text->find("Food"), std::string::npos);

  const fs::path media = folders.root() / "media";
  ASSERT_TRUE(output("pandoc -f rtf -t plain --extract-media='" + media.string() + "' '" + file.string() + "' >/dev/null"));
  const std::string check = fintrel::readWholeFile(FINTREL_SOURCE_DIR "/Resources/images/209.png").value();
  int pictures = 0;
  for (const auto& entry : fs::recursive_directory_iterator(media)) {
    if (!entry.is_regular_file()) continue;
    ++pictures;
    EXPECT_EQ(fintrel::readWholeFile(entry.path()).value(), check) << entry.path();
  }
  // Six check marks of one picture: pandoc keeps one file of it.
  EXPECT_EQ(pictures, 1);

  const char* libreOffice = std::getenv("FINTREL_INTEROP_LIBREOFFICE");
  if (libreOffice == nullptr || std::string(libreOffice) != "1") return;
  const fs::path converted = folders.root() / "converted";
  ASSERT_TRUE(output("soffice --headless --convert-to 'txt:Text (encoded):UTF8' --outdir '" + converted.string() +
                     "' '" + file.string() + "' >/dev/null 2>&1"))
      << "LibreOffice could not convert the report";
  const std::string written = fintrel::readWholeFile(converted / "report.txt").value_or("");
  for (const std::u16string& name : names) EXPECT_NE(written.find(u8(name)), std::string::npos) << u8(name) << "\n" << written;
  EXPECT_NE(written.find(u8(plan.money(-120.0))), std::string::npos) << written;
}

}  // namespace
