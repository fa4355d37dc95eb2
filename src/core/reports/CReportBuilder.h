#pragma once
// Builds a report: reads the kind's RTF template, fills its placeholders and row blocks from the
// open project, puts the result into the preview document and replaces the picture tags there
// by pictures. Every field but the colour ramp points at an object of the reports dialog or the
// document.

#include <array>
#include <cstdint>
#include <list>
#include <string>
#include <string_view>
#include <vector>

#include "core/model/AccountFilter.h"
#include "core/reports/CategoryFilter.h"
#include "core/reports/RichTextPicture.h"
#include "core/services/CTime.h"

class CAccount;
class CCategory;
class CLanguage;
class CManager;
class CMonth;
class CProject;
class CProjectCalculator;
class CSettings;
class CUtilFuncs;

namespace fintrel {
class IReportChartRenderer;
class RichTextDocument;
}

class CReportBuilder {
 public:
  // The builder kinds that buildReport dispatches on.
  enum Kind { SpendingByCategory = 0, Transactions = 1, IncomeExpense = 2, Summary = 3, Accounts = 4, Budget = 5 };

  CReportBuilder(CLanguage* languageObject, CUtilFuncs* utilities);

  // Clamps the period to the plan (local days from 00:00:00 to 23:59:59) and runs the kind's
  // builder; the RTF before the picture pass, or the empty text for an unknown kind.
  std::u16string buildReport(int kind, CTime start, CTime finish, std::list<CMonth>* monthList,
                             bool includeTransactions);

  // Every line of the file followed by "\n" (carriage returns dropped); empty when it cannot be read.
  std::u16string readTemplateFile(const std::u16string& path) const;
  std::u16string replaceTextPlaceholders(std::u16string text) const;
  // Brings the calculator's sums up to date over the report's period.
  void recalculatePeriod();
  // The language's RTF header and font table in place of their tags, and the currency signs and
  // letters of the language's table as RTF escapes.
  std::u16string rtfLanguageHeader(std::u16string_view text) const;
  // The same, appended to out; pieces give what their joined text gives unless a tag is split
  // between two of them. A long report is so written once, straight into its final place.
  void appendLanguageHeader(std::u16string& out, std::u16string_view text) const;
  // The block between the first start tag and the first end tag, without the tags; with remove,
  // every copy of it and every tag are taken out of text. Missing or reversed tags give an empty
  // block and leave text as it was.
  std::u16string cutTemplateSection(std::u16string& text, std::u16string_view startTag, std::u16string_view endTag,
                                    bool remove) const;
  std::u16string cutHeaderSection(const std::u16string& text) const;
  std::u16string cutFooterSection(const std::u16string& text) const;
  // A 17 by 17 white square with a 12 by 12 swatch of the colour at (2, 2) and a faint outline.
  fintrel::RichTextPicture makeColorSwatch(uint32_t argb) const;
  // Replaces the first occurrence of the tag in the preview (letter case ignored) by the picture.
  bool replaceTagWithBitmap(std::u16string_view tag, const fintrel::RichTextPicture& picture);
  // Replaces every occurrence at once; the number replaced.
  int replaceEveryTagWithBitmap(std::u16string_view tag, const fintrel::RichTextPicture& picture);
  // The same for several tags in one pass; tags[i] takes pictures[i].
  int replaceEveryTagWithBitmaps(const std::vector<std::u16string>& tags,
                                 const std::vector<fintrel::RichTextPicture>& pictures);
  // The included flag of the first category filter entry holding the category (its own or a
  // direct sub-category); false when none does.
  bool findCategoryNode(int categoryId) const;

  std::u16string buildTransactionReport();
  std::u16string buildSpendingByCategoryReport(std::list<CMonth>* monthList, CTime start, CTime finish,
                                               bool includeTransactions);
  std::u16string buildIncomeExpenseReport(std::list<CMonth>* monthList, CTime start, CTime finish,
                                          bool includeTransactions);
  std::u16string buildSummaryReport();
  std::u16string buildAccountsReport();
  std::u16string buildBudgetReport(std::list<CMonth>* monthList, CTime start, CTime finish, bool includeTransactions);

  CSettings* settings = nullptr;
  fintrel::AccountFilterList* accountFilter = nullptr;
  std::list<CMonth>* months = nullptr;
  std::list<CCategory>* categories = nullptr;
  std::list<CAccount>* accounts = nullptr;
  fintrel::CategoryFilterList* categoryFilter = nullptr;
  CProject* project = nullptr;
  CProjectCalculator* calculator = nullptr;
  fintrel::RichTextDocument* richEdit = nullptr;
  CManager* manager = nullptr;
  std::array<uint32_t, 24> colorRamp;
  int itemNumber = 0;
  CTime periodStart{0};
  CTime periodFinish{0};
  CLanguage* language = nullptr;
  CUtilFuncs* utilFuncs = nullptr;
  // The program folder holding Resources/, with a trailing separator (tests give their own).
  std::u16string appFolder;
  // Draws the charts; null: reports show no chart pictures.
  fintrel::IReportChartRenderer* chartRenderer = nullptr;

 private:
  std::u16string text(int index) const;
  std::u16string dateText(CTime time) const;
  // The picture file of a resource id in Resources/images; nullopt when it cannot be read.
  std::optional<fintrel::RichTextPicture> resourcePicture(int id) const;
  // Puts the finished RTF into the preview; a malformed template is named in the error.
  void showInPreview(const std::u16string& rtf, std::u16string_view templateName);
};
