#pragma once
// The question which account takes the imported transactions that a file lists before any
// account: the plan's account names and "..." for the accounts dialog. OK needs a choice.

#include <list>
#include <string>
#include <vector>

#include "core/model/CJournalPair.h"

class CAccount;
class CLanguage;
class CUtilFuncs;

namespace fintrel {
class SelectAccountPort;
}

class CDlgSelectAnAccount {
 public:
  CDlgSelectAnAccount(CLanguage* language, CUtilFuncs* utilFuncs);
  CDlgSelectAnAccount(const CDlgSelectAnAccount&) = delete;
  CDlgSelectAnAccount& operator=(const CDlgSelectAnAccount&) = delete;

  CLanguage* language;
  CUtilFuncs* utilFuncs;
  std::list<CAccount>* accounts = nullptr;
  fintrel::SelectAccountPort* port = nullptr;  // "..."; null: the button does nothing
  // The chosen account's name after OK; empty otherwise.
  std::u16string chosenName;
  // The combo: every account name once, case-insensitively ordered; the selected entry (-1: none).
  std::vector<std::u16string> entries;
  int selection = -1;
  // The steps of the accounts dialog, newest first.
  std::list<CJournalPair> accountSteps;

  void OnInitDialog();
  void fillAccountCombo();
  void onSelect(int index);
  bool okEnabled() const { return selection >= 0 && selection < static_cast<int>(entries.size()); }
  // True when the dialog closes with OK.
  bool onOk();
  void onEditAccounts();
};
