/*
 * Cleans a typed report name and decides whether the dialog may close with it. confirmName cleans
 * and cuts the name before it tests for an empty or an existing one, so both tests see the text
 * that would be stored. Without ui_ a refusal is silent but still returns false.
 */
#include "core/dialogs/CNewReportDlg.h"

#include "core/model/CReportInfo.h"
#include "core/model/CUtilFuncs.h"
#include "core/services/CLanguage.h"
#include "core/services/IUiServices.h"
#include "core/services/TextFormat.h"
#include "core/database/CManager.h"

namespace {

constexpr int kTextCaption = 177;
constexpr int kTextEnterName = 222;
constexpr int kTextNameExists = 223;

}  // namespace

CNewReportDlg::CNewReportDlg(CLanguage* language, fintrel::IUiServices* ui) : language_(language), ui_(ui) {}

// removeBlanks drops blanks too, so each one travels through it as a marker: "a b" plus a tab
// becomes "a{sp;}b" plus the tab, then "a{sp;}b", then "a b".
std::u16string CNewReportDlg::cleanName(std::u16string_view typed) {
  // Blanks survive the removal of backspace, tab and line feed as a marker of their own.
  static constexpr std::u16string_view kBlankMarker = u"{sp;}";
  std::u16string marked;
  for (char16_t c : typed) {
    if (c == u' ')
      marked += kBlankMarker;
    else
      marked += c;
  }
  std::u16string removed = removeBlanks(marked);
  std::u16string cleaned;
  for (std::size_t at = 0; at < removed.size();) {
    if (removed.compare(at, kBlankMarker.size(), kBlankMarker) == 0) {
      cleaned += u' ';
      at += kBlankMarker.size();
    } else {
      cleaned += removed[at++];
    }
  }
  return cleaned;
}

bool CNewReportDlg::confirmName() {
  name = cleanName(name);
  if (name.size() > maxNameLength) name.resize(maxNameLength);
  const std::u16string& caption = language_->currentTexts(kTextCaption);
  if (name.empty()) {
    if (ui_ != nullptr)
      ui_->showMessage(language_->currentTexts(kTextEnterName), caption, fintrel::MessageIcon::Exclamation,
                       fintrel::MessageButtons::Ok);
    return false;
  }
  // Without a list or a manager there is nothing to compare with, and a name that is not empty is
  // accepted.
  if (reportList != nullptr && manager != nullptr && manager->findReportByName(*reportList, name) != nullptr) {
    if (ui_ != nullptr)
      ui_->showMessage(fintrel::formatText(language_->currentTexts(kTextNameExists), name), caption,
                       fintrel::MessageIcon::Exclamation, fintrel::MessageButtons::Ok);
    return false;
  }
  return true;
}
