#pragma once

#include <wx/app.h>

#include <memory>
#include <string>

#include "core/services/CSettings.h"
#include "core/storage/WorkingArea.h"

class CAppDefaults;
class CFintrelDoc;
class CMainFrame;
class CSplashWindow;
class DialogFit;
class LabelKeys;
class wxCmdLineParser;

class WxClipboardPort;
class WxDialogHost;
class WxUiServices;

namespace fintrel::gui {
class RecentFileList;
class UiLanguage;
}  // namespace fintrel::gui

// The application object: starts the program (settings, user folders, the run's working folder,
// the document with the first plan, the main window) and ends it cleanly. It owns everything
// that lives for the whole run; the document outlives the main window, so its last save and
// backup run after the window state was stored.
class CFintrelApp : public wxApp {
 public:
  CFintrelApp();
  ~CFintrelApp() override;

  bool OnInit() override;
  int OnExit() override;
  void OnInitCmdLine(wxCmdLineParser& parser) override;
  bool OnCmdLineParsed(wxCmdLineParser& parser) override;

  // The user-interface language: 0 English, 1 German, 2 Portuguese (Brazil), 3 Spanish,
  // 4 Russian; other values do nothing. Menus and window texts follow when the language's
  // catalog is installed (English needs none); the program's text tables always follow.
  void setLanguage(int index);
  // "Fintrel", "Fintrel/My Plans" and "Fintrel/Backup" in the documents folder; failures are
  // ignored (the folders may exist, and a plan that needs one says why).
  void createUserFolders();
  void showAbout();
  // The software-update dialog; it never downloads anything and always ends as cancelled.
  void showSoftwareUpdate();

  CMainFrame* mainFrame() const { return mainFrame_; }
  CFintrelDoc* document() const { return document_.get(); }
  // The run's working folders, for the document; null when no private folder could hold one.
  fintrel::WorkingArea* workingArea() const { return workingArea_.get(); }
  CSettings& settings() { return settingsObject; }
  CAppDefaults& windowState() const { return *appDefaults_; }
  fintrel::gui::RecentFileList& recentFiles() const { return *recentFiles_; }
  WxUiServices& ui() const { return *ui_; }
  // The language index set last; -1 before the first switch.
  int languageIndex() const { return languageIndex_; }

  // The plan file named on the command line; empty when none was given.
  std::u16string commandLineFile;

 private:
  void placeMainWindow();
  void closeSplash();
  void quitWhenIdle(wxIdleEvent& event);
  void onMainFrameDestroyed(wxWindowDestroyEvent& event);

  CSettings settingsObject;
  std::unique_ptr<DialogFit> dialogFit_;
  std::unique_ptr<LabelKeys> labelKeys_;
  std::unique_ptr<CAppDefaults> appDefaults_;
  std::unique_ptr<fintrel::WorkingArea> workingArea_;
  std::unique_ptr<fintrel::gui::UiLanguage> uiLanguage_;
  std::unique_ptr<WxUiServices> ui_;
  std::unique_ptr<WxDialogHost> dialogs_;
  std::unique_ptr<WxClipboardPort> clipboard_;
  std::unique_ptr<fintrel::gui::RecentFileList> recentFiles_;
  std::unique_ptr<CFintrelDoc> document_;
  CSplashWindow* splashWindow = nullptr;  // while start-up runs
  CMainFrame* mainFrame_ = nullptr;       // owned by wxWidgets once shown
  int languageIndex_ = -1;
  bool quitAfterStart_ = false;
  // With quitAfterStart_: the start-up checks run as in a normal start, and the start ends once
  // they have (FINTREL_START_CHECKS).
  bool startUpChecksAfterStart_ = false;
  bool readySaid_ = false;
};

wxDECLARE_APP(CFintrelApp);
