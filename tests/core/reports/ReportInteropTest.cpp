// A saved report as other programs read it: pandoc (scripts/install-deps.sh installs it) finds
// every row's text and gets the check-mark picture back byte for byte. With
// FINTREL_INTEROP_LIBREOFFICE=1 (scripts/interop.sh) LibreOffice reads it as well and turns
// every report kind into a PDF whose text holds the report's rows.
#include <gtest/gtest.h>

#include <stdio.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "ReportFixture.h"
#include "core/platform/RawFile.h"
#include "core/reports/PngImage.h"
#include "core/reports/RasterChartRenderer.h"

namespace {

namespace fs = std::filesystem;
using fintrel::test::u8;

// The command's standard output; nullopt when it could not run or failed.
std::optional<std::string> output(const std::string& command) {
  std::string text;
  // Only standard output reaches the pipe; a command's error text goes to the test log unless the
  // command redirects it.
  FILE* pipe = ::popen(command.c_str(), "r");
  // A null pipe means that no shell could be started. A missing program still gets a pipe and
  // shows up as a nonzero status at pclose.
  if (pipe == nullptr) return std::nullopt;
  char buffer[4096];
  std::size_t read = 0;
  while ((read = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) text.append(buffer, read);
  // The pipe is read to its end first, so the command is never cut off while writing. pclose then
  // waits for it, and any status but zero discards the text already read.
  if (::pclose(pipe) != 0) return std::nullopt;
  return text;
}

// Each of the three category reports is built with its transactions listed, saved, and converted
// by pandoc twice over in one run: the text goes to standard output and the pictures into a
// folder.
TEST(ReportInteropTest, PandocReadsTheCategoryReportsWithTheirRowsAndPictures) {
  // The command prints nothing because of the redirection, but an empty string still makes a
  // filled optional, so this checks the exit status alone.
  ASSERT_TRUE(output("pandoc --version >/dev/null 2>&1")) << "pandoc is missing: run scripts/install-deps.sh";
  const struct {
    CReportBuilder::Kind kind;
    std::vector<std::string> rows;
    // Compared with the number of files pandoc writes, so a picture that occurs twice in a report
    // counts once.
    int pictures;  // charts and swatches
  } cases[] = {
      {CReportBuilder::Budget, {"Food", "::Groceries", "Salary"}, 0},
      {CReportBuilder::IncomeExpense, {"Salary", "Bonus", "Food", "Groceries"}, 3},
      {CReportBuilder::SpendingByCategory, {"1. Food", "Groceries"}, 2},
  };
  // Folder, plan and renderer are new for each kind, so neither transactions nor extracted files
  // of one case can be counted in the next.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind);
    const fintrel::test::TemporaryUserFolders folders;
    fintrel::test::ReportPlan plan;
    fintrel::RasterChartRenderer renderer;
    // The builder is handed the address of a local object, which therefore has to live until
    // buildReport has returned.
    plan.builder.chartRenderer = &renderer;
    plan.food->budgetKind = 1;
    plan.food->budgetValues = {300};
    plan.salary->budgetKind = 1;
    plan.salary->budgetValues = {1000};
    plan.add(3, u"Pay", 0, plan.main, 1000.0, plan.salary);
    // Braces open and close groups in RTF. The name comes back as "Market {x}" only if the report
    // escapes them when it writes the row.
    plan.add(5, u"Market {x}", 1, plan.main, 42.0, plan.groceries);
    plan.builder.buildReport(c.kind, plan.project.startDate, plan.project.finishDate, &plan.months, true);
    const fs::path file = folders.root() / "report.rtf";
    plan.preview.saveRtfFile(file);

    const fs::path media = folders.root() / "media";
    // Without --wrap=none pandoc would break long lines, and a row's text could be split where the
    // searches below expect it whole.
    const std::optional<std::string> text = output("pandoc -f rtf -t plain --wrap=none --extract-media='" +
                                                   media.string() + "' '" + file.string() + "'");
    ASSERT_TRUE(text);
    for (const std::string& row : c.rows) EXPECT_NE(text->find(row), std::string::npos) << row << "\n" << *text;
    EXPECT_NE(text->find("Market {x}"), std::string::npos) << *text;
    // The plan formats money as UTF-16 while pandoc writes UTF-8, so the amount is converted
    // before the search.
    EXPECT_NE(text->find(u8(plan.money(42.0))), std::string::npos) << *text;
    int pictures = 0;
    // The budget report expects no picture, so there may be no folder at all, and the directory
    // iterator throws on a path that does not exist.
    if (fs::exists(media)) {
      for (const auto& entry : fs::recursive_directory_iterator(media)) {
        if (!entry.is_regular_file()) continue;
        ++pictures;
        // pngSize gives a value only for bytes it can read as a PNG, so an extracted file that is
        // damaged or of another format fails here.
        EXPECT_TRUE(fintrel::pngSize(fintrel::readWholeFile(entry.path()).value())) << entry.path();
      }
    }
    EXPECT_EQ(pictures, c.pictures);
  }
}

// With the transactions listed, the category rows of the three category reports are bold as
// pandoc reads the saved file: the parent's name, and the whole row of every sub-category.
TEST(ReportInteropTest, PandocSeesTheCategoryRowsBold) {
  ASSERT_TRUE(output("pandoc --version >/dev/null 2>&1")) << "pandoc is missing: run scripts/install-deps.sh";
  const struct {
    CReportBuilder::Kind kind;
    // The leading space is the sub-category's indent and part of what is searched for. Bonus is
    // expected in two reports although this test books nothing on it.
    std::vector<std::string> bold;
  } cases[] = {
      {CReportBuilder::Budget, {"Food", " ::Groceries", "Salary", " ::Bonus"}},
      {CReportBuilder::IncomeExpense, {"Salary", " Bonus", "Food", " Groceries"}},
      {CReportBuilder::SpendingByCategory, {"Food", " Groceries"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind);
    const fintrel::test::TemporaryUserFolders folders;
    fintrel::test::ReportPlan plan;
    plan.food->budgetKind = 1;
    plan.food->budgetValues = {300};
    plan.salary->budgetKind = 1;
    plan.salary->budgetValues = {1000};
    plan.add(3, u"Pay", 0, plan.main, 1000.0, plan.salary);
    plan.add(5, u"Market", 1, plan.main, 42.0, plan.groceries);
    plan.builder.buildReport(c.kind, plan.project.startDate, plan.project.finishDate, &plan.months, true);
    const fs::path file = folders.root() / "report.rtf";
    plan.preview.saveRtfFile(file);
    // Markdown output is used because it marks bold text with asterisks; the plain output of the
    // other tests would not show the weight in that form.
    const std::optional<std::string> text = output("pandoc -f rtf -t markdown --wrap=none '" + file.string() + "'");
    ASSERT_TRUE(text);
    // A cell pandoc reads as bold is written **name**; the sub-categories' indent stays inside.
    for (const std::string& name : c.bold)
      EXPECT_NE(text->find("**" + name + "**"), std::string::npos) << name << "\n" << *text;
  }
}

// Twelve expenses with awkward names go through pandoc, first for their text and then for their
// check marks; LibreOffice reads the same file last, if it is asked for.
TEST(ReportInteropTest, PandocReadsASavedReportWithItsTextAndCheckMarks) {
  ASSERT_TRUE(output("pandoc --version >/dev/null 2>&1")) << "pandoc is missing: run scripts/install-deps.sh";
  const fintrel::test::TemporaryUserFolders folders;
  fintrel::test::ReportPlan plan;
  std::vector<std::u16string> names;
  for (int i = 1; i <= 12; ++i) {
    // Every name holds a currency sign, a Cyrillic letter and braces. Row 5 also holds the text of
    // a template tag, which has to stay a name and not be filled in as a total. The space after
    // the number keeps "Row 1 " from being found inside "Row 12 ".
    names.push_back(u"Row " + fintrel::utf8ToUtf16(std::to_string(i)) + u" \u20AD \u0431 {" +
                    (i == 5 ? u"<GrandTotal>" : u"x") + u"}");
    // The last argument is true for even i, so rows 2, 4, 6, 8, 10 and 12 get a check mark.
    plan.add(i, names.back(), 1, plan.main, 10.0 * i, plan.food, -1, i % 2 == 0);
  }
  plan.builder.buildReport(CReportBuilder::Transactions, plan.project.startDate, plan.project.finishDate,
                           &plan.months, false);
  const fs::path file = folders.root() / "report.rtf";
  plan.preview.saveRtfFile(file);

  const std::optional<std::string> text = output("pandoc -f rtf -t plain --wrap=none '" + file.string() + "'");
  ASSERT_TRUE(text);
  for (const std::u16string& name : names) EXPECT_NE(text->find(u8(name)), std::string::npos) << u8(name) << "\n" << *text;
  // Row 12 has the amount 10.0 * 12 = 120, and as an expense it is shown with a minus sign.
  EXPECT_NE(text->find(u8(plan.money(-120.0))), std::string::npos) << *text;
  EXPECT_NE(text->find("Food"), std::string::npos);

  const fs::path media = folders.root() / "media";
  // A second run only for the pictures: the text is thrown away and the exit status is all that
  // counts.
  ASSERT_TRUE(output("pandoc -f rtf -t plain --extract-media='" + media.string() + "' '" + file.string() + "' >/dev/null"));
  // The expected bytes come from the image in the source tree, so re-encoding the picture anywhere
  // on the way into the report would fail the comparison.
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
  // A plain return lets the test pass on its pandoc checks; a skip would report it as not run
  // although those have been made.
  if (libreOffice == nullptr || std::string(libreOffice) != "1") return;
  const fs::path converted = folders.root() / "converted";
  // The filter option asks for UTF-8 text, since the names hold characters that a narrower
  // encoding could lose. The result takes the input's name with the new extension, report.txt.
  ASSERT_TRUE(output("soffice --headless --convert-to 'txt:Text (encoded):UTF8' --outdir '" + converted.string() +
                     "' '" + file.string() + "' >/dev/null 2>&1"))
      << "LibreOffice could not convert the report";
  // If no file was written, the empty text makes the searches below fail with a readable message
  // instead of an exception.
  const std::string written = fintrel::readWholeFile(converted / "report.txt").value_or("");
  for (const std::u16string& name : names) EXPECT_NE(written.find(u8(name)), std::string::npos) << u8(name) << "\n" << written;
  EXPECT_NE(written.find(u8(plan.money(-120.0))), std::string::npos) << written;
}

// Runs of spaces, tabs and line ends as one space: PDF text breaks lines where the layout does.
std::string collapsedSpaces(const std::string& text) {
  // A space is added only after other text, so leading blanks vanish while a trailing run leaves
  // one space: " a \t\nb " becomes "a b ".
  std::string collapsed;
  for (const char c : text) {
    // The form feed is in the list because pdftotext puts one at the end of each page. All five
    // are ASCII, so no byte of a longer UTF-8 character is touched.
    const bool space = c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f';
    if (!space) collapsed += c;
    else if (!collapsed.empty() && collapsed.back() != ' ') collapsed += ' ';
  }
  return collapsed;
}

// The expected texts are taken from the preview itself, so each kind's PDF is compared with the
// document it was saved from and not with a fixed list.
TEST(ReportInteropTest, LibreOfficeTurnsEveryReportKindIntoAPdfWithItsRows) {
  const char* libreOffice = std::getenv("FINTREL_INTEROP_LIBREOFFICE");
  if (libreOffice == nullptr || std::string(libreOffice) != "1") GTEST_SKIP() << "only in the full interop run";
  const fintrel::test::TemporaryUserFolders folders;
  fintrel::test::ReportPlan plan;
  fintrel::RasterChartRenderer renderer;
  plan.builder.chartRenderer = &renderer;
  plan.addMonthsUpTo(2);
  plan.main->startAmount = 300.0;
  plan.food->budgetKind = 1;
  plan.food->budgetValues = {30};
  plan.add(3, u"Pay", 0, plan.main, 1000.0, plan.salary);
  plan.add(5, u"Market {x}", 1, plan.main, 42.0, plan.groceries);
  for (const int kind : {CReportBuilder::Transactions, CReportBuilder::Summary, CReportBuilder::Accounts,
                         CReportBuilder::Budget, CReportBuilder::IncomeExpense, CReportBuilder::SpendingByCategory}) {
    SCOPED_TRACE(kind);
    plan.builder.buildReport(kind, plan.project.startDate, plan.project.finishDate, &plan.months, true);
    // One plan and one folder serve all six kinds; the number in the name keeps their files apart.
    const std::string name = "report" + std::to_string(kind);
    const fs::path file = folders.root() / (name + ".rtf");
    plan.preview.saveRtfFile(file);
    const fs::path converted = folders.root() / "pdf";
    // A profile inside the temporary folder keeps the run apart from the user's own settings and
    // from a LibreOffice that is already open. The folder's path has to be absolute to give a
    // valid file URL.
    ASSERT_TRUE(output("soffice -env:UserInstallation=file://" + (folders.root() / "lo-profile").string() +
                       " --headless --convert-to pdf --outdir '" + converted.string() + "' '" + file.string() +
                       "' >/dev/null 2>&1"))
        << "LibreOffice could not convert the report";
    // The final dash sends the text to standard output instead of a file.
    const std::optional<std::string> text = output("pdftotext '" + (converted / (name + ".pdf")).string() + "' -");
    ASSERT_TRUE(text) << "pdftotext could not read the PDF";
    const std::string pdf = collapsedSpaces(*text);
    const auto rows = fintrel::test::tableRows(plan.preview);
    // Without this check an empty table would let the loops below pass without comparing anything.
    ASSERT_FALSE(rows.empty());
    for (const std::vector<std::u16string>& row : rows) {
      for (const std::u16string& cell : row) {
        std::string wanted = collapsedSpaces(u8(cell));
        // collapsedSpaces can leave one blank at the end, which the PDF need not have after the
        // cell's text.
        if (!wanted.empty() && wanted.back() == ' ') wanted.pop_back();
        if (!wanted.empty() && wanted.front() == ' ') wanted.erase(0, 1);
        // A lone dash marks an empty value; typesetting may turn it into another dash.
        const bool placeholder = std::none_of(wanted.begin(), wanted.end(), [](char c) { return std::isalnum(static_cast<unsigned char>(c)); });
        // Cells without an ASCII letter or digit are passed over, empty ones included, and so are
        // picture cells, for which the table holds "[picture]" instead of text.
        if (placeholder || wanted.find("[picture]") != std::string::npos) continue;
        EXPECT_NE(pdf.find(wanted), std::string::npos) << wanted << "\n" << pdf;
      }
    }
  }
}

// The sizes of the pictures pandoc extracts from a saved report, distinct pictures once each.
std::vector<fintrel::PngSize> extractedPictures(const fs::path& file, const fs::path& media) {
  std::vector<fintrel::PngSize> sizes;
  // A failed run gives an empty list, which the caller then sees as missing charts and swatches.
  if (!output("pandoc -f rtf -t plain --extract-media='" + media.string() + "' '" + file.string() + "' >/dev/null"))
    return sizes;
  // Every file found counts, so each report needs a media folder of its own. A file that is not a
  // readable PNG throws and fails the test.
  for (const auto& entry : fs::recursive_directory_iterator(media))
    if (entry.is_regular_file()) sizes.push_back(fintrel::pngSize(fintrel::readWholeFile(entry.path()).value()).value());
  return sizes;
}

TEST(ReportInteropTest, PandocFindsTheChartsAndSwatchesOfTheSummaryAndAccountsReports) {
  ASSERT_TRUE(output("pandoc --version >/dev/null 2>&1")) << "pandoc is missing: run scripts/install-deps.sh";
  const fintrel::test::TemporaryUserFolders folders;
  fintrel::test::ReportPlan plan;
  fintrel::RasterChartRenderer renderer;
  plan.builder.chartRenderer = &renderer;
  plan.addMonthsUpTo(3);
  plan.main->startAmount = 300.0;
  plan.add(4, u"Rent", 1, plan.main, 120.0, plan.food);

  // Three months give three swatches. The summary has one chart for the whole plan and the
  // accounts report one for each of two accounts, whose swatches are the same three pictures.
  struct Case {
    int kind;
    int charts;
    int swatches;  // distinct ones: every account's row i shows the same
  };
  for (const Case& c : {Case{CReportBuilder::Summary, 1, 3}, Case{CReportBuilder::Accounts, 2, 3}}) {
    SCOPED_TRACE(c.kind);
    plan.builder.buildReport(c.kind, plan.project.startDate, plan.project.finishDate, &plan.months, false);
    const fs::path file = folders.root() / ("report" + std::to_string(c.kind) + ".rtf");
    plan.preview.saveRtfFile(file);
    int charts = 0;
    int swatches = 0;
    for (const fintrel::PngSize& size : extractedPictures(file, folders.root() / ("media" + std::to_string(c.kind)))) {
      // Pictures are told apart by size alone: 651 x 401 is a chart, 17 x 17 a swatch, and any
      // other size is a failure.
      if (size.width == 651 && size.height == 401) ++charts;
      else if (size.width == 17 && size.height == 17) ++swatches;
      else ADD_FAILURE() << size.width << " x " << size.height;
    }
    EXPECT_EQ(charts, c.charts);
    EXPECT_EQ(swatches, c.swatches);
  }
}

}  // namespace
