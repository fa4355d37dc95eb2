/*
 * Gives the command numbers names that can be compared directly with the number a menu or button
 * sends. The values lie in two bands, 32773 to 33042 and 57600 to 59393, and no two constants
 * share one. Groups follow the use of a command and not its number, so a new number has to be
 * checked against the whole list, including the range kept for recent files.
 */
#pragma once
// The numbers of the commands that menus, accelerators and toolbar buttons send. The document
// runs most of them (CFintrelDoc::onCommand); the frame and the application run the rest. The
// numbers are fixed: translated menus and toolbars send the same ones.

namespace fintrel::command {

// File
inline constexpr int NewProject = 57600;
inline constexpr int OpenProject = 57601;
inline constexpr int SaveProject = 33023;
inline constexpr int RenameProject = 32965;
inline constexpr int Import = 32900;
inline constexpr int Export = 32899;
inline constexpr int Print = 57607;
inline constexpr int PrintDirect = 57608;
inline constexpr int PrintPreview = 57609;
inline constexpr int PrintSetup = 57606;
inline constexpr int RestoreBackup = 32963;
// First and last of 16 consecutive numbers, one for each recent file entry. The entry's position
// is the command minus RecentFileFirst: 57618 is position 2, counted from 0. No other command may
// take a number in between.
inline constexpr int RecentFileFirst = 57616;
inline constexpr int RecentFileLast = 57631;
inline constexpr int Exit = 57665;

// Edit
inline constexpr int Undo = 32968;
inline constexpr int Redo = 32969;
inline constexpr int Cut = 57635;
inline constexpr int Copy = 57634;
inline constexpr int Paste = 57637;

// View and frame
inline constexpr int ToggleToolBar = 59392;
inline constexpr int ToggleStatusBar = 59393;
inline constexpr int NextPane = 57680;
inline constexpr int PreviousPane = 57681;

// Day
inline constexpr int NewTransaction = 32778;
// A number apart from NewTransaction, so a handler that tests for one does not catch the other;
// the same holds for the two ShowTransactions commands.
inline constexpr int NewTransactionFromDayMenu = 32780;
inline constexpr int NewTransactionOther = 32847;
inline constexpr int ShowTransactions = 32779;
inline constexpr int ShowTransactionsFromDayMenu = 32781;
inline constexpr int DeleteTransactions = 32782;
inline constexpr int CategoryChart = 32828;
inline constexpr int CategoryChartForDay = 32868;
inline constexpr int DayNote = 32877;

// Project
inline constexpr int AccountBalances = 32822;
inline constexpr int Accounts = 32829;
inline constexpr int Categories = 32790;
inline constexpr int SetPassword = 32876;
inline constexpr int NoPassword = 32875;
inline constexpr int CalendarPeriod = 32774;
inline constexpr int ProjectStatistics = 32773;

// Tools
inline constexpr int Calculator = 32787;
inline constexpr int CurrencyList = 32873;
inline constexpr int ExchangeRates = 32845;
inline constexpr int Reports = 32854;
inline constexpr int Search = 32884;
inline constexpr int ShoppingList = 33000;
inline constexpr int VerifyTransactions = 32860;
inline constexpr int Options = 32870;
inline constexpr int Reminders = 32964;
inline constexpr int CapitalSheet = 33042;

// Help and web
inline constexpr int Help = 32802;
inline constexpr int Support = 32871;
inline constexpr int About = 57664;
inline constexpr int SoftwareUpdate = 32864;
inline constexpr int WebSite = 32846;
inline constexpr int TwitterPage = 33024;
inline constexpr int FacebookPage = 33025;

// Navigation
inline constexpr int NextMonth = 32813;
inline constexpr int PreviousMonth = 32814;
// Day and month numbers alternate here: 32891, between FirstDay and LastDay, is FirstMonth. Test
// these commands one by one and not as a range.
inline constexpr int FirstDay = 32890;
inline constexpr int LastDay = 32892;
inline constexpr int FirstMonth = 32891;
inline constexpr int LastMonth = 32893;
inline constexpr int MoveUp = 32941;
inline constexpr int MoveDown = 32942;
inline constexpr int MoveRight = 32944;
inline constexpr int MoveLeft = 32945;

// Both ends count, so 57616 and 57631 are recent files and 57632 is not.
constexpr bool isRecentFile(int command) { return command >= RecentFileFirst && command <= RecentFileLast; }

}  // namespace fintrel::command
