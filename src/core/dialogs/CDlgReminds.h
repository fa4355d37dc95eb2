#pragma once
// The reminders the document holds, newest first, read only. Each names its transaction by id;
// a reminder whose transaction is gone is left out.

#include <array>
#include <list>
#include <string>
#include <vector>

class CLanguage;
class CManager;
class CMonth;
class CReminderTime;
class CUtilFuncs;

class CDlgReminds {
 public:
  static constexpr int columnCount = 5;
  // The headers are English in every language.
  static constexpr std::array<std::u16string_view, columnCount> columnTitles = {u"Id", u"Date", u"Time", u"Name",
                                                                               u"Amount"};
  static constexpr std::array<int, columnCount> columnWidths = {0, 100, 100, 200, 100};
  using Row = std::array<std::u16string, columnCount>;

  CDlgReminds(CLanguage* language, CUtilFuncs* utilFuncs);

  CLanguage* language;
  CUtilFuncs* utilFuncs;
  // Set by the opener.
  const std::list<CReminderTime>* reminders = nullptr;
  std::list<CMonth>* months = nullptr;
  CManager* manager = nullptr;

  std::vector<Row> rows;

  // The rows: the last reminder of the list first.
  void OnInitDialog();
};
