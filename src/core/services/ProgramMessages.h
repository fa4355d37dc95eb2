#pragma once
// Messages of our own that the language tables do not hold, in the five languages. A message is
// chosen by name; the language tables' numbered texts stay as they are. Messages that take a
// path or a reason are formats for formatText, with the same placeholders in every language.

#include <exception>
#include <string>
#include <string_view>

#include "core/services/CLanguage.h"

namespace fintrel {

enum class ProgramMessage : int {
  CannotOpenPlan,           // plan path, reason
  PlanInUse,                // plan path
  PlanOpenElsewhere,        // plan path
  PlanNotLockable,          // plan path, reason (a yes/no question)
  CannotSaveOverOpenPlan,   // plan path
  CannotSavePlan,           // plan path, reason
  NotAPlan,                 // file path
  SkippedTransactions,      // count, file path
  NoWorkingFolder,          // folder path, reason
  NoRateCopy,               // rate table path
  RateTableMissing,         // rate table path
  CannotCopyBackup,         // backup path, reason
  PlanExists,
  DiscardChanges,           // plan path
  WorkingFolderFull,        // plan name: an action failed for want of room
  NotEnoughMemory,          // why a plan cannot be opened
  UnexpectedFailure,        // why a plan cannot be opened
  NotAFile,                 // why a plan cannot be opened
  FileChangedWhileOpening,  // why a plan cannot be opened
  RateTableUnopenable,      // why a plan cannot be opened
  FileTooLarge,             // why a plan cannot be opened
  FileUnreadable,           // why a plan cannot be opened
  NoTransactionAdded,       // a repeat rule that places nothing
  PasteManyTransactions,    // count; a yes/no question
  ForeignObjectsRemoved,    // plan path
  // The exchange-rate download.
  RateServiceNotConfigured,
  RatesNotReceived,         // currency names
  // Exchange files
  ExchangeFileUnwritable,  // file path, reason
  ExchangeFileUnreadable,  // file path, reason
  ExchangeFileTooLarge,    // file path
  ExchangeFileKind,
  CsvNotOurLayout,         // file path
  ImportCancelled,         // file path
  ImportFailed,            // file path, reason
  ImportAdded,             // file path, categories, accounts, transactions
  ImportSkippedHeading,
  ImportLines,             // line numbers
  SkipNoHeader,            // count
  SkipNotChosen,           // count
  SkipNotImportedKind,     // count
  SkipNoName,              // count
  SkipNoAccount,           // count
  SkipUnreadableDate,      // count
  SkipOutsidePlan,         // count
  SkipOutsideRange,        // count
  SkipUnreadableAmount,    // count
  SkipOwnAccountTransfer,  // count
  SkipCutOff,              // count
  SkipTooManyFields,       // count
  SkipAmountTooLarge,      // count
  ImportNotesHeading,
  NoteSignAgainstCategory,     // count, the two default categories
  NoteSplitNotAddingUp,        // count
  NoteReceivedAmountDiffers,   // count
  ReceivedAmountDifference,    // date, the file's amount, the amount by the plan's rate
  QifNotQif,                   // file path
  ExchangeFileZeroByte,        // file path, line number
  // The reports dialog.
  ReportNotPrinted,
};

inline constexpr int programMessageCount = static_cast<int>(ProgramMessage::ReportNotPrinted) + 1;

// The message in a given language.
std::u16string_view programMessage(ProgramMessage message, Language language);

// Why something failed, for the user: an error's own text, or in the current language that memory
// ran out or that the failure is not known.
std::u16string failureText(const CLanguage& language, const std::exception_ptr& failure);

}  // namespace fintrel
