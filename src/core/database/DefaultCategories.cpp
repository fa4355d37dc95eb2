/*
 * Walks a constant table once and makes a category of each row, with its name from the language
 * table and its id from a counter. A top-level row becomes the parent of the child rows after it,
 * so the order of the table alone gives the tree. The manager stores the categories inside one SQL
 * transaction, while a rollback guard puts the caller's list back if anything throws.
 */
#include "core/database/DefaultCategories.h"

#include <iterator>
#include <string>

#include "core/model/CCategory.h"
#include "core/services/CLanguage.h"
#include "core/database/CManager.h"
#include "core/sqlite/SqlTransaction.h"
#include "core/database/TransactionWriteSupport.h"

namespace fintrel {

namespace {

enum class Node { Income, Expense, Child };

struct DefaultCategory {
  int text;  // index into the language table
  Node node;
};

// In id order, each sub-category directly after its parent.
constexpr DefaultCategory kTree[] = {
    {230, Node::Income},  {231, Node::Expense},
    {233, Node::Expense}, {234, Node::Child},   {235, Node::Child},   {236, Node::Child},
    {237, Node::Expense},
    {239, Node::Expense}, {240, Node::Child},   {241, Node::Child},   {242, Node::Child},   {243, Node::Child},
    {244, Node::Child},   {245, Node::Child},   {246, Node::Child},   {247, Node::Child},   {248, Node::Child},
    {249, Node::Expense}, {250, Node::Expense}, {251, Node::Expense},
    {252, Node::Expense}, {253, Node::Child},   {254, Node::Child},   {255, Node::Child},
    {256, Node::Expense}, {257, Node::Expense}, {258, Node::Expense},
    {259, Node::Expense}, {260, Node::Child},   {261, Node::Child},
    {262, Node::Expense}, {263, Node::Child},   {264, Node::Child},   {265, Node::Child},
    {266, Node::Expense},
    {267, Node::Expense}, {268, Node::Child},   {269, Node::Child},   {270, Node::Child},   {271, Node::Child},
    {272, Node::Child},   {273, Node::Child},   {274, Node::Child},   {275, Node::Child},
    {276, Node::Expense},
    {277, Node::Expense}, {278, Node::Child},   {279, Node::Child},   {280, Node::Child},
    {281, Node::Expense}, {247, Node::Child},   {246, Node::Child},   {282, Node::Child},   {283, Node::Child},
    {284, Node::Expense},
    {285, Node::Expense}, {286, Node::Child},   {287, Node::Child},
    {288, Node::Income},  {289, Node::Child},   {290, Node::Child},   {291, Node::Child},
    {292, Node::Income},  {293, Node::Income},
    {294, Node::Income},  {295, Node::Child},   {296, Node::Child},
};
// Ids follow from the position in the table, so adding, removing or moving a row shifts the ids of
// those behind it. Texts 246 and 247 each appear under two parents, and 232 and 238 not at all.
static_assert(std::size(kTree) == 67);

}  // namespace

void createDefaultCategories(CManager& manager, std::list<CCategory>& categories, const CLanguage& language) {
  const std::size_t before = categories.size();
  // Declared before the SQL transaction, so on a failure the transaction object is destroyed first
  // and the list is cut back after it.
  WriteRollback rollback;
  rollback.onFailure([&categories, before]() {
    categories.erase(std::next(categories.begin(), static_cast<std::ptrdiff_t>(before)), categories.end());
  });
  SqlTransaction transaction(manager.database);
  // The texts of a new project's defaults are not undoable; the records are dropped.
  std::u16string undoScratch, redoScratch;
  // Points into the caller's list. A std::list does not move its elements when others are
  // appended, so the pointer stays valid while children are added.
  CCategory* parent = nullptr;
  int id = 1;
  for (const DefaultCategory& entry : kTree) {
    CCategory category;
    category.id = id++;
    category.name = language.currentTexts(entry.text);
    // The fourth row, text 234, gets id 4 and goes under the third, text 233 with id 3.
    if (entry.node == Node::Child && parent != nullptr) {
      parent->adoptChild(category);
      manager.addCategory(category, parent->children, undoScratch, redoScratch, true);
    } else {
      category.setTypeWithChildren(entry.node == Node::Income ? 0 : 1);
      manager.addCategory(category, categories, undoScratch, redoScratch, true);
      // Taken from the list and not from the local category, which is gone after this pass of the
      // loop.
      parent = &categories.back();
    }
  }
  // The guard is released only after the commit: if the commit throws, the list is still cut back.
  transaction.commit();
  rollback.done();
}

}  // namespace fintrel
