#pragma once
// The income and expense categories a new project starts with, named in the current language.

#include <list>

class CCategory;
class CLanguage;
class CManager;

namespace fintrel {

// The document's fill of a new project's categories: 67 categories with the ids 1..67, named
// from texts 230..296 of the language's current table, appended to categories and stored in one
// SQL transaction. A failure rolls back and takes the categories out of the list again.
void createDefaultCategories(CManager& manager, std::list<CCategory>& categories, const CLanguage& language);

}  // namespace fintrel
