#pragma once
// One item of the shopping list.

#include <cstdint>
#include <string>

class CCategory;

class CShoppingItem {
 public:
  int32_t id = -1;
  int32_t priority = 1;    // higher sorts first
  int32_t checkState = 0;  // 0 open, 1 checked off
  std::u16string name;
  std::u16string shop;
  CCategory* category = nullptr;  // into the document's category tree, not owned
  std::u16string comments;
  std::u16string price;  // as typed, not a number

  std::u16string journalText() const;
};

// The shopping list's order: open items first, then higher priority, then name by UTF-16 unit.
bool shoppingItemLess(const CShoppingItem& a, const CShoppingItem& b);
