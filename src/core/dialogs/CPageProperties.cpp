/*
 * Turns the property list into rows of text for two lists and writes new properties and prices
 * through the manager. The selection is held as an id, not a pointer: onPropertySelected reads it
 * from the chosen row, and selectedProperty searches the list for it at each use. onCreate and
 * onAddPrice run their writes inside history.runUnrecorded, call saveWritten only when that
 * returns true, and refill the rows either way, so the lists also match the model after a failed
 * write.
 */
#include "core/dialogs/CPageProperties.h"

#include "core/dialogs/CDlgNewProject.h"
#include "core/dialogs/DialogDocumentPort.h"
#include "core/model/CProject.h"
#include "core/model/CProperty.h"
#include "core/model/CUtilFuncs.h"
#include "core/platform/NumberText.h"
#include "core/services/CDateParts.h"
#include "core/services/CLanguage.h"
#include "core/services/CTime.h"
#include "core/storage/CManager.h"

namespace {

constexpr int kTextId = 89;
constexpr int kTextName = 170;
constexpr int kTextPrice = 333;
constexpr int kTextType = 64;
constexpr int kTextDate = 62;
// Five texts for the five Preset values. periodChoice holds a Preset, so the order here has to
// follow that enum for entry and choice to agree.
constexpr int kPresetTexts[] = {68, 65, 137, 188, 189};
constexpr int kNewPriceType = 1000;
constexpr std::u16string_view kTypePlaceholder = u"<<<Type>>>";

}  // namespace

CPageProperties::CPageProperties(CLanguage* languageObject, CUtilFuncs* utilFuncsObject)
    : language(languageObject), utilFuncs(utilFuncsObject) {}

std::vector<std::u16string> CPageProperties::propertyColumnTitles() const {
  return {std::u16string(), language->currentTexts(kTextId), language->currentTexts(kTextName),
          language->currentTexts(kTextPrice), language->currentTexts(kTextType)};
}

std::vector<std::u16string> CPageProperties::priceColumnTitles() const {
  return {std::u16string(), language->currentTexts(kTextId), language->currentTexts(kTextDate),
          language->currentTexts(kTextPrice)};
}

// Searches the list by id on each call, so the result is good only until the list is changed or
// read again. It is null when there is no list or no property has the id, which is how -1 comes to
// mean no selection.
CProperty* CPageProperties::selectedProperty() {
  if (properties == nullptr) return nullptr;
  for (CProperty& property : *properties)
    if (property.id == selectedPropertyId) return &property;
  return nullptr;
}

void CPageProperties::OnInitDialog() {
  periodEntries.clear();
  for (int text : kPresetTexts) periodEntries.push_back(language->currentTexts(text));
  periodChoice = YearToDate;
  const CTime now = CTime::getCurrentTime();
  periodStart = periodEnd = now.getTime();
  // The date is packed into one number: 5 March 2024 becomes 20240305. fillPriceList takes such
  // numbers apart again.
  priceDate = CDateParts(now.getYear(), now.getMonth(), now.getDay()).toInt();
  fillPropertyList();
  fillPriceList();
  updateControls();
}

void CPageProperties::updateControls() {
  priceMarkerShown = utilFuncs != nullptr && !utilFuncs->readAmountText(priceText).emptyOrNumber();
  addPriceEnabled = !priceMarkerShown;
}

void CPageProperties::saveWritten() {
  if (history.targets.document != nullptr) history.targets.document->saveInBackground();
}

void CPageProperties::fillPropertyList() {
  propertyRows.clear();
  if (properties == nullptr) return;
  for (const CProperty& property : *properties) {
    // The last price of the list is the oldest one.
    const std::u16string price =
        property.prices.empty() ? std::u16string(u"-") : utilFuncs->currencyText(property.prices.back().price, 2);
    // The id has to stay in cell 1, since onPropertySelected reads it back from there.
    propertyRows.push_back({std::u16string(), fintrel::integerText16(property.id), property.name, price,
                            std::u16string(kTypePlaceholder)});
  }
}

void CPageProperties::onPropertySelected(int row) {
  // Cleared first, so a row outside the list ends with no selection and an empty price list.
  selectedPropertyId = -1;
  if (row >= 0 && row < static_cast<int>(propertyRows.size())) {
    const int id = static_cast<int>(fintrel::leadingInteger(propertyRows[static_cast<std::size_t>(row)][1]));
    selectedPropertyId = id;
    // The rows are a copy and may be older than the list. An id that is no longer in it is
    // dropped.
    if (selectedProperty() == nullptr) selectedPropertyId = -1;
  }
  fillPriceList();
}

void CPageProperties::fillPriceList() {
  priceRows.clear();
  const CProperty* property = selectedProperty();
  if (property == nullptr) return;
  for (const CPropertyPrice& price : property->prices) {
    // Integer division splits the packed date. For 20240305 the year is 2024, the month 202403 -
    // 202400 = 3 and the day 20240305 - 20240300 = 5.
    const int date = price.dateDate;
    const int year = date / 10000;
    const int month = date / 100 - year * 100;
    const int day = date - (date / 100) * 100;
    priceRows.push_back({std::u16string(), fintrel::integerText16(price.id),
                         fintrel::integerText16(year) + u"/" + fintrel::integerText16(month) + u"/" +
                             fintrel::integerText16(day),
                         utilFuncs->currencyText(price.price, 2)});
  }
}

void CPageProperties::onCreate() {
  if (properties == nullptr || manager == nullptr) return;
  // An empty name is taken, and so is one already used.
  if (history.runUnrecorded([&] {
        CProperty property;
        // One above the highest id in use, read inside the action that also writes the row.
        property.id = manager->getMaxId(u"property") + 1;
        property.name = nameText;
        // addProperty takes both scripts by reference. They are dropped here because this write
        // leaves no undo step.
        std::u16string undoScratch;
        std::u16string redoScratch;
        manager->addProperty(property, *properties, undoScratch, redoScratch, true);
      }))
    saveWritten();
  fillPropertyList();
}

void CPageProperties::onAddPrice() {
  CProperty* property = selectedProperty();
  // The price text is judged again here, so addPriceEnabled fits the text that is about to be
  // read.
  updateControls();
  if (property == nullptr || manager == nullptr || !addPriceEnabled) return;
  const fintrel::TypedAmount typed = utilFuncs->readAmountText(priceText);
  if (history.runUnrecorded([&] {
        CPropertyPrice price;
        price.id = manager->getMaxId(u"prices") + 1;
        // Text that is neither empty nor a number has already been turned away, so 0.0 stands for
        // an empty field.
        price.price = typed.isNumber() ? typed.value : 0.0;
        price.dateDate = priceDate;
        price.priceType = kNewPriceType;
        std::u16string undoScratch;
        std::u16string redoScratch;
        manager->addPrice(*property, price, undoScratch, redoScratch, true);
        manager->loadPrices(*property);
      }))
    saveWritten();
  // The property's "Price" column shows its oldest price, which the new one may have set.
  fillPropertyList();
  // Both fills find the property by id again. The pointer taken at the top must not be used after
  // the action, because a failed write has the plan read anew and may replace the objects.
  fillPriceList();
}

// Sets both ends of the period from the present date. In March 2024, CurrentYear runs from
// monthStart(2024, 1) to monthFinish(2024, 12), while YearToDate has the same start but ends now.
void CPageProperties::onPeriodChanged(int choice) {
  periodChoice = choice;
  const CTime now = CTime::getCurrentTime();
  const int year = now.getYear();
  const int month = now.getMonth();
  switch (choice) {
    case CurrentMonth:
      periodStart = CDlgNewProject::monthStart(year, month);
      periodEnd = CDlgNewProject::monthFinish(year, month);
      break;
    case CurrentYear:
      periodStart = CDlgNewProject::monthStart(year, 1);
      periodEnd = CDlgNewProject::monthFinish(year, 12);
      break;
    case Custom:
      // Without a project the former start and end stay as they were, though the choice is already
      // recorded.
      if (project != nullptr) {
        periodStart = project->startDate.getTime();
        periodEnd = project->finishDate.getTime();
      }
      break;
    case MonthToDate:
      periodStart = CDlgNewProject::monthStart(year, month);
      periodEnd = now.getTime();
      break;
    case YearToDate:
      periodStart = CDlgNewProject::monthStart(year, 1);
      periodEnd = now.getTime();
      break;
    default:
      break;
  }
}
