#pragma once
// What the import dialog needs of the windows around it while it imports: the question which
// account takes the transactions a file lists before any account, and the progress of a long
// import.

#include <list>
#include <string>

#include "core/model/CJournalPair.h"

namespace fintrel {

class ImportProgress;

class ExchangeDialogPort {
 public:
  virtual ~ExchangeDialogPort() = default;
  // The select-an-account dialog: the chosen account's name, or empty when cancelled. The steps
  // of the accounts dialog opened from it join accountSteps, newest first.
  virtual std::u16string selectAccount(std::list<CJournalPair>& accountSteps) = 0;
  // Where the import reports how far it is; null: nowhere.
  virtual ImportProgress* importProgress() = 0;
};

}  // namespace fintrel
