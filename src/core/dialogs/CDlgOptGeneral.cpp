/*
 * Edits the working settings as choices are made: the colour and font handlers open a dialog
 * through the UI service and store the result only when one comes back. Colours and font are read
 * straight from the settings, while the two check boxes also have copies in the page, which
 * OnInitDialog loads and the check handlers keep equal. The settings pointer must be set before
 * OnInitDialog or another method that reads it runs.
 */
#include "core/dialogs/CDlgOptGeneral.h"

#include <cstdint>

#include "core/dialogs/OptionNumbers.h"
#include "core/model/CUtilFuncs.h"
#include "core/services/CLanguage.h"
#include "core/services/CSettings.h"
#include "core/services/IUiServices.h"

namespace {

constexpr int kTextTransfer = 61;
constexpr int kTextExample = 126;
constexpr double kExampleAmount = 123456789.0;

}  // namespace

CDlgOptGeneral::CDlgOptGeneral(CLanguage* languageObject, CUtilFuncs* util, fintrel::IUiServices& ui)
    : language(languageObject), utilFuncs(util), ui_(ui) {}

void CDlgOptGeneral::OnInitDialog() {
  autoCheckTransactions = settings->autoCheckTransactions != 0;
  autoCheckBudget = settings->autoCheckBudget != 0;
}

COLORREF CDlgOptGeneral::color(ColorKind kind) const {
  switch (kind) {
    case ColorKind::Default: return settings->defaultTextColor;
    case ColorKind::Negative: return settings->negativeTextColor;
    case ColorKind::Positive: return settings->positiveTextColor;
  }
  return settings->defaultTextColor;
}

bool CDlgOptGeneral::onSelectColor(ColorKind kind) {
  const std::optional<COLORREF> chosen = ui_.chooseColour(color(kind));
  if (!chosen) return false;
  const int red = static_cast<int>(GetRValue(*chosen));
  const int green = static_cast<int>(GetGValue(*chosen));
  const int blue = static_cast<int>(GetBValue(*chosen));
  switch (kind) {
    case ColorKind::Default: settings->setDefaultTextColor(red, green, blue); break;
    case ColorKind::Negative: settings->setNegativeTextColor(red, green, blue); break;
    case ColorKind::Positive: settings->setPositiveTextColor(red, green, blue); break;
  }
  return true;
}

bool CDlgOptGeneral::onSelectFont() {
  const std::optional<LOGFONTW> chosen = ui_.chooseFont(settings->defaultFont);
  if (!chosen) return false;
  settings->defaultFont = *chosen;
  // A face name that fills the whole array would have no terminator, so the last unit is forced to
  // zero.
  settings->defaultFont.lfFaceName[LF_FACESIZE - 1] = u'\0';
  return true;
}

void CDlgOptGeneral::onCheckTransactions(bool checked) {
  autoCheckTransactions = checked;
  settings->autoCheckTransactions = checked ? 1 : 0;
}

void CDlgOptGeneral::onCheckBudget(bool checked) {
  autoCheckBudget = checked;
  settings->autoCheckBudget = checked ? 1 : 0;
}

void CDlgOptGeneral::onRestoreDefaults() {
  settings->resetGeneral();
  // Only the check boxes are held as copies and need loading again; color and fontExampleText read
  // the reset values themselves.
  OnInitDialog();
}

void CDlgOptGeneral::apply(bool checkTransactions, bool checkBudget) {
  onCheckTransactions(checkTransactions);
  onCheckBudget(checkBudget);
}

std::u16string CDlgOptGeneral::exampleText(ColorKind kind) const {
  switch (kind) {
    case ColorKind::Default:
      return u"   " + language->currentTexts(kTextExample) + u": " + language->currentTexts(kTextTransfer);
    case ColorKind::Negative: return utilFuncs->currencyText(-kExampleAmount, -1);
    case ColorKind::Positive: return utilFuncs->currencyText(kExampleAmount, -1);
  }
  return {};
}

int CDlgOptGeneral::pointSize(const LOGFONTW& font, int pixelsPerInch) {
  // Guards the division below; a resolution of zero or less gives 0 points.
  if (pixelsPerInch <= 0) return 0;
  // Multiplied, then divided with rounding half away from zero.
  const int64_t product = -static_cast<int64_t>(font.lfHeight) * 72;
  // A height of -13 at 96 pixels per inch gives 936, plus 48 is 984, and the division yields 10
  // points; a positive height gives a negative size, rounded by subtracting the half.
  const int64_t half = pixelsPerInch / 2;
  return static_cast<int>(product >= 0 ? (product + half) / pixelsPerInch : (product - half) / pixelsPerInch);
}

std::u16string CDlgOptGeneral::fontExampleText(int pixelsPerInch) const {
  std::u16string face;
  // The array has a fixed length, so the copy ends at the first zero unit.
  for (char16_t unit : settings->defaultFont.lfFaceName) {
    if (unit == u'\0') break;
    face += unit;
  }
  return face + u", " + fintrel::decimalText(pointSize(settings->defaultFont, pixelsPerInch)) +
         u"\nExample defalt font 0123456789";
}
