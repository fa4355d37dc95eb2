#include "gui/app/RecentFileList.h"

#include <string>
#include <utility>
#include <vector>

#include "core/platform/RegistryStore.h"
#include "gui/app/KeyCommands.h"
#include "gui/app/WxText.h"

namespace fintrel::gui {

namespace {

constexpr std::u16string_view kListKey = u"Software\\Quillmere\\Fintrel\\Recent File List";

std::u16string valueName(int index) { return u"File" + std::u16string(1, static_cast<char16_t>(u'1' + index)); }

}  // namespace

RecentFileList::RecentFileList() : history_(kMaxFiles, windowIdOf(kFirstCommand)) { load(); }

void RecentFileList::load() {
  // Oldest first, so that the first entry ends up on top. Only the menu's list is filled: the
  // desktop's recent files (which wx's GTK list adds to) learn of a plan when it is opened,
  // never from a start, which may yet be refused.
  for (int index = kMaxFiles - 1; index >= 0; --index) {
    const auto value = fintrel::readRegistryValue(fintrel::RegistryHive::CurrentUser, kListKey, valueName(index));
    if (value && value->type == fintrel::RegistryValueType::String && !value->text.empty())
      history_.wxFileHistoryBase::AddFileToHistory(toWx(value->text));
  }
}

void RecentFileList::store() const {
  // A list that cannot be stored is only lost for the next run; the plans stay where they are.
  if (!fintrel::createRegistryKey(fintrel::RegistryHive::CurrentUser, kListKey)) return;
  std::vector<std::pair<std::u16string, fintrel::RegistryValue>> values;
  for (int index = 0; index < kMaxFiles; ++index) {
    fintrel::RegistryValue value;
    if (index < static_cast<int>(history_.GetCount())) value.text = fromWx(history_.GetHistoryFile(index));
    values.emplace_back(valueName(index), std::move(value));
  }
  // One write of the store for the whole list.
  fintrel::setRegistryValues(fintrel::RegistryHive::CurrentUser, kListKey, values);
}

void RecentFileList::add(const std::u16string& path) {
  if (path.empty()) return;
  // Reopening the newest plan changes nothing worth a write.
  if (history_.GetCount() > 0 && fromWx(history_.GetHistoryFile(0)) == path) return;
  history_.AddFileToHistory(toWx(path));
  store();
}

void RecentFileList::removeCommand(int command) {
  const int index = command - kFirstCommand;
  if (index < 0 || index >= static_cast<int>(history_.GetCount())) return;
  history_.RemoveFileFromHistory(index);
  store();
}

std::u16string RecentFileList::pathOf(int command) const {
  const int index = command - kFirstCommand;
  if (index < 0 || index >= static_cast<int>(history_.GetCount())) return {};
  return fromWx(history_.GetHistoryFile(index));
}

std::vector<std::u16string> RecentFileList::paths() const {
  std::vector<std::u16string> result;
  for (size_t index = 0; index < history_.GetCount(); ++index) result.push_back(fromWx(history_.GetHistoryFile(index)));
  return result;
}

void RecentFileList::useMenu(wxMenu* menu) {
  history_.UseMenu(menu);
  history_.AddFilesToMenu(menu);
}

void RecentFileList::forgetMenu(wxMenu* menu) { history_.RemoveMenu(menu); }

}  // namespace fintrel::gui
