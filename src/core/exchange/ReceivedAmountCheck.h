#pragma once
// Transfers between accounts of two currencies whose both sides a file states: the import books
// the sent amount and the plan's rate gives the received one; where the file states another
// received amount, the summary names the transfer with its date and both amounts. The two sides
// find each other by their day, accounts and a text of the file's (name, number).

#include <compare>
#include <cstddef>
#include <map>
#include <string>
#include <vector>

class CLanguage;

namespace fintrel {

struct ImportSummary;
struct QifOptions;

struct TransferKey {
  int day = 0;  // YYYYMMDD
  std::u16string sender;
  std::u16string receiver;
  std::u16string text;
  auto operator<=>(const TransferKey&) const = default;
};

class ReceivedAmountCheck {
 public:
  // The receiving side as the file states it.
  void received(const TransferKey& key, double amount, std::size_t line);
  // The sending side as it was booked: the amount the plan's rate gives in the receiver's
  // currency, whose code the summary shows.
  void sent(const TransferKey& key, double arrives, std::u16string currencyCode);
  // Notes every pair whose amounts differ by a cent or more, in the order of the received sides.
  void noteDifferences(ImportSummary& summary, const QifOptions& options, const CLanguage& language) const;

 private:
  struct Side {
    double amount;
    std::size_t line;
    std::u16string code;
  };
  std::map<TransferKey, std::vector<Side>> received_;
  std::map<TransferKey, std::vector<Side>> sent_;
};

}  // namespace fintrel
