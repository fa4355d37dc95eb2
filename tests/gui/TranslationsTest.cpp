// The windows in each of the five languages: every menu opens from the keyboard by a mnemonic of
// its own, and the main window and the accounts dialog show, label for label, the catalog's or the
// language table's text for what they show in English.
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/button.h>
#include <wx/choice.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/toolbar.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "GuiTestUtils.h"
#include "ScriptedUi.h"
#include "core/app/CFintrelDoc.h"
#include "core/app/CommandIds.h"
#include "core/app/MainMenu.h"
#include "core/dialogs/CGetPasswd.h"
#include "core/model/CUtilFuncs.h"
#include "core/platform/TextConversion.h"
#include "core/services/CLanguage.h"
#include "core/services/CSettings.h"
#include "gui/app/CFintrelApp.h"
#include "gui/app/CMainFrame.h"
#include "gui/app/KeyCommands.h"
#include "gui/app/WxDialogHost.h"
#include "gui/app/WxText.h"
#include "gui/calendar/CMainView.h"
#include "gui/calendar/CPanelAccounts.h"
#include "gui/calendar/CPanelTopView.h"
#include "gui/controls/CKSPropertySheet.h"
#include "gui/controls/CKyListCtrl.h"
#include "gui/controls/CKyToolBar.h"
#include "gui/controls/DialogButtons.h"
#include "gui/dialogs/CAccountDlgWindow.h"
#include "gui/dialogs/CDialogSearchWindow.h"
#include "gui/dialogs/CGetPasswdWindow.h"

namespace {

using fintrel::gui::toWx;

struct LanguageCase {
  const char* folder;  // the catalog's folder under Lang; empty for English
  const char16_t* code;
  fintrel::Language language;
  const char* longDate;  // 1 December 2026 as the windows write it; null: the user's locale decides
};

const LanguageCase kLanguages[] = {
    {"", u"en", fintrel::Language::English, nullptr},
    {"de", u"de", fintrel::Language::German, "1. Dezember 2026"},
    {"pt_BR", u"pt-br", fintrel::Language::PortugueseBrazil, "1 de dezembro de 2026"},
    {"es", u"es", fintrel::Language::Spanish, "1 de diciembre de 2026"},
    {"ru", u"ru", fintrel::Language::Russian, "1 \u0434\u0435\u043A\u0430\u0431\u0440\u044F 2026 \u0433."},
};

std::string unescape(const std::string& text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\\' || i + 1 == text.size()) {
      out += text[i];
      continue;
    }
    const char next = text[++i];
    out += next == 't' ? '\t' : next == 'n' ? '\n' : next;
  }
  return out;
}

// A language's catalog as the source tree holds it: English text -> translation. English maps
// every text of the template to itself.
std::map<wxString, wxString> readCatalog(const LanguageCase& language) {
  const std::filesystem::path lang = std::filesystem::path(FINTREL_SOURCE_DIR) / "Lang";
  const bool english = language.folder[0] == '\0';
  std::ifstream in(english ? lang / "fintrel.pot" : lang / language.folder / "fintrel.po");
  std::map<wxString, wxString> catalog;
  std::string line, msgid;
  const auto quoted = [](const std::string& text, std::size_t from) {
    return unescape(text.substr(from, text.size() - from - 1));
  };
  while (std::getline(in, line)) {
    if (line.rfind("msgid \"", 0) == 0) {
      msgid = quoted(line, 7);
    } else if (line.rfind("msgstr \"", 0) == 0 && !msgid.empty()) {
      const std::string msgstr = quoted(line, 8);
      catalog[wxString::FromUTF8(msgid)] = wxString::FromUTF8(english ? msgid : msgstr);
      msgid.clear();
    }
  }
  EXPECT_GT(catalog.size(), 100u) << "catalog of \"" << language.folder << "\"";
  return catalog;
}

// What an English label may read in a language: its catalog translation, or the language's text
// at every table index whose English text it is. Empty when neither knows the label.
std::set<wxString> translationsOf(const wxString& english, const std::map<wxString, wxString>& catalog,
                                  fintrel::Language language) {
  std::set<wxString> allowed;
  if (const auto found = catalog.find(english); found != catalog.end()) allowed.insert(found->second);
  const CLanguage& tables = languageObject();
  const fintrel::LanguageTextTable& englishTable = tables.table(fintrel::Language::English);
  for (int index = 0; index < CLanguage::filledCount; ++index) {
    if (!englishTable[index].empty() && toWx(englishTable[index]) == english)
      allowed.insert(toWx(tables.table(language)[index]));
  }
  return allowed;
}

// Switches the interface as the Options command does and lets every view read its texts again.
void switchTo(CFintrelDoc& document, const LanguageCase& language) {
  document.settings->language = language.code;
  document.applyLanguage();
  document.setAllFlags();
  document.hint = CUpdateViews::kHintOptionsApplied;
  document.UpdateAllViews();
  document.hint = CUpdateViews::kHintNone;
}

// The label's mnemonic, lower case ("Ö&ffnen...\tCtrl+O" -> 'f'); 0 without one.
wxUniChar mnemonicOf(const wxString& label) {
  const wxString text = label.BeforeFirst('\t');
  for (std::size_t i = 0; i + 1 < text.length(); ++i) {
    if (text[i] != '&') continue;
    if (text[i + 1] == '&') {
      ++i;
      continue;
    }
    return wxString(text[i + 1]).Lower()[0];
  }
  return 0;
}

// Every label has a mnemonic and no two share one.
void expectUniqueMnemonics(const std::vector<wxString>& labels, const std::string& where) {
  std::map<wxUniChar, wxString> seen;
  for (const wxString& label : labels) {
    const wxUniChar mnemonic = mnemonicOf(label);
    EXPECT_NE(mnemonic, wxUniChar(0)) << where << ": \"" << label.utf8_string() << "\" has no mnemonic";
    if (mnemonic == wxUniChar(0)) continue;
    const auto [at, added] = seen.emplace(mnemonic, label);
    EXPECT_TRUE(added) << where << ": \"" << label.utf8_string() << "\" and \"" << at->second.utf8_string()
                       << "\" share a mnemonic";
  }
}

// The items of a menu and, one level down, of its sub-menus; the recent plans are file names.
void expectMenuMnemonics(const wxMenu& menu, const std::string& where) {
  std::vector<wxString> labels;
  for (const wxMenuItem* item : menu.GetMenuItems()) {
    if (item->IsSeparator()) continue;
    labels.push_back(item->GetItemLabel());
    const bool recentPlans = item->GetSubMenu() != nullptr && item->GetSubMenu()->GetMenuItemCount() > 0 &&
                             item->GetSubMenu()->FindItemByPosition(0)->GetId() ==
                                 fintrel::gui::windowIdOf(fintrel::command::RecentFileFirst);
    if (item->GetSubMenu() != nullptr && !recentPlans)
      expectMenuMnemonics(*item->GetSubMenu(), where + " > " + item->GetItemLabelText().utf8_string());
  }
  expectUniqueMnemonics(labels, where);
}

// Compares a built menu with its English items, text by text.
void expectMenuTexts(const wxMenu& menu, const std::vector<fintrel::MenuItem>& items,
                     const std::map<wxString, wxString>& catalog, const std::string& where) {
  std::size_t position = 0;
  for (const fintrel::MenuItem& item : items) {
    ASSERT_LT(position, menu.GetMenuItemCount()) << where;
    const wxMenuItem* built = menu.FindItemByPosition(position++);
    if (item.kind == fintrel::MenuItem::Kind::Separator) {
      EXPECT_TRUE(built->IsSeparator()) << where;
      continue;
    }
    const auto translation = catalog.find(wxString::FromUTF8(item.text));
    ASSERT_NE(translation, catalog.end()) << where << ": \"" << item.text << "\" is not in the catalog";
    EXPECT_EQ(built->GetItemLabel(), translation->second) << where;
    if (item.kind == fintrel::MenuItem::Kind::SubMenu) {
      ASSERT_NE(built->GetSubMenu(), nullptr) << where;
      expectMenuTexts(*built->GetSubMenu(), item.items, catalog, where + " > " + item.text);
    }
  }
}

// The catalog's text for an English text; a marker that matches no label when it has none.
wxString translated(const std::map<wxString, wxString>& catalog, const std::string& english) {
  const auto found = catalog.find(wxString::FromUTF8(english));
  return found != catalog.end() ? found->second : "<not in the catalog: " + wxString::FromUTF8(english) + ">";
}

struct Label {
  std::string where;
  wxString text;
};

// Whether a text holds a Latin, accented or Cyrillic letter; the symbol buttons' arrows and
// crosses lie above these.
bool hasLetters(const wxString& text) {
  for (const wxUniChar c : text) {
    const auto code = c.GetValue();
    if ((code < 0x80 && std::isalpha(static_cast<int>(code))) || (code >= 0xC0 && code < 0x2000)) return true;
  }
  return false;
}

// The texts a user reads in a dialog, in window order: title, labels, button texts, tooltips, list
// headings and the entries of fixed choices. The plan's own data (names in fields and rows, the
// currencies) is not translated and is left out.
void collectLabels(wxWindow* window, std::vector<Label>& labels, const std::set<int>& dataChoices) {
  const auto add = [&labels, window](const std::string& what, const wxString& text) {
    if (text.empty()) return;
    // Windows without an id of their own get a new one each time: only the class tells them apart.
    wxString where(window->GetClassInfo()->GetClassName());
    if (window->GetId() >= 0) where << " " << window->GetId();
    where << " " << what;
    labels.push_back({where.utf8_string(), text});
  };
  if (auto* top = dynamic_cast<wxTopLevelWindow*>(window)) add("title", top->GetTitle());
  if (auto* list = dynamic_cast<CKyListCtrl*>(window)) {
    for (int column = 0; column < list->getColumnCount(); ++column) add("heading", list->getColumnHeading(column));
  } else if (auto* choice = dynamic_cast<wxChoice*>(window)) {
    if (dataChoices.count(choice->GetId()) == 0) {
      for (unsigned entry = 0; entry < choice->GetCount(); ++entry) add("entry", choice->GetString(entry));
    }
  } else if (dynamic_cast<wxTextCtrl*>(window) == nullptr && dynamic_cast<wxTopLevelWindow*>(window) == nullptr) {
    add("label", window->GetLabel());
  }
  add("tooltip", window->GetToolTipText());
  if (dynamic_cast<CKyListCtrl*>(window) != nullptr) return;  // its body and header are its own
  for (wxWindow* child : window->GetChildren()) collectLabels(child, labels, dataChoices);
}

void saveLanguageScreenshot(wxWindow* window, const LanguageCase& language) {
  const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
  const std::filesystem::path folder = std::filesystem::path(FINTREL_TEST_OUTPUT_DIR) / "screenshots";
  std::error_code ignored;
  std::filesystem::create_directories(folder, ignored);
  const std::string suffix = language.folder[0] != '\0' ? language.folder : "en";
  const std::filesystem::path shot =
      folder / (std::string(test->test_suite_name()) + "." + test->name() + "." + suffix + ".png");
  fintrel::test::settle(window);
  EXPECT_TRUE(fintrel::test::saveScreenshot(window, shot.string())) << shot;
}

class TranslationsTest : public ::testing::Test {
 protected:
  void TearDown() override { switchTo(document(), kLanguages[0]); }
  static CFintrelDoc& document() { return *wxGetApp().document(); }
  static CMainFrame& frame() { return *wxGetApp().mainFrame(); }
};

TEST_F(TranslationsTest, EveryMenuHasAMnemonicOfItsOwnInEveryLanguage) {
  // Alt with these letters runs a command before a menu could open.
  std::set<wxUniChar> altKeys;
  for (const fintrel::Accelerator& entry : fintrel::acceleratorTable()) {
    if (entry.keys.alt && !entry.keys.ctrl && entry.keys.key == fintrel::AcceleratorKey::Letter)
      altKeys.insert(wxString(wxUniChar(entry.keys.letter)).Lower()[0]);
  }
  for (const LanguageCase& language : kLanguages) {
    SCOPED_TRACE(fintrel::utf16ToUtf8(language.code));
    switchTo(document(), language);
    const wxMenuBar& bar = *frame().GetMenuBar();
    std::vector<wxString> titles;
    for (std::size_t index = 0; index < bar.GetMenuCount(); ++index) {
      titles.push_back(bar.GetMenuLabel(index));
      EXPECT_EQ(altKeys.count(mnemonicOf(titles.back())), 0u) << titles.back().utf8_string();
      expectMenuMnemonics(*bar.GetMenu(index), bar.GetMenuLabelText(index).utf8_string());
    }
    expectUniqueMnemonics(titles, "menu bar");
    expectMenuMnemonics(*CMainView::createDayMenu(), "day menu");
  }
}

TEST_F(TranslationsTest, TheMainWindowShowsTheTextsOfItsLanguage) {
  for (const LanguageCase& language : kLanguages) {
    SCOPED_TRACE(fintrel::utf16ToUtf8(language.code));
    const std::map<wxString, wxString> catalog = readCatalog(language);
    switchTo(document(), language);
    const CLanguage& tables = languageObject();
    EXPECT_EQ(tables.currentLanguage(), language.language);

    const wxMenuBar& bar = *frame().GetMenuBar();
    ASSERT_EQ(bar.GetMenuCount(), fintrel::mainMenu().size());
    for (std::size_t index = 0; index < bar.GetMenuCount(); ++index) {
      const fintrel::Menu& menu = fintrel::mainMenu()[index];
      EXPECT_EQ(bar.GetMenuLabel(index), translated(catalog, menu.title));
      expectMenuTexts(*bar.GetMenu(index), menu.items, catalog, menu.title);
    }
    expectMenuTexts(*CMainView::createDayMenu(), fintrel::dayMenu().items, catalog, "day menu");
    for (const fintrel::ToolBarButton& button : fintrel::toolBarButtons()) {
      if (button.command == 0) continue;
      EXPECT_EQ(frame().toolBar->GetToolShortHelp(fintrel::gui::windowIdOf(button.command)),
                translated(catalog, button.tooltip));
    }

    // Command names in messages ("... is not available in this version yet.").
    std::set<int> commands;
    for (const fintrel::Accelerator& entry : fintrel::acceleratorTable()) commands.insert(entry.command);
    const std::function<void(const std::vector<fintrel::MenuItem>&)> collect = [&](const auto& items) {
      for (const fintrel::MenuItem& item : items) {
        if (item.kind == fintrel::MenuItem::Kind::Command) commands.insert(item.command);
        collect(item.items);
      }
    };
    for (const fintrel::Menu& menu : fintrel::mainMenu()) collect(menu.items);
    collect(fintrel::dayMenu().items);
    for (int command : commands) EXPECT_EQ(catalog.count(wxString::FromUTF8(fintrel::commandLabel(command))), 1u) << command;

    // The panes: the month strip's months, the accounts panel's total row, the summary's date.
    auto* strip = dynamic_cast<CPanelTopView*>(frame().panes()[0]);
    ASSERT_NE(strip, nullptr);
    const int shownMonth = document().shownMonth;
    EXPECT_EQ(strip->titleText, tables.currentTexts(shownMonth - 1) + u" " + fintrel::utf8ToUtf16(std::to_string(document().shownYear)));
    auto* accounts = dynamic_cast<CPanelAccounts*>(frame().panes()[2]);
    ASSERT_NE(accounts, nullptr);
    EXPECT_EQ(accounts->list()->getItemText(0, 0), toWx(tables.currentTexts(134)));
    if (language.longDate != nullptr)
      EXPECT_EQ(fintrel::utf16ToUtf8(document().utilFuncs->longDateText(12, 1, 2026)), language.longDate);
    saveLanguageScreenshot(&frame(), language);
  }
}

// The accounts dialog label for label; the search window's title, "Search" in the catalog's words.
TEST_F(TranslationsTest, TheAccountsDialogAndTheSearchWindowShowTheTextsOfTheirLanguage) {
  fintrel::test::ScriptedUi ui;
  WxDialogHost host(ui);
  std::vector<Label> english;
  for (const LanguageCase& language : kLanguages) {
    SCOPED_TRACE(fintrel::utf16ToUtf8(language.code));
    const std::map<wxString, wxString> catalog = readCatalog(language);
    switchTo(document(), language);
    std::vector<Label> shown;
    wxTheApp->CallAfter([&] {
      auto* dialog = fintrel::test::shownDialog<CAccountDlgWindow>();
      if (dialog == nullptr) {
        ADD_FAILURE() << "no accounts dialog";
        return;
      }
      collectLabels(dialog, shown, {CAccountDlgWindow::ID_CURRENCY});
      saveLanguageScreenshot(dialog, language);
      dialog->EndModal(wxID_CANCEL);
    });
    host.editAccounts(document().dialogMembers(), std::u16string());
    wxString searchTitle;
    wxTheApp->CallAfter([&] {
      auto* dialog = fintrel::test::shownDialog<CDialogSearchWindow>();
      if (dialog == nullptr) {
        ADD_FAILURE() << "no search window";
        return;
      }
      searchTitle = dialog->GetTitle();
      dialog->EndModal(wxID_CANCEL);
    });
    host.search(document().dialogMembers());
    EXPECT_EQ(searchTitle, translated(catalog, "Search"));
    if (english.empty()) english = shown;  // English comes first
    ASSERT_EQ(shown.size(), english.size());
    ASSERT_GT(shown.size(), 15u);
    for (std::size_t index = 0; index < shown.size(); ++index) {
      const Label& label = shown[index];
      EXPECT_EQ(label.where, english[index].where);
      if (!hasLetters(english[index].text)) {
        EXPECT_EQ(label.text, english[index].text) << label.where;  // "*", arrows
        continue;
      }
      const std::set<wxString> allowed = translationsOf(english[index].text, catalog, language.language);
      EXPECT_FALSE(allowed.empty()) << label.where << ": \"" << english[index].text.utf8_string()
                                    << "\" is neither in the catalogs nor in the language tables";
      if (!allowed.empty())
        EXPECT_EQ(allowed.count(label.text), 1u) << label.where << ": \"" << label.text.utf8_string()
                                                 << "\" for \"" << english[index].text.utf8_string() << "\"";
    }
  }
}

// GTK writes its own stock buttons in the desktop's language: OK, Cancel, Yes and No follow the
// program's.
TEST_F(TranslationsTest, StandardButtonsReadInTheProgramsLanguage) {
  // What GTK itself shows on a button.
  using LabelOf = const char* (*)(void*);
  using UsesStock = int (*)(void*);
  const auto shownLabel = reinterpret_cast<LabelOf>(dlsym(RTLD_DEFAULT, "gtk_button_get_label"));
  const auto usesStock = reinterpret_cast<UsesStock>(dlsym(RTLD_DEFAULT, "gtk_button_get_use_stock"));
  ASSERT_NE(shownLabel, nullptr);
  ASSERT_NE(usesStock, nullptr);
  switchTo(document(), kLanguages[1]);
  // A dialog and a property sheet.
  CGetPasswd controller(&languageObject(), &utilFuncsObject());
  CGetPasswdWindow prompt(&frame(), controller);
  CKSPropertySheet sheet("?", &frame(), 0);
  for (const wxDialog* dialog : std::initializer_list<const wxDialog*>{&prompt, &sheet}) {
    for (const auto& [id, german] : {std::pair{wxID_OK, "OK"}, std::pair{wxID_CANCEL, "Abbrechen"}}) {
      auto* button = dynamic_cast<wxButton*>(dialog->FindWindow(id));
      ASSERT_NE(button, nullptr) << id;
      EXPECT_EQ(usesStock(button->GetHandle()), 0) << german;
      wxString shown = wxString::FromUTF8(shownLabel(button->GetHandle()));
      shown.Replace("_", "");
      EXPECT_EQ(shown.utf8_string(), german);
    }
  }
  // The message boxes' buttons, as the program labels them before they are shown.
  const auto unmarked = [](wxString label) {
    label.Replace("_", "");
    return label.utf8_string();
  };
  wxMessageDialog question(&frame(), "?", "?", wxYES_NO | wxCANCEL);
  fintrel::gui::labelMessageButtons(question, wxYES_NO | wxCANCEL);
  EXPECT_EQ(unmarked(question.GetYesLabel()), "Ja");
  EXPECT_EQ(unmarked(question.GetNoLabel()), "Nein");
  EXPECT_EQ(unmarked(question.GetCancelLabel()), "Abbrechen");
  wxMessageDialog notice(&frame(), "!", "!", wxOK);
  fintrel::gui::labelMessageButtons(notice, wxOK);
  EXPECT_EQ(unmarked(notice.GetOKLabel()), "OK");
}

}  // namespace
