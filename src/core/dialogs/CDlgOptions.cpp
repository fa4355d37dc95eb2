/*
 * Runs the four pages over one shared working copy and keeps the number of the shown page. The
 * pages are built without settings, so OnInitDialog has to hand them the pointer before a page is
 * filled or onOK has them write their values.
 */
#include "core/dialogs/CDlgOptions.h"

#include "core/services/CLanguage.h"
#include "core/services/CSettings.h"

namespace {

// Tree texts in page order.
constexpr std::array<int, CDlgOptions::pageCount> kPageTexts = {164, 165, 332, 225};

}  // namespace

CDlgOptions::CDlgOptions(CLanguage* languageObject, CUtilFuncs* util, fintrel::IUiServices& ui)
    : language(languageObject),
      utilFuncs(util),
      general(languageObject, util, ui),
      international(languageObject, util),
      network(languageObject, util),
      backup(languageObject, util) {}

std::array<std::u16string, CDlgOptions::pageCount> CDlgOptions::OnInitDialog() {
  general.settings = settings;
  international.settings = settings;
  network.settings = settings;
  backup.settings = settings;
  std::array<std::u16string, pageCount> texts;
  for (std::size_t i = 0; i < texts.size(); ++i) texts[i] = language->currentTexts(kPageTexts[i]);
  shownPage = General;
  return texts;
}

int CDlgOptions::pageOfTreeText(const std::u16string& text) const {
  // Compares with the texts of the current language; the position in kPageTexts has to equal the
  // Page value.
  for (std::size_t i = 0; i < kPageTexts.size(); ++i) {
    if (language->currentTexts(kPageTexts[i]) == text) return static_cast<int>(i);
  }
  return -1;
}

void CDlgOptions::showPage(int page) {
  // An unknown page, such as -1 from pageOfTreeText, changes nothing.
  if (page >= 0 && page < pageCount) shownPage = page;
}

void CDlgOptions::onOK(bool checkTransactions, bool checkBudget) {
  general.apply(checkTransactions, checkBudget);
  international.apply();
  network.apply();
  backup.onOK();
}
