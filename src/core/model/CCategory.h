#pragma once
// One node of the two-level tree of income and expense categories, with its budget and the
// running values of the last balance pass.

#include <cstdint>
#include <list>
#include <string>
#include <string_view>
#include <vector>

namespace fintrel {
class LegacyArchive;
}

class CCategory {
 public:
  CCategory() = default;
  ~CCategory() = default;
  // Deep copies: the copied sub-categories belong to the copy; the copy's own parent is the
  // source's parent.
  CCategory(const CCategory& other);
  CCategory& operator=(const CCategory& other);
  CCategory(CCategory&& other) noexcept;
  CCategory& operator=(CCategory&& other) noexcept;

  int32_t type = 0;  // 0 income, 1 expense
  int32_t orderInList = 0;
  std::u16string name;
  int32_t id = 0;
  bool legacyFlag = true;
  double incomeSum = 0.0;
  double expenseSum = 0.0;
  double transactionCount = 0.0;
  CCategory* parent = nullptr;
  std::list<CCategory> children;
  // Kind 1: the first value is every month's limit; kind 2: twelve limits, January first.
  std::vector<double> budgetValues;
  int16_t budgetKind = 0;  // 0 none, 1 one amount for every month, 2 twelve monthly amounts

  bool isExpense() const { return type == 1; }
  bool isIncome() const { return type == 0; }
  // Makes child belong here and take this type; the caller inserts it into children.
  void adoptChild(CCategory& child);
  // Deletes every sub-category and empties the budget values.
  void clearChildren();
  CCategory* findChildById(int childId);
  const CCategory* findChildById(int childId) const;
  CCategory* findChildByName(std::u16string_view childName);
  const CCategory* findChildByName(std::u16string_view childName) const;
  void removeChildById(int childId);
  void moveChildUp(int childId);
  void moveChildDown(int childId);
  bool hasOtherChildNamed(std::u16string_view childName, int childId) const;
  bool hasChildNamed(std::u16string_view childName) const;
  int getType() const { return type; }
  // This category and its direct sub-categories; deeper levels keep their type.
  void setTypeWithChildren(int newType);
  // The category's journal record payload.
  std::u16string journalText() const;
  // The category record of a legacy archive with its sub-category records (major 3, minor
  // 0..3; other pairs read nothing); texts unscrambled with key. Throws as the archive does.
  void loadArchive(fintrel::LegacyArchive& archive, int major, int minor, const std::u16string& key);

 private:
  void reparentChildren();
};
