/*
 * Builds the journal payload of a shopping item and defines the order of the list. The typed texts
 * and the category name are escaped before they are joined with "::"; numbers are added directly.
 */
#include "core/model/CShoppingItem.h"

#include "core/model/CUtilFuncs.h"
#include "core/model/JournalField.h"
#include "core/platform/NumberText.h"

std::u16string CShoppingItem::journalText() const {
  using fintrel::integerText16;
  std::u16string text = integerText16(id);
  text += u"::" + integerText16(priority);
  text += u"::" + escapeJournalField(name);
  text += u"::" + escapeJournalField(shop);
  text += u"::" + escapeJournalField(CUtilFuncs::categoryDisplayName(category));
  text += u"::" + escapeJournalField(comments);
  text += u"::" + escapeJournalField(price);
  text += u"::" + integerText16(checkState);
  text += u";";
  // The closing ";" is already in place when empty fields are marked.
  return fintrel::markEmptyJournalFields(std::move(text));
}

bool shoppingItemLess(const CShoppingItem& a, const CShoppingItem& b) {
  if (a.checkState != b.checkState) return a.checkState == 0 && b.checkState != 0;
  // Reversed on purpose: priority 3 comes before priority 1.
  if (a.priority != b.priority) return a.priority > b.priority;
  return a.name < b.name;
}
