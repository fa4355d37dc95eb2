/*
 * Prepares the period of a report, picks the builder for its kind and supplies the tools for
 * filling in RTF templates. A template is read and decoded, cut into sections, has its text tags
 * replaced and its language header and character escapes written, and goes to the preview. The
 * picture tools search the preview's own text, so they work only after the RTF has been loaded
 * there. periodStart and periodFinish are shared state: buildReport sets them, and the date
 * placeholders and recalculatePeriod read them. Objects reached through pointers may be missing,
 * in which case most tools give an empty result or do nothing.
 */
#include "core/model/CProjectCalculator.h"
#include "core/reports/CReportBuilder.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "core/model/CCategory.h"
#include "core/model/CProject.h"
#include "core/model/CUtilFuncs.h"
#include "core/platform/AnsiCodePage.h"
#include "core/platform/RawFile.h"
#include "core/platform/TextConversion.h"
#include "core/reports/ArgbBlend.h"
#include "core/reports/CImageDataObject.h"
#include "core/reports/PngImage.h"
#include "core/reports/ReportText.h"
#include "core/reports/RichTextDocument.h"
#include "core/reports/RtfReader.h"
#include "core/services/CLanguage.h"
#include "core/services/CSettings.h"
#include "core/services/TextPieces.h"

namespace {

// Every entry has alpha 0xFF, so blendArgb gives its colour back unmixed, whatever lies below it.
constexpr std::array<uint32_t, 24> kColorRamp = {
    0xFF95CC3B, 0xFF87CA4E, 0xFF77C962, 0xFF63C77D, 0xFF50C497, 0xFF41BFB0, 0xFF3AB9C1, 0xFF3BADCC,
    0xFF5195CC, 0xFF7279CC, 0xFF9A59CC, 0xFFBA40CC, 0xFFCC39AD, 0xFFCC398C, 0xFFCC396B, 0xFFCA394F,
    0xFFCB393B, 0xFFD04139, 0xFFD65039, 0xFFDD6139, 0xFFE57539, 0xFFEC863F, 0xFFF19443, 0xFFF1B243};

enum class HeaderLanguage { Russian, German, Spanish, PortugueseBrazil, English };

// The code must match exactly, case included: "pt-BR" or an unlisted language gets the English
// header, as missing settings do.
HeaderLanguage headerLanguage(const CSettings* settings) {
  if (settings == nullptr) return HeaderLanguage::English;
  const std::u16string& code = settings->language;
  if (code == u"ru") return HeaderLanguage::Russian;
  if (code == u"de") return HeaderLanguage::German;
  if (code == u"es") return HeaderLanguage::Spanish;
  if (code == u"pt-br") return HeaderLanguage::PortugueseBrazil;
  return HeaderLanguage::English;
}

// The search stops at LF_FACESIZE, so a name that fills the whole array without a terminator is
// still read within bounds.
std::u16string faceName(const CSettings* settings) {
  if (settings == nullptr) return {};
  const char16_t* face = settings->defaultFont.lfFaceName;
  return std::u16string(face, std::find(face, face + LF_FACESIZE, u'\0'));
}

// The escape of a character under the language, or null when it stays as it is.
const char16_t* escapeOf(char16_t unit, HeaderLanguage language) {
  const bool russian = language == HeaderLanguage::Russian;
  switch (unit) {
    case u'\u20A0': return u"\\f0\\u8352?";
    case u'\u20A1': return u"\\f0\\u8353?";
    case u'\u20A2': return u"\\f0\\u8354?";
    case u'\u20A3': return u"\\f0\\u8355?";
    case u'\u20A4': return u"\\f0\\u8356?";
    case u'\u20A5': return u"\\f0\\u8357?";
    case u'\u20A6': return u"\\f0\\u8358?";
    case u'\u20A7': return u"\\f0\\u8359?";
    case u'\u20A8': return u"\\f0\\u8360?";
    case u'\u20A9': return u"\\f0\\u8361?";
    // The sign is written as byte a4 in font f1, which fontTable declares with charset 177 for
    // every language. The space at the end closes the last control word and is not shown as text.
    case u'\u20AA':
      switch (language) {
        case HeaderLanguage::Russian: return u"\\lang1037\\f1\\rtlch\\'a4\\ltrch\\lang0149 ";
        case HeaderLanguage::German: return u"\\lang1037\\f1\\rtlch\\'a4\\ltrch\\lang1031 ";
        case HeaderLanguage::PortugueseBrazil: return u"\\lang1037\\f1\\rtlch\\'a4\\ltrch\\lang1046 ";
        default: return u"\\lang1037\\f1\\rtlch\\'a4\\ltrch\\lang1033 ";
      }
    case u'\u20AB': return u"\\f2\\u8363?";
    // A byte escape depends on the code page: the euro sign is 88 in 1251 but 80 in 1252. Signs
    // that 1251 lacks, such as the cent and the pound below, use the Unicode form under Russian.
    case u'\u20AC': return russian ? u"\\f0\\'88" : u"\\f0\\'80";
    case u'\u20AD': return u"\\f0\\u8365?";
    case u'\u20AE': return u"\\f0\\u8366?";
    case u'\u20AF': return u"\\f0\\u8367?";
    case u'\u00A2': return russian ? u"\\f0\\u162?" : u"\\f0\\'a2";
    case u'\u00A3': return russian ? u"\\f0\\u163?" : u"\\f0\\'a3";
    case u'\u00A4': return u"\\f0\\'a4";
    case u'\u00A5': return russian ? u"\\f0\\u165?" : u"\\f0\\'a5";
    case u'\u0142': return u"\\f0\\u322?";
    case u'\u010D': return u"\\f0\\u269?";
    case u'\u0192': return russian ? u"\\f0\\u402?" : u"\\f0\\'83";
    // Under Russian null leaves the letter as it is; code page 1251 of that header contains it.
    case u'\u0440': return russian ? nullptr : u"\\f0\\u1088?";
    case u'\u0443': return russian ? nullptr : u"\\f0\\u1091?";
    case u'\u0431': return russian ? nullptr : u"\\f0\\u1073?";
    default: return nullptr;
  }
}

// The group opened by the first brace is not closed here, so the rest of the document has to close
// it. The code page named must agree with the byte escapes chosen in escapeOf.
std::u16string headerText(HeaderLanguage language) {
  switch (language) {
    case HeaderLanguage::Russian: return u"{\\rtf1\\fbidis\\ansi\\ansicpg1251\\deff0\\deflang1049";
    case HeaderLanguage::German: return u"{\\rtf1\\fbidis\\ansi\\ansicpg1252\\deff0\\deflang1031";
    case HeaderLanguage::Spanish: return u"{\\rtf1\\fbidis\\ansi\\ansicpg1252\\deff0\\deflang3082";
    case HeaderLanguage::PortugueseBrazil: return u"{\\rtf1\\fbidis\\ansi\\ansicpg1252\\deff0\\deflang1046";
    case HeaderLanguage::English: break;
  }
  return u"{\\rtf1\\fbidis\\ansi\\ansicpg1252\\deff0\\deflang1033";
}

// Gives the three font entries alone, without a \fonttbl group around them. All three use the same
// face and differ in charset or family, so a change of font number inside the text keeps the
// typeface.
std::u16string fontTable(HeaderLanguage language, const std::u16string& face) {
  if (language == HeaderLanguage::Russian)
    return u"{\\f0\\fnil\\fcharset204 " + face + u";}{\\f1\\fnil\\fcharset177 " + face +
           u";}{\\f2\\fswiss\\fcharset204{\\*\\fname " + face + u";}" + face + u";}";
  return u"{\\f0\\fswiss\\fprq2\\fcharset0 " + face + u";}{\\f1\\fswiss\\fprq2\\fcharset177 " + face +
         u";}{\\f2\\fswiss\\fprq2\\fcharset0 " + face + u";}";
}

}  // namespace

// Both pointers may be null: text() and dateText() then return empty strings, and the placeholders
// filled from them vanish from the report.
CReportBuilder::CReportBuilder(CLanguage* languageObject, CUtilFuncs* utilities)
    : colorRamp(kColorRamp), language(languageObject), utilFuncs(utilities), appFolder(getAppFolder()) {}

std::u16string CReportBuilder::buildReport(int kind, CTime start, CTime finish, std::list<CMonth>* monthList,
                                           bool includeTransactions) {
  CTime first = start;
  CTime last = finish;
  // The period is cut to the project before it is widened to whole days, so a time of day in the
  // project's dates cannot shorten it. With a project from 1 March to 31 December, a request for
  // 15 January to 10 April becomes 1 March 00:00:00 to 10 April 23:59:59.
  if (project != nullptr) {
    if (first < project->startDate) first = project->startDate;
    if (last > project->finishDate) last = project->finishDate;
  }
  // Set before the switch because three of the builders are given no period as an argument. An
  // unknown kind returns an empty text but has changed these members all the same.
  periodStart = CTime(first.getYear(), first.getMonth(), first.getDay(), 0, 0, 0);
  periodFinish = CTime(last.getYear(), last.getMonth(), last.getDay(), 23, 59, 59);
  // The transaction lists cover the same whole days as the sums beside them.
  switch (kind) {
    case SpendingByCategory:
      return buildSpendingByCategoryReport(monthList, periodStart, periodFinish, includeTransactions);
    case Transactions: return buildTransactionReport();
    case IncomeExpense: return buildIncomeExpenseReport(monthList, periodStart, periodFinish, includeTransactions);
    case Summary: return buildSummaryReport();
    case Accounts: return buildAccountsReport();
    case Budget: return buildBudgetReport(monthList, periodStart, periodFinish, includeTransactions);
    default: return {};
  }
}

// Line ends are reduced to "\n" and a last one is added where missing, so "a\r\nb" becomes
// "a\nb\n". An empty file stays empty and cannot be told from one that could not be read.
std::u16string CReportBuilder::readTemplateFile(const std::u16string& path) const {
  const std::optional<std::string> bytes = fintrel::readWholeFile(std::filesystem::path(path));
  if (!bytes) return {};
  const std::u16string decoded = fintrel::decodeAnsi(*bytes, fintrel::activeAnsiCodePage());
  std::u16string text;
  text.reserve(decoded.size() + 1);
  for (char16_t unit : decoded) {
    if (unit != u'\r') text += unit;
  }
  if (!text.empty() && text.back() != u'\n') text += u'\n';
  return text;
}

std::u16string CReportBuilder::text(int index) const {
  return language != nullptr ? language->currentTexts(index) : std::u16string();
}

std::u16string CReportBuilder::dateText(CTime time) const {
  if (utilFuncs == nullptr) return {};
  return utilFuncs->longDateText(time.getMonth(), time.getDay(), time.getYear());
}

// Passes on only the dates of the current period, so it is of use once buildReport has set them.
// Without a calculator, nothing is recalculated.
void CReportBuilder::recalculatePeriod() {
  if (calculator == nullptr) return;
  calculator->recalculateRange(periodStart.getYear(), periodStart.getMonth(), periodStart.getDay(),
                               periodFinish.getYear(), periodFinish.getMonth(), periodFinish.getDay());
}

// The closing bracket is part of each tag, which keeps <Text-Account> from matching inside
// <Text-Accounts>. All values are worked out on each call, even for tags the text lacks. The tags
// are replaced in the order listed, so a value put in early is itself searched for the tags that
// follow.
std::u16string CReportBuilder::replaceTextPlaceholders(std::u16string rtf) const {
  const std::pair<std::u16string_view, std::u16string> tags[] = {
      {u"<StartDate>", dateText(periodStart)},
      {u"<FinishDate>", dateText(periodFinish)},
      {u"<ProjectName>", project != nullptr ? fintrel::projectText(project->planName) : std::u16string()},
      {u"<Today>", dateText(CTime::getCurrentTime())},
      {u"<Text-Accounts>", text(49)},
      {u"<Text-Month/Year>", text(166) + u"/" + text(167)},
      {u"<Text-Income>", text(57)},
      {u"<Text-Expense>", text(59)},
      {u"<Text-Difference>", text(127)},
      {u"<Text-Total>", text(53)},
      {u"<Text-Startup-Capital>", text(129)},
      {u"<Text-Expense-Categories>", text(193)},
      {u"<Text-Income-Categories>", text(218)},
      {u"<Text-Income/Expense>", text(57) + u"/" + text(59)},
      {u"<Text-Please-Wait>", text(191)},
      {u"<Text-Category>", text(50)},
      {u"<Text-Grand-Total>", text(190)},
      {u"<Text-through>", text(194)},
      {u"<Text-Date>", text(62)},
      {u"<Text-Transaction>", text(90)},
      {u"<Text-Transactions>", text(138)},
      {u"<Text-Account>", text(48)},
      {u"<Text-Amount>", text(51)},
      {u"<Text-Type>", text(64)},
      {u"<Text-Summary-Report>", text(192)},
      {u"<Text-Spending-By-Category>", text(96)},
      {u"<Text-BudgetReport>", text(207)},
      {u"<Text-Plan>", text(208)},
      {u"<Text-Actual>", text(209)},
      {u"<Text-Actual%>", text(210)},
  };
  for (const auto& [tag, value] : tags) fintrel::replaceEvery(rtf, tag, value);
  return rtf;
}

std::u16string CReportBuilder::rtfLanguageHeader(std::u16string_view rtf) const {
  std::u16string out;
  out.reserve(rtf.size() + 256);
  appendLanguageHeader(out, rtf);
  return out;
}

// Appends to the caller's text, so a long report can grow in one string without a temporary for
// each piece. What is appended is not scanned again, so the backslashes and digits of an escape
// stay as written.
void CReportBuilder::appendLanguageHeader(std::u16string& out, std::u16string_view rtf) const {
  static constexpr std::u16string_view kHeaderTag = u"<Lang-Header>";
  static constexpr std::u16string_view kFontsTag = u"<Lang-Fonts>";
  // Called for every value of every row of a long report: the header and font table are made
  // only where their tag stands.
  const HeaderLanguage lang = headerLanguage(settings);
  for (std::size_t i = 0; i < rtf.size(); ++i) {
    // Runs that need nothing are copied whole: every escaped character lies at or above U+00A2.
    std::size_t plain = i;
    while (plain < rtf.size() && rtf[plain] != u'<' && rtf[plain] < u'\u00A2') ++plain;
    if (plain > i) {
      out.append(rtf.substr(i, plain - i));
      // One short of the end of the run, because the loop's own ++i then lands on the first
      // character that needs a look.
      i = plain - 1;
      continue;
    }
    const char16_t unit = rtf[i];
    // substr shortens itself near the end of the text, so a tag cut off there simply fails to
    // match. A "<" that opens neither tag has no escape and is copied, which leaves the other
    // placeholders intact for later replacement.
    if (unit == u'<') {
      if (rtf.substr(i, kHeaderTag.size()) == kHeaderTag) {
        out += headerText(lang);
        i += kHeaderTag.size() - 1;
        continue;
      }
      if (rtf.substr(i, kFontsTag.size()) == kFontsTag) {
        out += fontTable(lang, faceName(settings));
        i += kFontsTag.size() - 1;
        continue;
      }
    }
    if (const char16_t* escape = escapeOf(unit, lang)) out += escape;
    else out += unit;
  }
}

// Returns what stands between the first start tag and the first end tag, without the tags. For
// "A<S>row</S>B" the result is "row", and with remove set rtf becomes "AB".
std::u16string CReportBuilder::cutTemplateSection(std::u16string& rtf, std::u16string_view startTag,
                                                  std::u16string_view endTag, bool remove) const {
  const std::size_t start = rtf.find(startTag);
  const std::size_t end = rtf.find(endTag);
  // A missing, empty or misplaced tag gives an empty result and leaves rtf untouched. A section
  // with nothing in it also returns empty, so the result alone does not tell the two apart.
  if (startTag.empty() || endTag.empty() || start == std::u16string::npos || end == std::u16string::npos ||
      end < start + startTag.size())
    return {};
  std::u16string block = rtf.substr(start, end + endTag.size() - start);
  fintrel::replaceEvery(block, startTag, u"");
  fintrel::replaceEvery(block, endTag, u"");
  // The block is removed by its content, not its position: any equal text elsewhere in rtf goes
  // with it.
  if (remove) {
    // An empty block would match everywhere: only the tags go then.
    if (!block.empty()) fintrel::replaceEvery(rtf, block, u"");
    fintrel::replaceEvery(rtf, startTag, u"");
    fintrel::replaceEvery(rtf, endTag, u"");
  }
  return block;
}

std::u16string CReportBuilder::cutHeaderSection(const std::u16string& rtf) const {
  // The copy is there because cutTemplateSection takes a changeable string; with remove false the
  // caller's rtf keeps the section and its tags.
  std::u16string copy = rtf;
  return cutTemplateSection(copy, u"<Header>", u"</Header>", false);
}

std::u16string CReportBuilder::cutFooterSection(const std::u16string& rtf) const {
  std::u16string copy = rtf;
  return cutTemplateSection(copy, u"<Footer>", u"</Footer>", false);
}

// Paints a 12 by 12 square of the colour, from 2 to 13 each way, on an opaque white ground of 17
// by 17, then darkens its edge. The ground's alpha of 0xFF carries through every blend, so even a
// translucent colour gives an opaque picture.
fintrel::RichTextPicture CReportBuilder::makeColorSwatch(uint32_t argb) const {
  constexpr int kSize = 17;
  std::vector<uint32_t> pixels(kSize * kSize, 0xFFFFFFFFu);
  auto at = [&](int x, int y) -> uint32_t& { return pixels[static_cast<std::size_t>(y * kSize + x)]; };
  for (int y = 2; y < 14; ++y)
    for (int x = 2; x < 14; ++x) at(x, y) = fintrel::blendArgb(argb, at(x, y));
  // The outline of a rectangle 11 wide and high covers its edges from 2 to 13 inclusive.
  constexpr uint32_t kOutline = 0x14000000u;
  for (int i = 2; i <= 13; ++i) {
    at(i, 2) = fintrel::blendArgb(kOutline, at(i, 2));
    at(i, 13) = fintrel::blendArgb(kOutline, at(i, 13));
    // The two rows have already covered the corners. Blending them again would make them darker
    // than the rest of the edge: white would go from 235 to 217.
    if (i != 2 && i != 13) {
      at(2, i) = fintrel::blendArgb(kOutline, at(2, i));
      at(13, i) = fintrel::blendArgb(kOutline, at(13, i));
    }
  }
  fintrel::RichTextPicture picture;
  picture.png = fintrel::encodePng(kSize, kSize, pixels);
  picture.width = kSize;
  picture.height = kSize;
  return picture;
}

bool CReportBuilder::replaceTagWithBitmap(std::u16string_view tag, const fintrel::RichTextPicture& picture) {
  if (richEdit == nullptr) return false;
  richEdit->setSelection(0, 0);
  const int position = richEdit->findText(tag);
  if (position < 0) return false;
  richEdit->setSelection(position, position + static_cast<int>(tag.size()));
  // The result is not passed on: true from this method means that the tag was found, even when the
  // document could not take the picture there. A caller must not repeat the call until it returns
  // false.
  insertBitmapIntoRichEdit(*richEdit, picture);
  return true;
}

int CReportBuilder::replaceEveryTagWithBitmap(std::u16string_view tag, const fintrel::RichTextPicture& picture) {
  return richEdit != nullptr ? richEdit->replaceAllWithPicture(tag, picture) : 0;
}

int CReportBuilder::replaceEveryTagWithBitmaps(const std::vector<std::u16string>& tags,
                                               const std::vector<fintrel::RichTextPicture>& pictures) {
  if (richEdit == nullptr) return 0;
  std::vector<fintrel::RichTextDocument::TaggedPicture> tagged;
  // Pairs run to the end of the shorter list, and surplus tags or pictures are ignored. Each entry
  // points into pictures, which must stay unchanged until the replacement returns.
  for (std::size_t i = 0; i < tags.size() && i < pictures.size(); ++i) tagged.push_back({tags[i], &pictures[i]});
  return richEdit->replaceAllWithPictures(tagged);
}

// The first entry that matches decides. A child found under an entry's category takes that entry's
// setting, and the entry without a category answers for id -1. With no filter, or no match, the
// category counts as not included.
bool CReportBuilder::findCategoryNode(int categoryId) const {
  if (categoryFilter == nullptr) return false;
  for (const fintrel::CategoryFilterEntry& entry : *categoryFilter) {
    if (entry.category == nullptr) {
      if (categoryId == -1) return entry.included;
      continue;
    }
    if (entry.category->id == categoryId || entry.category->findChildById(categoryId) != nullptr)
      return entry.included;
  }
  return false;
}

// Picture 12 is read from Resources/images/12.png under appFolder, which must end with a slash
// because the parts are joined as plain text.
std::optional<fintrel::RichTextPicture> CReportBuilder::resourcePicture(int id) const {
  const std::optional<std::string> bytes = fintrel::readWholeFile(
      std::filesystem::path(appFolder + u"Resources/images/" + fintrel::asciiToUtf16(std::to_string(id)) + u".png"));
  if (!bytes) return std::nullopt;
  return fintrel::RichTextPicture::fromPng(*bytes);
}

void CReportBuilder::showInPreview(const std::u16string& rtf, std::u16string_view templateName) {
  if (richEdit == nullptr) return;
  try {
    richEdit->setRtfText(rtf);
  } catch (const fintrel::RtfFormatError& error) {
    // Thrown again as the same type, so handlers for RtfFormatError still catch it, now with the
    // template named. Without a preview nothing is parsed, and a malformed template goes
    // unreported.
    throw fintrel::RtfFormatError("The report template " + fintrel::utf16ToUtf8(templateName) +
                                  " cannot be read: " + error.what());
  }
}
