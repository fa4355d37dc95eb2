#include "model/CProperty.h"

#include "model/JournalField.h"
#include "platform/NumberText.h"

std::u16string CProperty::journalText() const {
  std::u16string text = fintrel::integerText16(id) + u"::" + escapeJournalField(name) + u";";
  return fintrel::markEmptyJournalFields(std::move(text));
}
