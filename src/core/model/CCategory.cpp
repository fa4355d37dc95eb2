/*
 * Implements the category tree: copying and moving nodes, finding and reordering sub-categories,
 * and writing the journal record. Sub-categories live by value in their parent's list and point
 * back at it, so each copy or move ends by setting those back pointers again. Searches and edits
 * by id or name look at direct sub-categories and act on the first match.
 */
#include "core/model/CCategory.h"

#include <cmath>
#include <iterator>
#include <limits>

#include "core/model/JournalField.h"
#include "core/platform/NumberText.h"

namespace {

// Every field but the name, the sub-categories and the budget values, which are copied or moved.
void copyPlainFields(CCategory& to, const CCategory& from) {
  to.type = from.type;
  to.orderInList = from.orderInList;
  to.id = from.id;
  to.legacyFlag = from.legacyFlag;
  to.incomeSum = from.incomeSum;
  to.expenseSum = from.expenseSum;
  to.transactionCount = from.transactionCount;
  // Taken over unchanged, so a node copied for another place in the tree still names the old
  // parent until adoptChild or reparentChildren corrects it.
  to.parent = from.parent;
  to.budgetKind = from.budgetKind;
}

}  // namespace

CCategory::CCategory(const CCategory& other)
    : name(other.name), children(other.children), budgetValues(other.budgetValues) {
  copyPlainFields(*this, other);
  // The copied sub-categories still point at the source here; left so, they would dangle once the
  // source is gone.
  reparentChildren();
}

CCategory& CCategory::operator=(const CCategory& other) {
  if (this == &other) return *this;
  // Copy first: other may be one of the sub-categories this assignment replaces.
  return *this = CCategory(other);
}

CCategory::CCategory(CCategory&& other) noexcept
    : name(std::move(other.name)), children(std::move(other.children)), budgetValues(std::move(other.budgetValues)) {
  copyPlainFields(*this, other);
  // The list nodes keep their addresses in a move, but their owner has a new one.
  reparentChildren();
}

CCategory& CCategory::operator=(CCategory&& other) noexcept {
  if (this == &other) return *this;
  // Take other's sub-categories before this one's are released: other may be among them.
  std::list<CCategory> movedChildren(std::move(other.children));
  copyPlainFields(*this, other);
  name = std::move(other.name);
  budgetValues = std::move(other.budgetValues);
  // Releases the old sub-categories, perhaps other itself, so everything needed from other must
  // have been taken before this line.
  children = std::move(movedChildren);
  reparentChildren();
  return *this;
}

void CCategory::reparentChildren() {
  for (CCategory& child : children) child.parent = this;
}

void CCategory::adoptChild(CCategory& child) {
  child.parent = this;
  child.type = type;
}

void CCategory::clearChildren() {
  // Pointers to the sub-categories end here.
  children.clear();
  budgetValues.clear();
}

CCategory* CCategory::findChildById(int childId) {
  for (CCategory& child : children) {
    if (child.id == childId) return &child;
  }
  return nullptr;
}

const CCategory* CCategory::findChildById(int childId) const {
  // The search changes nothing, so the cast merely lets both overloads share one loop.
  return const_cast<CCategory*>(this)->findChildById(childId);
}

CCategory* CCategory::findChildByName(std::u16string_view childName) {
  for (CCategory& child : children) {
    if (child.name == childName) return &child;
  }
  return nullptr;
}

const CCategory* CCategory::findChildByName(std::u16string_view childName) const {
  return const_cast<CCategory*>(this)->findChildByName(childName);
}

void CCategory::removeChildById(int childId) {
  for (auto it = children.begin(); it != children.end(); ++it) {
    if (it->id == childId) {
      children.erase(it);
      return;
    }
  }
}

// Moves relink the list nodes, so pointers to the sub-categories stay valid.
void CCategory::moveChildUp(int childId) {
  for (auto it = children.begin(); it != children.end(); ++it) {
    if (it->id != childId) continue;
    // With A, B, C, moving C up gives A, C, B; the first entry stays where it is.
    if (it != children.begin()) children.splice(std::prev(it), children, it);
    return;
  }
}

void CCategory::moveChildDown(int childId) {
  for (auto it = children.begin(); it != children.end(); ++it) {
    if (it->id != childId) continue;
    auto next = std::next(it);
    // Relinks the following node in front of this one; the last entry stays where it is.
    if (next != children.end()) children.splice(it, children, next);
    return;
  }
}

bool CCategory::hasOtherChildNamed(std::u16string_view childName, int childId) const {
  for (const CCategory& child : children) {
    // The entry with childId is passed over, so a sub-category doesn't clash with its own name.
    if (child.id != childId && child.name == childName) return true;
  }
  return false;
}

bool CCategory::hasChildNamed(std::u16string_view childName) const { return findChildByName(childName) != nullptr; }

void CCategory::setTypeWithChildren(int newType) {
  type = newType;
  for (CCategory& child : children) child.type = newType;
}

namespace {

// Truncation toward zero that stays defined for values no int can hold.
long long truncatedCount(double value) {
  // The range is tested before the cast, which is undefined for values the target type can't hold.
  // So 2.9 gives 2, 1e12 gives 2147483647, and NaN or infinity gives 0.
  if (!std::isfinite(value)) return 0;
  if (value >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
  if (value <= static_cast<double>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
  return static_cast<long long>(value);
}

}  // namespace

std::u16string CCategory::journalText() const {
  using fintrel::fixedText16;
  using fintrel::integerText16;
  std::u16string text = integerText16(id);
  text += u"::" + escapeJournalField(name);
  text += u"::" + integerText16(type);
  text += legacyFlag ? u"::y" : u"::n";
  text += u"::" + fixedText16(incomeSum, 6);
  text += u"::" + fixedText16(expenseSum, 6);
  text += u"::" + integerText16(truncatedCount(transactionCount));
  text += u"::" + integerText16(parent != nullptr ? parent->id : -1);
  text += u"::";
  for (std::size_t month = 0; month < 12; ++month) {
    // -1 marks a month without a stored limit. Kind 1 with a limit of 500 writes 500 in the first
    // slot and -1 in the other eleven; kind 0 writes -1 twelve times.
    double amount = -1.0;
    if (budgetKind == 1) {
      if (month == 0 && !budgetValues.empty()) amount = budgetValues[0];
    } else if (budgetKind != 0) {
      if (month < budgetValues.size()) amount = budgetValues[month];
    }
    // Each amount brings its own trailing separator, which is why the budget kind below is
    // appended without one.
    text += fixedText16(amount, 6) + u"::";
  }
  text += integerText16(budgetKind);
  text += u"::" + integerText16(orderInList);
  text += u";";
  return fintrel::markEmptyJournalFields(std::move(text));
}
