/*
 * Builds a property's journal record from its id and escaped name; the prices are left out.
 */
#include "core/model/CProperty.h"

#include "core/model/JournalField.h"
#include "core/platform/NumberText.h"

std::u16string CProperty::journalText() const {
  std::u16string text = fintrel::integerText16(id) + u"::" + escapeJournalField(name) + u";";
  return fintrel::markEmptyJournalFields(std::move(text));
}
