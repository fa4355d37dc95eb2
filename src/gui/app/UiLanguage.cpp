#include "gui/app/UiLanguage.h"

#include <wx/intl.h>
#include <wx/translation.h>

#include <array>
#include <string_view>

namespace fintrel::gui {

namespace {

struct LanguageEntry {
  std::string_view folder;  // gettext's name of the language; empty: built in
  wxLanguage language;
};

constexpr std::array<LanguageEntry, 5> kLanguages{{
    {"", wxLANGUAGE_ENGLISH_US},
    {"de", wxLANGUAGE_GERMAN},
    {"pt_BR", wxLANGUAGE_PORTUGUESE_BRAZILIAN},
    {"es", wxLANGUAGE_SPANISH},
    {"ru", wxLANGUAGE_RUSSIAN},
}};

}  // namespace

UiLanguage::UiLanguage(std::filesystem::path programFolder) : langFolder_(std::move(programFolder) / "Lang") {
  wxFileTranslationsLoader::AddCatalogLookupPathPrefix(wxString::FromUTF8(langFolder_.string()));
}

std::filesystem::path UiLanguage::catalogPath(int index) const {
  if (index < 0 || index >= static_cast<int>(kLanguages.size()) || kLanguages[index].folder.empty()) return {};
  return langFolder_ / std::string(kLanguages[index].folder) / "LC_MESSAGES" / "fintrel.mo";
}

bool UiLanguage::select(int index) {
  if (index < 0 || index >= static_cast<int>(kLanguages.size())) return false;
  const bool builtIn = kLanguages[index].folder.empty();
  std::error_code ignored;
  if (!builtIn && !std::filesystem::is_regular_file(catalogPath(index), ignored)) return false;

  auto* translations = new wxTranslations();
  translations->SetLanguage(kLanguages[index].language);
  // wxWidgets' own texts (standard buttons, file dialogs) follow when their catalog is installed.
  // The catalog added last is searched first: ours goes after it, so a text both know ("&Help")
  // reads as ours.
  translations->AddStdCatalog();
  if (!builtIn) translations->AddCatalog("fintrel");
  wxTranslations::Set(translations);  // takes ownership, frees the previous one
  return true;
}

}  // namespace fintrel::gui
