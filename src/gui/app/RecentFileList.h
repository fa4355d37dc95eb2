#pragma once

#include <wx/filehistory.h>

#include <string>
#include <vector>

class wxMenu;

namespace fintrel::gui {

// The last plans opened, newest first, at most seven, kept in the registry store under the
// maker's key (values "File1" to "File7") and shown in a menu whose items carry the window ids
// of the commands kFirstCommand, kFirstCommand + 1, ...
class RecentFileList {
 public:
  static constexpr int kMaxFiles = 7;
  static constexpr int kFirstCommand = 57616;

  RecentFileList();
  RecentFileList(const RecentFileList&) = delete;
  RecentFileList& operator=(const RecentFileList&) = delete;

  // Puts the path first (moving it up when listed) and stores the list.
  void add(const std::u16string& path);
  // Drops the entry of a command, e.g. a plan that could not be opened; stores the list.
  void removeCommand(int command);
  // The path of a command of the menu; empty when it names no entry.
  std::u16string pathOf(int command) const;
  std::vector<std::u16string> paths() const;

  void useMenu(wxMenu* menu);
  void forgetMenu(wxMenu* menu);

 private:
  void load();
  void store() const;

  wxFileHistory history_;
};

}  // namespace fintrel::gui
