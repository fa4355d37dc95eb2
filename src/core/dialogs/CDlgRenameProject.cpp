/*
 * Checks a new plan name in two stages: onNameChanged looks for blank names on each edit and sets
 * the OK state, and onOK tests the name as a file name before the dialog may close.
 */
#include "core/dialogs/CDlgRenameProject.h"

#include "core/model/CUtilFuncs.h"
#include "core/services/CLanguage.h"
#include "core/services/IUiServices.h"
#include "core/planfile/PlanNames.h"

namespace {

constexpr int kTextEnterName = 303;
constexpr int kTextCaption = 177;

}  // namespace

CDlgRenameProject::CDlgRenameProject(CLanguage* languageObject, CUtilFuncs* util, fintrel::IUiServices& ui)
    : language(languageObject), utilFuncs(util), ui_(ui) {}

void CDlgRenameProject::OnInitDialog() {
  name = currentName.substr(0, maxNameLength);
  warningShown = false;
  okEnabled = true;
}

void CDlgRenameProject::onNameChanged(const std::u16string& text) {
  name = text;
  // Tested before the blank check, so going back to the current name clears the warning whatever
  // that name holds.
  if (name == currentName) {
    warningShown = false;
    okEnabled = true;
    return;
  }
  if (removeBlanks(name).empty()) {
    warningText = language->currentTexts(kTextEnterName);
    warningShown = true;
    okEnabled = false;
  } else {
    warningShown = false;
    okEnabled = true;
  }
}

bool CDlgRenameProject::onOK() {
  // Holds the blank-name rule even if a confirmation arrives while OK is disabled.
  if (!okEnabled) return false;
  // The same name changes nothing; the document leaves the file alone.
  if (name == currentName) return true;
  if (!fintrel::isValidPlanName(name)) {
    ui_.showMessage(fintrel::invalidPlanNameText(*language), language->currentTexts(kTextCaption),
                    fintrel::MessageIcon::Exclamation, fintrel::MessageButtons::Ok);
    return false;
  }
  return true;
}
