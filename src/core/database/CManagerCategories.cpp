// Category writes and finders of the data-access object: the two-level tree and the budgets in
// memory, SQL and journal records of one change together.

#include <iterator>
#include <optional>
#include <vector>

#include "core/model/CCategory.h"
#include "core/model/CUtilFuncs.h"
#include "core/model/JournalField.h"
#include "core/model/JournalScript.h"
#include "core/platform/NumberText.h"
#include "core/services/CLanguage.h"
#include "core/services/IUiServices.h"
#include "core/database/AccountCategoryStatements.h"
#include "core/database/CManager.h"
#include "core/sqlite/SqlText.h"
#include "core/database/TransactionWriteSupport.h"

using fintrel::executeSql;
using fintrel::fixedText16;
using fintrel::integerText16;

namespace {

// Old and new amounts in an "sl" record both go through here, which keeps the number format the
// same in undo and redo.
std::u16string amountText(double amount) { return fixedText16(amount, 6); }

// The twelve budget values of the undo record: the stored ones, "-1" for the others.
std::vector<std::u16string> budgetRecordValues(const CCategory& category) {
  // Starting from twelve "-1" entries keeps the field count fixed for every kind. Kind 1 fills
  // only the first entry and leaves eleven at "-1"; a kind other than 1 or 2 leaves all twelve.
  std::vector<std::u16string> values(12, u"-1");
  if (category.budgetKind == 1) {
    if (!category.budgetValues.empty()) values[0] = amountText(category.budgetValues[0]);
  } else if (category.budgetKind == 2) {
    // Bounded by the vector as well as by twelve, so a shorter list of monthly values leaves "-1"
    // in the remaining months.
    for (std::size_t month = 0; month < 12 && month < category.budgetValues.size(); ++month)
      values[month] = amountText(category.budgetValues[month]);
  }
  return values;
}

bool isBlank(char16_t c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n' || c == u'\v' || c == u'\f'; }

std::u16string trimmed(std::u16string_view text) {
  // The kept text is the half-open range from first to last. For "  Food " first stops at 2 and
  // last at 6, which keeps four characters; text that is all blanks gives an empty string.
  std::size_t first = 0;
  std::size_t last = text.size();
  while (first < last && isBlank(text[first])) ++first;
  while (last > first && isBlank(text[last - 1])) --last;
  return std::u16string(text.substr(first, last - first));
}

void replaceDoubleColons(std::u16string& text) {
  // The search resumes one past the colon just written, so one pass does not collapse longer runs:
  // "a:::b" becomes "a::b". That is why splitPath runs it twice, which ends at "a:b".
  for (std::size_t pos = text.find(u"::"); pos != std::u16string::npos; pos = text.find(u"::", pos + 1))
    text.replace(pos, 2, u":");
}

// "parent:child" cut at its first ":", after every "::" became ":" twice over.
void splitPath(std::u16string_view path, std::u16string& parentName, std::u16string& childName) {
  // The position is taken from the unchanged path but stays valid for the edited text, because the
  // replacements touch nothing before the first colon. Callers make sure that there is a colon.
  const std::size_t c = path.find(u':');
  std::u16string text(path);
  replaceDoubleColons(text);
  replaceDoubleColons(text);
  parentName = text.substr(0, c);
  // "Food::Bread" has become "Food:Bread" by now, so the child is "Bread". Blanks around the colon
  // are still there, and the callers trim them.
  childName = text.substr(text.find(u':') + 1);
}

CCategory* findTopLevelByName(std::u16string_view name, std::list<CCategory>& categories) {
  for (CCategory& category : categories)
    if (category.name == name) return &category;
  return nullptr;
}

// Finds the list node by address, not by id or name, because splice needs an iterator. An end
// result also serves as the test for "not in this list", which is how the callers tell top-level
// categories from sub-categories.
std::list<CCategory>::iterator nodeOf(std::list<CCategory>& list, const CCategory* category) {
  auto it = list.begin();
  while (it != list.end() && &*it != category) ++it;
  return it;
}

// The list that holds the category: its parent's children, else the top level.
std::list<CCategory>& holdingList(CCategory& category, std::list<CCategory>& categories) {
  // The answer depends on the parent pointer, so code that relinks a category has to ask for the
  // list before it changes that pointer.
  return category.parent != nullptr ? category.parent->children : categories;
}

// The shape of the two levels of the tree. Restoring it relinks the same list nodes, so every
// pointer into the tree (transactions hold some) stays valid.
class TreeShape {
 public:
  // Records node addresses, parent pointers and types, but no names or budgets. The tree must
  // outlive this object, and no category may be destroyed between taking the shape and restoring
  // it.
  explicit TreeShape(std::list<CCategory>& tree) : categories(tree) {
    for (CCategory& top : categories) {
      nodes.push_back({&top, top.parent, top.type, {}});
      for (CCategory& child : top.children) nodes.back().children.push_back({&child, child.parent, child.type});
    }
  }

  void restore() {
    std::list<CCategory> pool;
    // Children go into the pool before the top level does; the other way round, this loop would
    // find no categories and the children would stay attached. With every list empty, appending in
    // recorded order rebuilds the old order exactly.
    for (CCategory& top : categories) pool.splice(pool.end(), top.children);
    pool.splice(pool.end(), categories);
    for (const TopNode& top : nodes) {
      take(pool, categories, top.node);
      top.node->parent = top.parent;
      top.node->type = top.type;
    }
    for (const TopNode& top : nodes) {
      for (const Node& child : top.children) {
        take(pool, top.node->children, child.node);
        child.node->parent = child.parent;
        // The field is set directly instead of through setTypeWithChildren, because each node has
        // a recorded type of its own.
        child.node->type = child.type;
      }
    }
    // Nothing is ever created by the writes that take a shape, so the pool is empty here.
  }

 private:
  struct Node {
    CCategory* node;
    CCategory* parent;
    int32_t type;
  };
  struct TopNode {
    CCategory* node;
    CCategory* parent;
    int32_t type;
    std::vector<Node> children;
  };

  // Moves a single node without copying it, so its address stays the same. A node that is not in
  // the pool is skipped.
  static void take(std::list<CCategory>& pool, std::list<CCategory>& to, CCategory* node) {
    auto it = nodeOf(pool, node);
    if (it != pool.end()) to.splice(to.end(), pool, it);
  }

  std::list<CCategory>& categories;
  std::vector<TopNode> nodes;
};

// Appends the children before the category itself: "Food" with "Bread" and "Milk" gives Bread,
// Milk, Food.
void collectForDeletion(CCategory& category, std::vector<CCategory*>& order) {
  for (CCategory& child : category.children) collectForDeletion(child, order);
  order.push_back(&category);
}

// The records that bring a deleted category back: itself first, then its sub-categories in
// their order, so that each is created under a parent that exists and in the place it had.
std::u16string recreationRecords(const CCategory& category) {
  std::u16string records = fintrel::journalRecord(u"cc", category.journalText());
  for (const CCategory& child : category.children) records += recreationRecords(child);
  return records;
}

}  // namespace

void CManager::addCategory(const CCategory& category, std::list<CCategory>& list, std::u16string& undoScript,
                           std::u16string& redoScript, bool write) {
  // With write false no row is stored, and the copy in the list keeps the order value it came
  // with.
  if (write) executeSql(database, fintrel::categoryInsertStatement(category));
  list.push_back(category);
  // The row stores the id as the order value; memory holds what the row holds.
  if (write) list.back().orderInList = category.id;
  // Read from the copy in the list, after its order value is settled, and not from the argument,
  // which may still hold another value.
  const std::u16string payload = list.back().journalText();
  fintrel::addJournalRecords(undoScript, redoScript, fintrel::journalRecord(u"dc", payload),
                             fintrel::journalRecord(u"cc", payload));
}

bool CManager::createCategoryByPath(std::u16string_view path, int type, std::list<CCategory>& categories,
                                    std::u16string& undoScript, std::u16string& redoScript, bool write) {
  // The lookup splits and trims a path in the same way as the code below, so a path that already
  // exists returns false before anything is written.
  if (findCategoryByName(path, categories) != nullptr) return false;
  CCategory category;
  category.id = getMaxCategoryId() + 1;
  category.legacyFlag = true;
  category.budgetKind = 0;

  if (path.find(u':') == std::u16string_view::npos) {
    category.name = std::u16string(path);
    category.setTypeWithChildren(type);
    addCategory(category, categories, undoScript, redoScript, write);
    return true;
  }

  std::u16string parentName;
  std::u16string childName;
  splitPath(path, parentName, childName);
  // Trimmed as the lookup trims them; else the same path typed again would not be found and would
  // make another parent and child.
  parentName = trimmed(parentName);
  childName = trimmed(childName);

  CCategory* parent = findTopLevelByName(parentName, categories);
  // A missing parent is stored before the child: both or neither.
  std::optional<fintrel::SqlSavepoint> savepoint;
  // Needed as soon as any row may be written: the child's own, or that of a missing parent, which
  // is stored even when write is false. Only an existing parent together with write false goes
  // without it.
  if (write || parent == nullptr) savepoint.emplace(database);
  fintrel::WriteRollback rollback(undoScript, redoScript);
  if (parent == nullptr) {
    // A new parent is appended at the end of the list, so popping back to this size removes
    // exactly that parent if a later step fails.
    const std::size_t topLevelCount = categories.size();
    rollback.onFailure([&categories, topLevelCount]() {
      while (categories.size() > topLevelCount) categories.pop_back();
    });
    // The parent name ends before the first colon, so this call takes the simple branch above and
    // goes no deeper.
    createCategoryByPath(parentName, type, categories, undoScript, redoScript, true);
    parent = findTopLevelByName(parentName, categories);
    // The parent has just used the id chosen at the start. With a maximum of 12, both would have
    // been 13; reading the maximum again gives the child 14.
    category.id = getMaxCategoryId() + 1;
    if (parent == nullptr) {
      savepoint->release();
      rollback.done();
      return false;
    }
  }
  category.name = childName;
  category.parent = parent;
  // A sub-category takes its parent's type. The type argument counts only for a top-level category
  // or a parent created here.
  category.setTypeWithChildren(parent->getType());
  addCategory(category, parent->children, undoScript, redoScript, write);
  if (savepoint) savepoint->release();
  rollback.done();
  return true;
}

void CManager::setCategoryBudgets(CCategory* category, int kind, const std::array<double, 12>& amounts,
                                  std::u16string& undoScript, std::u16string& redoScript) {
  if (category == nullptr) return;
  // Any stored kind other than 1 or 2 is recorded as 0, in line with the all "-1" values that
  // budgetRecordValues gives for it.
  const int oldKind = category->budgetKind == 1 || category->budgetKind == 2 ? category->budgetKind : 0;
  const std::vector<std::u16string> oldValues = budgetRecordValues(*category);
  // Runs after the old values are copied and before memory changes, so a failing statement leaves
  // the category and the scripts as they were.
  executeSql(database, fintrel::categoryBudgetStatement(category->id, kind, amounts));

  std::vector<double> values;
  // Kind 1 keeps a single amount, kind 2 all twelve, and any other kind leaves the list empty.
  if (kind == 1) values.assign(1, amounts[0]);
  if (kind == 2) values.assign(amounts.begin(), amounts.end());
  category->budgetKind = static_cast<int16_t>(kind);
  category->budgetValues = std::move(values);

  const std::u16string id = integerText16(category->id);
  std::u16string undoRecord = u"sl " + id + u"::" + integerText16(oldKind);
  for (const std::u16string& value : oldValues) undoRecord += u"::" + value;
  undoRecord += u";";
  std::u16string redoRecord = u"sl " + id + u"::" + integerText16(kind);
  // The redo record carries all twelve amounts as passed in, even for kind 1, where memory keeps
  // only the first.
  for (double amount : amounts) redoRecord += u"::" + amountText(amount);
  redoRecord += u";";
  fintrel::addJournalRecords(undoScript, redoScript, undoRecord, redoRecord);
}

void CManager::renameCategory(CCategory* category, std::u16string_view name, std::u16string& undoScript,
                              std::u16string& redoScript) {
  if (category == nullptr || category->name == name) return;
  // The shopping list refers to categories by their displayed name, so the old one has to be taken
  // before the name changes.
  const std::u16string shownBefore = CUtilFuncs::categoryDisplayName(category);
  const std::u16string oldName = category->name;
  fintrel::SqlSavepoint savepoint(database);
  executeSql(database, fintrel::categoryRenameStatement(category->id, name));
  category->name = std::u16string(name);
  try {
    followInShoppingList(shownBefore, CUtilFuncs::categoryDisplayName(category), category->parent == nullptr);
  } catch (...) {
    // The display name is built from the category, so memory had to change before the shopping
    // list was updated. If that update throws, the old name is put back here and the savepoint is
    // never released.
    category->name = oldName;
    throw;
  }
  savepoint.release();
  const std::u16string id = integerText16(category->id);
  const std::u16string undoRecord = u"sm " + id + u"::" + fintrel::journalTextField(oldName) + u";";
  fintrel::addJournalRecords(undoScript, redoScript, undoRecord,
                             u"sm " + id + u"::" + fintrel::journalTextField(category->name) + u";");
}

void CManager::followInShoppingList(std::u16string_view shownBefore, std::u16string_view shownAfter,
                                   bool withSubCategories) {
  // Equal names need no statement, for example when a change of type leaves the displayed name as
  // it was.
  if (shownBefore == shownAfter) return;
  const std::u16string before = u"'" + escapeSqlText(shownBefore) + u"'";
  const std::u16string after = u"'" + escapeSqlText(shownAfter) + u"'";
  executeSql(database, u"update shoping set category = " + after + u" where category = " + before);
  if (!withSubCategories) return;
  // The separator is part of the prefix, so renaming "Food" touches "Food : Bread" but not
  // "Foodstuff".
  const std::u16string beforeParent = u"'" + escapeSqlText(std::u16string(shownBefore) + u" : ") + u"'";
  // Only the front of the text is exchanged. For "Food" the tail starts at character 5, so "Food :
  // Bread" becomes "Meals" followed by " : Bread". Comparing with substr instead of like keeps "%"
  // and "_" in a name from acting as wildcards.
  executeSql(database, u"update shoping set category = " + after + u" || substr(category, length(" + before +
                           u") + 1) where substr(category, 1, length(" + beforeParent + u")) = " + beforeParent);
}

void CManager::moveCategory(std::list<CCategory>& categories, int categoryId, int towardsFront,
                            std::u16string& undoScript, std::u16string& redoScript) {
  CCategory* category = findCategoryById(categoryId, categories);
  if (category == nullptr) return;
  TreeShape shape(categories);
  fintrel::WriteRollback rollback;
  // If storing the order throws, the old order comes back in memory. The scripts need no rollback
  // here because they are written only after the order is stored.
  rollback.onFailure([&shape]() { shape.restore(); });

  bool moved = false;
  auto topNode = nodeOf(categories, category);
  if (topNode != categories.end()) {
    if (towardsFront != 0 && topNode != categories.begin()) {
      // Placing the node before its predecessor swaps the two: moving C forward in A, B, C gives
      // A, C, B. The other direction pulls the successor in front of it instead.
      categories.splice(std::prev(topNode), categories, topNode);
      moved = true;
    } else if (towardsFront == 0 && std::next(topNode) != categories.end()) {
      categories.splice(topNode, categories, std::next(topNode));
      moved = true;
    }
  } else {
    std::list<CCategory>& siblings = holdingList(*category, categories);
    // Has to be decided before the move: a sub-category that is already first or last in its
    // direction stays put.
    moved = towardsFront != 0 ? &siblings.front() != category : &siblings.back() != category;
    for (CCategory& top : categories) {
      if (top.findChildById(categoryId) == nullptr) continue;
      if (towardsFront != 0)
        top.moveChildUp(categoryId);
      else
        top.moveChildDown(categoryId);
    }
  }

  saveCategoryOrder(categories);
  rollback.done();
  // At the edge of its list the order is still saved, but no record is added, since undoing it
  // would move the category away from where it was.
  if (!moved) return;
  const std::u16string id = integerText16(categoryId);
  // Each direction is undone by its opposite: a move towards the front records "U" for redo and
  // "D" for undo.
  fintrel::addJournalRecords(undoScript, redoScript, u"sd " + id + (towardsFront != 0 ? u"::D;" : u"::U;"),
                             u"sd " + id + (towardsFront != 0 ? u"::U;" : u"::D;"));
}

void CManager::setCategoryTypeAndParent(std::list<CCategory>& categories, int categoryId,
                                        std::u16string_view parentName, int type, const CLanguage* language,
                                        std::u16string& undoScript, std::u16string& redoScript, int followers) {
  CCategory* category = findCategoryById(categoryId, categories);
  if (category == nullptr) return;
  CCategory* oldParent = category->parent;
  // An empty name and a name that finds nothing both give null, which stands for the top level.
  // The journal records below write a single space when there is no parent.
  CCategory* newParent = parentName.empty() ? nullptr : findCategoryByName(parentName, categories);
  // A category under itself would loop or vanish, and a third level is never made.
  if (newParent == category) return;
  if (newParent != nullptr && nodeOf(categories, newParent) == categories.end()) return;
  // Type 2 means "take the type of the parent", so it is refused when there is no parent to take
  // it from.
  if (type == 2) {
    if (newParent == nullptr) return;
    type = newParent->getType();
  }
  if (newParent == oldParent && type == category->getType()) return;

  const std::u16string shownBefore = CUtilFuncs::categoryDisplayName(category);
  const std::u16string oldParentName = oldParent != nullptr ? oldParent->name : std::u16string(u" ");
  const int oldType = category->getType();
  const bool topLevel = nodeOf(categories, category) != categories.end();
  // How many siblings come after it where it stands now: what its undoing puts back.
  std::list<CCategory>& oldSiblings = holdingList(*category, categories);
  // In A, B, C, D, moving B records 2. It must be counted before the move, while the category
  // still stands among its old siblings.
  const auto oldFollowers = std::distance(std::next(nodeOf(oldSiblings, category)), oldSiblings.end());

  // Several rows and the moves of the sub-categories: all or nothing.
  fintrel::SqlSavepoint savepoint(database);
  TreeShape shape(categories);
  // The scripts are included because the nested calls for sub-categories add their records before
  // this call is finished. It is declared after the shape, so it is destroyed first and can still
  // use it.
  fintrel::WriteRollback rollback(undoScript, redoScript);
  rollback.onFailure([&shape]() { shape.restore(); });

  if (topLevel && newParent == nullptr) {
    if (type != category->getType()) category->setTypeWithChildren(type);
  } else if (topLevel) {
    // Its sub-categories go first; one that cannot go (a name clash) keeps it where it is.
    bool childrenMoved = true;
    while (!category->children.empty()) {
      const CCategory* first = &category->children.front();
      // Each successful call takes the first child out of this list, so the loop always works on
      // the front. The child's records enter the scripts before those of its former parent.
      setCategoryTypeAndParent(categories, first->id, newParent->name, newParent->getType(), language, undoScript,
                               redoScript);
      // The same child still at the front means its move was refused; without this check the loop
      // would never end.
      if (!category->children.empty() && &category->children.front() == first) {
        childrenMoved = false;
        break;
      }
    }
    if (childrenMoved) {
      newParent->children.splice(newParent->children.end(), categories, nodeOf(categories, category));
      category->parent = newParent;
      category->setTypeWithChildren(newParent->getType());
    }
  } else if (newParent == nullptr) {
    // The old siblings are looked up through the parent pointer, which the next line clears.
    std::list<CCategory>& siblings = holdingList(*category, categories);
    category->parent = nullptr;
    category->setTypeWithChildren(type);
    categories.splice(categories.end(), siblings, nodeOf(siblings, category));
  } else {
    for (CCategory& target : categories) {
      if (target.name != parentName) continue;
      // A sub-category of the same name under the target blocks the move. The message appears only
      // when a user interface is attached, and the category stays where it is.
      if (target.hasOtherChildNamed(category->name, category->id)) {
        const CLanguage& texts = language != nullptr ? *language : languageObject();
        if (ui != nullptr)
          ui->showMessage(texts.currentTexts(80) + target.name + u" : " + category->name + texts.currentTexts(81),
                          texts.currentTexts(177), fintrel::MessageIcon::Exclamation, fintrel::MessageButtons::Ok);
        continue;
      }
      // A category already under this parent is not moved to the end of the list; it keeps its
      // place.
      if (&target != category->parent) {
        std::list<CCategory>& siblings = holdingList(*category, categories);
        target.children.splice(target.children.end(), siblings, nodeOf(siblings, category));
        category->parent = &target;
        category->setTypeWithChildren(target.getType());
      }
      break;
    }
  }

  // A negative count leaves the category where the move put it, otherwise it is placed by counting
  // from the end. With A, B, C as the others and a count of 2, it lands between A and B. It is
  // taken out first so that it does not count itself, and a count that is too large stops at the
  // front.
  if (followers >= 0) {
    // Back in its place: with as many siblings after it as it had.
    std::list<CCategory>& siblings = holdingList(*category, categories);
    std::list<CCategory> taken;
    taken.splice(taken.end(), siblings, nodeOf(siblings, category));
    auto position = siblings.end();
    for (int n = 0; n < followers && position != siblings.begin(); ++n) --position;
    siblings.splice(position, taken);
  }

  executeSql(database, fintrel::categoryTypeAndParentStatement(*category));
  for (const CCategory& child : category->children) executeSql(database, fintrel::categoryTypeAndParentStatement(child));
  // The rows of both parents and their children are written again as they now stand in memory; a
  // null parent, meaning the top level, is skipped.
  for (const CCategory* parent : {oldParent, newParent}) {
    if (parent == nullptr) continue;
    executeSql(database, fintrel::categoryTypeAndParentStatement(*parent));
    for (const CCategory& child : parent->children) executeSql(database, fintrel::categoryTypeAndParentStatement(child));
  }
  // Its sub-categories moved by calls of their own.
  followInShoppingList(shownBefore, CUtilFuncs::categoryDisplayName(category), false);

  const std::u16string id = integerText16(categoryId);
  // Read from the category and not from the requested parent, because the move may have been
  // refused; the redo record then describes what really happened.
  const std::u16string newParentName = category->parent != nullptr ? category->parent->name : std::u16string(u" ");
  fintrel::addJournalRecords(
      undoScript, redoScript,
      u"se " + id + u"::" + fintrel::journalTextField(oldParentName) + u"::" + integerText16(oldType) + u"::" +
          integerText16(static_cast<int>(oldFollowers)) + u";",
      u"se " + id + u"::" + fintrel::journalTextField(newParentName) + u"::" + integerText16(category->getType()) +
          u";");
  savepoint.release();
  rollback.done();
}

void CManager::deleteCategory(int categoryId, std::list<CCategory>& list, std::u16string& undoScript,
                              std::u16string& redoScript) {
  // Only the given list is searched, not the levels below it, so a sub-category is found only when
  // its parent's children are passed in.
  auto found = list.begin();
  while (found != list.end() && found->id != categoryId) ++found;
  if (found == list.end()) return;

  // Sub-categories before their parent, each as its own deletion would be; memory changes only
  // once every row is gone, so a failure leaves the tree whole.
  std::vector<CCategory*> order;
  collectForDeletion(*found, order);
  {
    fintrel::SqlSavepoint savepoint(database);
    for (const CCategory* category : order) {
      for (const std::u16string& statement : fintrel::categoryDeleteStatements(category->id))
        executeSql(database, statement);
    }
    savepoint.release();
  }
  std::u16string redoRecords;
  // Redo repeats the deletion with children first, while undo creates the parent first. Both texts
  // must be built before the tree is cleared, because the pointers and the children they read are
  // gone afterwards.
  for (const CCategory* category : order) redoRecords += fintrel::journalRecord(u"dc", category->journalText());
  fintrel::addJournalRecords(undoScript, redoScript, recreationRecords(*found), redoRecords);
  found->clearChildren();
  list.erase(found);
}

void CManager::saveCategoryOrder(std::list<CCategory>& categories) {
  // All rows or none; inside a caller's transaction (the journal replay) it becomes part of it.
  fintrel::SqlSavepoint savepoint(database);
  // One count runs through both levels: A with children a and b, followed by B, is numbered A 1, a
  // 2, b 3, B 4.
  int n = 1;
  for (const CCategory& top : categories) {
    executeSql(database, fintrel::categoryOrderStatement(n++, top.id));
    for (const CCategory& child : top.children) executeSql(database, fintrel::categoryOrderStatement(n++, child.id));
  }
  savepoint.release();
  // Memory follows only once every row is stored: the order values are what a re-created
  // category is put back by.
  n = 1;
  for (CCategory& top : categories) {
    top.orderInList = n++;
    for (CCategory& child : top.children) child.orderInList = n++;
  }
}

// Clears memory only; the rows stay and nothing is recorded for undo.
void CManager::clearCategories(std::list<CCategory>& categories) {
  for (CCategory& category : categories) category.clearChildren();
  categories.clear();
}

CCategory* CManager::findCategoryById(int id, std::list<CCategory>& categories) {
  for (CCategory& category : categories) {
    if (category.id == id) return &category;
    // Each category's children are searched right after the category itself, so a result can come
    // from either level.
    if (CCategory* child = category.findChildById(id)) return child;
  }
  return nullptr;
}

CCategory* CManager::findCategoryByName(std::u16string_view name, std::list<CCategory>& categories) {
  // Without a colon only the top level is searched, so a sub-category is found only through its
  // full "parent:child" path.
  if (name.find(u':') == std::u16string_view::npos) return findTopLevelByName(name, categories);
  std::u16string parentName;
  std::u16string childName;
  splitPath(name, parentName, childName);
  CCategory* parent = findTopLevelByName(trimmed(parentName), categories);
  // Both halves are trimmed, so "Food : Bread" and "Food:Bread" find the same sub-category. A
  // missing parent gives null.
  return parent != nullptr ? parent->findChildByName(trimmed(childName)) : nullptr;
}
