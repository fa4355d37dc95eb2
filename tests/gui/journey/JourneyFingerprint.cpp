/*
 * Writes the open plan out as labelled lines of UTF-8 text, so that two states of a plan can be
 * compared as plain strings. The plan's parts come in a fixed sequence, from period and accounts
 * through categories and days to reminders, with amounts cut to two decimals. Only the
 * transactions within a day are sorted; the other lists keep the plan's order, so a reordered
 * account or category changes the text. The restart test compares this text with one kept from an
 * earlier process, so a changed format no longer matches a text recorded before it.
 */
#include "JourneyFingerprint.h"

#include <algorithm>
#include <cstdio>
#include <sstream>
#include <vector>

#include "JourneySupport.h"
#include "core/model/CAccount.h"
#include "core/model/CCategory.h"
#include "core/model/CDay.h"
#include "core/model/CProject.h"
#include "core/model/CProperty.h"
#include "core/model/CReminderTime.h"
#include "core/model/CShoppingItem.h"
#include "core/model/CUtilFuncs.h"
#include "core/platform/TextConversion.h"

namespace fintrel::journey {

namespace {

std::string utf8(std::u16string_view text) { return fintrel::utf16ToUtf8(text); }

// Rounding hides differences too small to show as money: 42.5 and 42.5001 both give "42.50".
std::string cents(double amount) {
  char text[40];
  std::snprintf(text, sizeof text, "%.2f", amount);
  return text;
}

// The view may point into the local buffer, so it is turned into an owned string before the buffer
// goes out of scope.
std::string nameOf(const fintrel::CompactText& text) {
  fintrel::CompactText::Buffer widened;
  return utf8(text.view(widened));
}

// Writes each parent before its children and passes the path down, so a child reads as "Kitchen :
// Fresh Food" and equal names under different parents stay apart. An empty parent means the top
// level.
void addCategories(std::ostringstream& out, const std::list<CCategory>& categories, const std::string& parent) {
  for (const CCategory& category : categories) {
    const std::string path = parent.empty() ? utf8(category.name) : parent + " : " + utf8(category.name);
    out << "category " << path << " type " << category.type << " budget " << category.budgetKind;
    for (double value : category.budgetValues) out << ' ' << cents(value);
    out << '\n';
    addCategories(out, category.children, path);
  }
}

}  // namespace

std::string planFingerprint() {
  CFintrelDoc& plan = doc();
  std::ostringstream out;
  const CProject& project = *plan.project;
  // Only year and month are written, so a different day in the start or finish date does not show.
  out << "period " << project.startDate.getYear() << '-' << project.startDate.getMonth() << " to "
      << project.finishDate.getYear() << '-' << project.finishDate.getMonth() << '\n';
  out << "hint " << utf8(project.passwordHint) << '\n';
  for (const CCurrencyInfo& currency : project.currencies) out << "currency " << utf8(currency.codeStr) << '\n';
  for (const CAccount& account : plan.accounts) {
    out << "account " << utf8(account.name) << " type " << account.type << " in "
        << (account.currency != nullptr ? utf8(account.currency->codeStr) : std::string("-")) << " from "
        << cents(account.startAmount) << '\n';
  }
  addCategories(out, plan.categories, {});
  // A day's transactions in a stable order: their order within the day may follow sorting.
  for (const CMonth& month : *plan.months) {
    for (const CDay& day : month.days) {
      std::vector<std::string> lines;
      for (const CTransaction& transaction : day.transactions) {
        // The transaction's id is left out, so the same entries under other ids give the same
        // line.
        std::string line = std::to_string(day.date.year) + '-' + std::to_string(day.date.month) + '-' +
                           std::to_string(day.date.day) + ' ' + nameOf(transaction.name) + ' ' +
                           cents(transaction.amount) + " type " + std::to_string(transaction.type) + ' ' +
                           utf8(transaction.categoryDisplayText()) + " from " +
                           (transaction.account != nullptr ? utf8(transaction.account->name) : "-") + " to " +
                           (transaction.targetAccount != nullptr ? utf8(transaction.targetAccount->name) : "-") +
                           (transaction.isChecked ? " approved" : "") + " | " + nameOf(transaction.description);
        lines.push_back(std::move(line));
      }
      // Equal lines are kept, so a lost or doubled copy of a transaction still changes the text.
      std::sort(lines.begin(), lines.end());
      for (const std::string& line : lines) out << "transaction " << line << '\n';
      if (!day.note.empty()) out << "note " << day.date.year << '-' << day.date.month << '-' << day.date.day << ' '
                                 << utf8(day.note) << '\n';
    }
  }
  for (const CShoppingItem& item : plan.shoppingItems) {
    out << "shopping " << utf8(item.name) << " at " << utf8(item.shop) << " for " << utf8(item.price) << " state "
        << item.checkState << " priority " << item.priority << " in "
        << utf8(CUtilFuncs::categoryDisplayName(item.category)) << " | " << utf8(item.comments) << '\n';
  }
  for (const CProperty& property : plan.properties) {
    out << "property " << utf8(property.name);
    for (const CPropertyPrice& price : property.prices) out << ' ' << price.dateDate << '=' << cents(price.price);
    out << '\n';
  }
  for (const CReminderTime& reminder : plan.reminders) {
    // Here the id does count: a reminder tied to a renumbered transaction changes the text.
    out << "reminder " << reminder.transactionId << " at " << reminder.year << '-' << reminder.month << '-'
        << reminder.day << ' ' << reminder.hour << ':' << reminder.minute << '\n';
  }
  return out.str();
}

}  // namespace fintrel::journey
