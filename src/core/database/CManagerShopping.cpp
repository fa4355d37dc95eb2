/*
 * Adds, changes, checks and deletes shopping items, and adds properties and their prices, each
 * time carrying the change to the database row, the in-memory list and the journal scripts. For
 * items, addShoppingItem and updateShoppingItem turn raw field texts into stored values, then
 * insertShoppingItem and saveShoppingItem build the SQL and sort the list again. Items are
 * inserted, checked and deleted with the statement first, so memory needs no repair when it fails;
 * updates, properties and prices change memory first and depend on a rollback handler.
 */
#include <string>

#include "core/model/CProperty.h"
#include "core/model/CPropertyPrice.h"
#include "core/model/CShoppingItem.h"
#include "core/model/CUtilFuncs.h"
#include "core/model/JournalScript.h"
#include "core/platform/NumberText.h"
#include "core/database/CManager.h"
#include "core/sqlite/SqlText.h"
#include "core/database/TransactionWriteSupport.h"

using fintrel::addJournalRecords;
using fintrel::executeSql;
using fintrel::integerText16;

namespace {

// These three runs of blanks separate SQL tokens and stay outside the quoted values.
constexpr std::u16string_view kSevenTabs = u"\t\t\t\t\t\t\t";
constexpr std::u16string_view kElevenTabs = u"\t\t\t\t\t\t\t\t\t\t\t";
constexpr std::u16string_view kSixTabsThreeBlanks = u"\t\t\t\t\t\t   ";

// Sorting a std::list relinks its nodes without moving the items, so a caller's CShoppingItem
// pointer still refers to the same item afterwards. updateShoppingItem needs this, as it reads its
// item after the sort.
void sortShoppingList(std::list<CShoppingItem>& items) { items.sort(shoppingItemLess); }  // stable

// A text ends at its first zero unit, as its cell will: memory and records hold what is stored.
std::u16string storedText(std::u16string_view text) { return std::u16string(text.substr(0, text.find(u'\0'))); }

// The row holds the category's display name rather than its id.
std::u16string categoryColumn(const CShoppingItem& item) {
  return CManager::escapeSqlText(CUtilFuncs::categoryDisplayName(item.category));
}

}  // namespace

// Builds an unchecked item with a fresh id and leaves the writing to insertShoppingItem. With
// write false the item reaches the list and the scripts but not the table.
int CManager::addShoppingItem(std::list<CShoppingItem>& items, std::list<CCategory>& categories,
                              std::u16string_view name, std::u16string_view categoryText, int priority,
                              std::u16string_view price, std::u16string_view shop, std::u16string_view comments,
                              std::u16string& undoScript, std::u16string& redoScript, bool write) {
  CShoppingItem item;
  item.checkState = 0;
  item.id = getMaxId(u"shoping") + 1;
  item.priority = priority;
  // The four texts are cut before anything uses them, so the row, the list and the journal payload
  // agree: "Milk", a zero unit and "x" are kept as "Milk" in all three.
  item.name = storedText(name);
  item.price = storedText(price);
  item.shop = storedText(shop);
  item.comments = storedText(comments);
  item.category = findCategoryByName(categoryText, categories);
  return insertShoppingItem(item, items, undoScript, redoScript, write);
}

// Uses the item's id and check state as given. The statement runs before the records and the list
// change, so a failure there leaves both as they were.
int CManager::insertShoppingItem(const CShoppingItem& item, std::list<CShoppingItem>& items,
                                 std::u16string& undoScript, std::u16string& redoScript, bool write) {
  if (write) {
    std::u16string statement =
        u"insert into shoping (id, name, priority, checkState, shop, category, comments, price, transactionsId) "
        u"values ";
    statement += kSevenTabs;
    // The last value leaves transactionsId as an empty text.
    statement += u"('" + integerText16(item.id) + u"', '" + escapeSqlText(item.name) + u"', '" +
                 integerText16(item.priority) + u"', '" + integerText16(item.checkState) + u"', '" +
                 escapeSqlText(item.shop) + u"', '" + categoryColumn(item) + u"', '" + escapeSqlText(item.comments) +
                 u"', '" + escapeSqlText(item.price) + u"', '')";
    executeSql(database, statement);
  }
  const std::u16string payload = item.journalText();
  addJournalRecords(undoScript, redoScript, u"dh " + payload, u"ch " + payload);
  // The list gets its own copy at the end, and the sort then moves it to its place.
  items.push_back(item);
  sortShoppingList(items);
  return item.id;
}

// The item must be an element of items, since the sort in saveShoppingItem covers that list alone.
// A null item changes nothing.
void CManager::updateShoppingItem(std::list<CShoppingItem>& items, std::list<CCategory>& categories,
                                  CShoppingItem* item, std::u16string_view name, std::u16string_view categoryText,
                                  int priority, std::u16string_view price, std::u16string_view shop,
                                  std::u16string_view comments, std::u16string& undoScript,
                                  std::u16string& redoScript) {
  if (item == nullptr) return;
  // This copy serves twice: it supplies the undo record and it restores the item if the save
  // fails.
  CShoppingItem before = *item;
  // Takes the scripts before the undo record goes in, because that record is written ahead of the
  // statement.
  fintrel::WriteRollback rollback(undoScript, redoScript);
  rollback.onFailure([item, &before]() { *item = std::move(before); });
  undoScript.insert(0, u"eh " + before.journalText());
  item->name = storedText(name);
  item->category = findCategoryByName(categoryText, categories);
  item->priority = priority;
  item->price = storedText(price);
  item->shop = storedText(shop);
  item->comments = storedText(comments);
  saveShoppingItem(*item, items, undoScript, redoScript);
  rollback.done();
  // Built from the item as changed, while the undo record holds the old state. It goes to the end
  // of redoScript and the undo record to the front of undoScript, so undo replays the newest
  // change first.
  redoScript += u"eh " + item->journalText();
}

// The script parameters are unnamed because no records are written here; updateShoppingItem adds
// them around this call.
void CManager::saveShoppingItem(CShoppingItem& item, std::list<CShoppingItem>& items, std::u16string&,
                                std::u16string&) {
  std::u16string statement = u"update shoping set name = '" + escapeSqlText(item.name) + u"', ";
  statement += kElevenTabs;
  statement += u"priority = '" + integerText16(item.priority) + u"', ";
  statement += kElevenTabs;
  statement += u"checkState = '" + integerText16(item.checkState) + u"', ";
  statement += kElevenTabs;
  statement += u"shop = '" + escapeSqlText(item.shop) + u"', ";
  statement += kElevenTabs;
  statement += u"category = '" + categoryColumn(item) + u"', ";
  statement += kElevenTabs;
  statement += u"comments = '" + escapeSqlText(item.comments) + u"', ";
  statement += kElevenTabs;
  statement += u"price = '" + escapeSqlText(item.price) + u"' ";
  statement += kElevenTabs;
  statement += u"where id='" + integerText16(item.id) + u"'";
  executeSql(database, statement);
  // The new values may have changed the item's place in the order.
  sortShoppingList(items);
}

void CManager::setShoppingItemChecked(std::list<CShoppingItem>& items, CShoppingItem* item, bool checked,
                                      std::u16string& undoScript, std::u16string& redoScript) {
  // Any non-zero checkState counts as checked, so an item holding 2 is left at 2 when asked to be
  // checked, with no statement and no records.
  if (item == nullptr || (item->checkState != 0) == checked) return;
  const std::u16string id = integerText16(item->id);
  executeSql(database,
             u"update shoping set checkState='" + std::u16string(checked ? u"1" : u"0") + u"' where id='" + id + u"'");
  // Checking item 12 gives the undo record "sh 12::n;" and the redo record "sh 12::y;".
  addJournalRecords(undoScript, redoScript, u"sh " + id + (checked ? u"::n;" : u"::y;"),
                    u"sh " + id + (checked ? u"::y;" : u"::n;"));
  item->checkState = checked ? 1 : 0;
  sortShoppingList(items);
}

// An id of -1 stands for no item and returns before the search, as in findShoppingItem. An id that
// is not in the list sends no statement either.
void CManager::deleteShoppingItem(std::list<CShoppingItem>& items, int id, std::u16string& undoScript,
                                  std::u16string& redoScript) {
  if (id == -1) return;
  auto it = items.begin();
  while (it != items.end() && it->id != id) ++it;
  if (it == items.end()) return;
  executeSql(database, u"delete from shoping where id='" + integerText16(id) + u"'");
  // Taken while the element still exists; the undo record needs the whole item to bring it back.
  const std::u16string payload = it->journalText();
  addJournalRecords(undoScript, redoScript, u"ch " + payload, u"dh " + payload);
  items.erase(it);
}

CShoppingItem* CManager::findShoppingItem(std::list<CShoppingItem>& items, int id) {
  if (id == -1) return nullptr;
  for (CShoppingItem& item : items)
    if (item.id == id) return &item;
  return nullptr;
}

// Stores the property under the id it brings. With write false there is no statement, so no
// rollback is needed.
bool CManager::addProperty(const CProperty& property, std::list<CProperty>& properties, std::u16string& undoScript,
                           std::u16string& redoScript, bool write) {
  properties.push_back(property);
  if (write) {
    fintrel::WriteRollback rollback;
    // The new property is still the last element here, so pop_back removes that one and nothing
    // else.
    rollback.onFailure([&properties]() { properties.pop_back(); });
    std::u16string statement = u"insert into property (id, name) values ";
    statement += kSixTabsThreeBlanks;
    statement += u"('" + integerText16(property.id) + u"', '" + escapeSqlText(property.name) + u"')";
    executeSql(database, statement);
    rollback.done();
  }
  const std::u16string payload = property.journalText();
  // These codes stand directly before the payload, without the blank that follows the item codes.
  addJournalRecords(undoScript, redoScript, u"001" + payload, u"000" + payload);
  return true;
}

bool CManager::addPrice(CProperty& property, const CPropertyPrice& price, std::u16string& undoScript,
                        std::u16string& redoScript, bool write) {
  // A copy, because the id may change below; the caller's price keeps its own id and is not told
  // the new one.
  CPropertyPrice stored = price;
  // With write true, an id below 1 or one already in the prices table is replaced by the highest
  // id plus one. With write false the id is kept as it comes.
  if (write && (stored.id < 1 || firstCellAsInteger(u"select count(*) from prices where id='" +
                                                     integerText16(stored.id) + u"'") > 0))
    stored.id = getMaxId(u"prices") + 1;
  property.prices.push_back(stored);
  if (write) {
    fintrel::WriteRollback rollback;
    // Takes back the price appended just above if the insert fails.
    rollback.onFailure([&property]() { property.prices.pop_back(); });
    // Single quotes throughout: SQLite builds without double-quoted strings refuse the other
    // form.
    std::u16string statement = u"insert into prices (id, propertyId, price, dateDate, priceType) values ";
    statement += kSixTabsThreeBlanks;
    // propertyId ties the price row to its property.
    statement += u"('" + integerText16(stored.id) + u"', '" + integerText16(property.id) + u"',";
    statement += kSixTabsThreeBlanks;
    statement += u"'" + fintrel::fixedText16(stored.price, 6) + u"',";
    statement += kSixTabsThreeBlanks;
    statement += u"'" + integerText16(stored.dateDate) + u"',";
    statement += kSixTabsThreeBlanks;
    statement += u"'" + integerText16(stored.priceType) + u"')";
    executeSql(database, statement);
    rollback.done();
  }
  const std::u16string payload = property.journalText();
  addJournalRecords(undoScript, redoScript, u"001" + payload, u"000" + payload);
  return true;
}
