// The options dialog and its four pages over a working copy of the settings.
#include <gtest/gtest.h>
#include <json/json.h>

#include <filesystem>
#include <memory>
#include <string>

#include "ScriptedUi.h"
#include "TestEnvironment.h"
#include "core/dialogs/CDlgOptions.h"
#include "core/model/CUtilFuncs.h"
#include "core/platform/TextConversion.h"
#include "core/services/BuiltInLocaleTable.h"
#include "core/services/CLanguage.h"
#include "core/services/CSettings.h"

namespace {

using fintrel::test::ScriptedUi;

LOGFONTW font(const std::u16string& face, int height) {
  LOGFONTW result{};
  result.lfHeight = height;
  result.lfWeight = 400;
  std::copy(face.begin(), face.end(), result.lfFaceName);
  return result;
}

std::unique_ptr<CSettings> makeSettings(fintrel::SystemProxyValues proxy = {}) {
  fintrel::SettingsSources sources;
  sources.locale = std::make_shared<fintrel::FixedLocaleProvider>("de-DE");
  sources.systemProxy = [proxy] { return proxy; };
  sources.guiFont = font(u"Liberation Sans", -13);
  return std::make_unique<CSettings>(std::move(sources));
}

// Everything the settings file would hold.
std::string fileImage(const CSettings& settings) {
  Json::Value root;
  root["general"] = settings.generalToJson();
  root["international"] = settings.internationalToJson();
  root["network"] = settings.networkToJson();
  root["backup"] = settings.backupToJson();
  return Json::StyledWriter().write(root);
}

class OptionsDialogTest : public ::testing::Test {
 protected:
  OptionsDialogTest() {
    util_.settings = live_.get();
    working_->copyFrom(*live_);
    dialog_.settings = working_.get();
    treeTexts_ = dialog_.OnInitDialog();
    dialog_.general.OnInitDialog();
    dialog_.international.OnInitDialog();
    dialog_.network.OnInitDialog();
    dialog_.backup.OnInitDialog();
  }

  fintrel::test::TemporaryUserFolders folders_;
  CLanguage& language_ = languageObject();
  CUtilFuncs util_{&languageObject()};
  ScriptedUi ui_;
  std::unique_ptr<CSettings> live_ = makeSettings();
  std::unique_ptr<CSettings> working_ = makeSettings();
  CDlgOptions dialog_{&language_, &util_, ui_};
  std::array<std::u16string, CDlgOptions::pageCount> treeTexts_;
};

TEST_F(OptionsDialogTest, TreeTextsChooseThePages) {
  EXPECT_EQ(treeTexts_[0], language_.currentTexts(164));
  EXPECT_EQ(treeTexts_[1], language_.currentTexts(165));
  EXPECT_EQ(treeTexts_[2], language_.currentTexts(332));
  EXPECT_EQ(treeTexts_[3], language_.currentTexts(225));
  EXPECT_EQ(dialog_.shownPage, CDlgOptions::General);
  EXPECT_EQ(dialog_.pageOfTreeText(u"Backup"), CDlgOptions::Backup);
  EXPECT_EQ(dialog_.pageOfTreeText(u"Network Connection"), CDlgOptions::Network);
  EXPECT_EQ(dialog_.pageOfTreeText(u"Nothing"), -1);
  dialog_.showPage(CDlgOptions::Network);
  dialog_.showPage(7);
  EXPECT_EQ(dialog_.shownPage, CDlgOptions::Network);
}

TEST_F(OptionsDialogTest, CancelLeavesLiveSettingsAndFileAlone) {
  const std::string before = fileImage(*live_);
  ui_.colours = {RGB(1, 2, 3), RGB(4, 5, 6), std::nullopt};
  ui_.fonts = {font(u"DejaVu Serif", -16)};
  EXPECT_TRUE(dialog_.general.onSelectColor(CDlgOptGeneral::ColorKind::Default));
  EXPECT_TRUE(dialog_.general.onSelectColor(CDlgOptGeneral::ColorKind::Negative));
  EXPECT_FALSE(dialog_.general.onSelectColor(CDlgOptGeneral::ColorKind::Positive));
  EXPECT_TRUE(dialog_.general.onSelectFont());
  dialog_.general.onCheckBudget(false);
  dialog_.international.onShowDefaultSymbol(false);
  dialog_.international.onRestoreDefaults();
  dialog_.network.useProxy = true;
  dialog_.network.address = u"proxy";
  dialog_.network.port = u"3128";
  dialog_.backup.count = u"3";
  dialog_.onOK(false, false);

  // The dialog worked on the copy ...
  EXPECT_EQ(working_->defaultTextColor, RGB(1, 2, 3));
  EXPECT_EQ(working_->negativeTextColor, RGB(4, 5, 6));
  EXPECT_EQ(working_->negativeTextColorArgb, 0xFF040506u);
  EXPECT_EQ(working_->positiveTextColor, live_->positiveTextColor);
  EXPECT_EQ(std::u16string(working_->defaultFont.lfFaceName), u"DejaVu Serif");
  EXPECT_EQ(working_->proxyPort, 3128);
  EXPECT_EQ(working_->backupCount, 3);
  // ... the colour dialogs started at the copy's colours ...
  ASSERT_EQ(ui_.coloursShown.size(), 3u);
  EXPECT_EQ(ui_.coloursShown[2], live_->positiveTextColor);
  // ... and Cancel drops it: nothing reached the live settings or the file.
  working_.reset();
  EXPECT_EQ(fileImage(*live_), before);
  EXPECT_FALSE(std::filesystem::exists(folders_.configHome() / "Fintrel" / "fintrel.settings"));
}

TEST_F(OptionsDialogTest, OkHandsEveryPageToTheLiveSettings) {
  ui_.fonts = {font(u"DejaVu Serif", -16)};
  ASSERT_TRUE(dialog_.general.onSelectFont());
  dialog_.international.languageCode = u"ru";
  dialog_.international.firstDay = 1;
  dialog_.international.workDays = {true, true, true, true, true, true, false};
  dialog_.international.onDecimalsChanged(u"4");
  dialog_.network.useProxy = true;
  dialog_.network.useAuthentication = true;
  dialog_.network.userName = u"anna";
  dialog_.network.password = u"pw";
  dialog_.network.port = u"80x";
  dialog_.backup.backup = false;
  dialog_.backup.count = u"0";
  dialog_.onOK(true, false);
  // As the Options command takes the copy over.
  live_->copyFrom(*working_);
  live_->updateNumberFormats();

  EXPECT_EQ(live_->language, u"ru");
  EXPECT_EQ(live_->startDayOfWeek, 2);
  EXPECT_TRUE(live_->workDay1);
  EXPECT_EQ(live_->decimals, 4);
  EXPECT_EQ(live_->numberFormat.NumDigits, 4u);
  EXPECT_TRUE(live_->useProxy);
  EXPECT_EQ(live_->proxyPort, 80);
  EXPECT_EQ(live_->proxyUserName, u"anna");
  EXPECT_EQ(live_->autoCheckTransactions, 1);
  EXPECT_EQ(live_->autoCheckBudget, 0);
  EXPECT_EQ(live_->backup, 0);
  // A count of 0 (or none) ends as 1.
  EXPECT_EQ(live_->backupCount, 1);
  EXPECT_EQ(std::u16string(live_->defaultFont.lfFaceName), u"DejaVu Serif");
}

TEST_F(OptionsDialogTest, DecimalsStayWithinZeroToSix) {
  CDlgOptInternational& page = dialog_.international;
  const struct {
    std::u16string typed;
    std::u16string shown;
  } cases[] = {{u"9", u"6"}, {u"6", u"6"}, {u"0", u"0"}, {u"3", u"3"}, {u"", u"0"}, {u"-", u"0"}};
  for (const auto& c : cases) {
    EXPECT_EQ(page.onDecimalsChanged(c.typed), c.shown) << fintrel::utf16ToUtf8(c.typed);
  }
  page.decimals = 5;
  page.onDecimalsSpin(1);
  page.onDecimalsSpin(1);
  EXPECT_EQ(page.decimals, 6);
  for (int i = 0; i < 8; ++i) page.onDecimalsSpin(-1);
  EXPECT_EQ(page.decimals, 0);
}

TEST_F(OptionsDialogTest, InternationalDefaultsAndUnknownValues) {
  CDlgOptInternational& page = dialog_.international;
  working_->language = u"xx";
  working_->startDayOfWeek = 9;
  page.refreshFromSettings();
  EXPECT_EQ(page.firstDay, -1);
  page.apply();
  // Unknown values keep what was stored.
  EXPECT_EQ(working_->language, u"xx");
  EXPECT_EQ(working_->startDayOfWeek, 9);

  working_->language = u"de";
  page.refreshFromSettings();
  page.onRestoreDefaults();
  EXPECT_EQ(page.languageCode, u"en");
  EXPECT_EQ(page.firstDay, 1);  // de-DE weeks start on Monday
  page.apply();
  EXPECT_EQ(working_->language, u"en");
}

TEST_F(OptionsDialogTest, NetworkEnablingFollowsTheTwoBoxes) {
  const fintrel::SystemProxyValues system{1, u"proxy.example:3128"};
  auto settings = makeSettings(system);
  CDlgOptionNetwork page(&language_, &util_);
  page.settings = settings.get();
  page.OnInitDialog();
  EXPECT_TRUE(page.addressEnabled());
  EXPECT_FALSE(page.credentialsEnabled());
  EXPECT_EQ(page.address, u"proxy.example");
  EXPECT_EQ(page.port, u"3128");
  page.useProxy = false;
  page.useAuthentication = true;
  EXPECT_FALSE(page.addressEnabled());
  EXPECT_FALSE(page.credentialsEnabled());
  page.useProxy = true;
  EXPECT_TRUE(page.credentialsEnabled());

  page.address = u"other";
  page.port = u"no number";
  page.apply();
  EXPECT_EQ(settings->proxyAddr, u"other");
  EXPECT_EQ(settings->proxyPort, 0);
  page.onRestoreDefaults();
  EXPECT_EQ(page.address, u"proxy.example");
  EXPECT_FALSE(page.useAuthentication);
}

TEST_F(OptionsDialogTest, BackupCountNeedsBackupsAndRestoresDefaults) {
  CDlgOptBackup& page = dialog_.backup;
  EXPECT_TRUE(page.countEnabled());
  EXPECT_EQ(page.count, u"30");
  page.backup = false;
  EXPECT_FALSE(page.countEnabled());
  page.count = u"";
  page.onOK();
  EXPECT_EQ(working_->backupCount, 0);
  working_->updateNumberFormats();
  EXPECT_EQ(working_->backupCount, 1);
  page.onRestoreDefaults();
  EXPECT_TRUE(page.backup);
  EXPECT_EQ(page.count, u"30");
}

TEST_F(OptionsDialogTest, GeneralExamplesAndFontText) {
  CDlgOptGeneral& page = dialog_.general;
  EXPECT_EQ(page.exampleText(CDlgOptGeneral::ColorKind::Default), u"   Example: Transfer");
  EXPECT_EQ(page.exampleText(CDlgOptGeneral::ColorKind::Positive), util_.currencyText(123456789.0, -1));
  EXPECT_EQ(page.exampleText(CDlgOptGeneral::ColorKind::Negative), util_.currencyText(-123456789.0, -1));
  ui_.fonts = {font(u"DejaVu Sans", -16)};
  ASSERT_TRUE(page.onSelectFont());
  EXPECT_EQ(page.fontExampleText(96), u"DejaVu Sans, 12\nExample defalt font 0123456789");
  EXPECT_EQ(CDlgOptGeneral::pointSize(font(u"x", -13), 96), 10);  // 9.75 rounds up
  EXPECT_EQ(CDlgOptGeneral::pointSize(font(u"x", -13), 0), 0);

  ui_.fonts = {std::nullopt};
  EXPECT_FALSE(page.onSelectFont());
  EXPECT_EQ(std::u16string(working_->defaultFont.lfFaceName), u"DejaVu Sans");
  page.onCheckTransactions(false);
  EXPECT_EQ(working_->autoCheckTransactions, 0);
  page.onRestoreDefaults();
  EXPECT_TRUE(page.autoCheckTransactions);
  EXPECT_EQ(std::u16string(working_->defaultFont.lfFaceName), u"Liberation Sans");
}

}  // namespace
