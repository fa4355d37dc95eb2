#include "gui/app/CFintrelApp.h"

#include <wx/cmdline.h>
#include <wx/display.h>
#include <wx/image.h>
#include <wx/tokenzr.h>
#include <wx/utils.h>

#include <cstdio>
#include <filesystem>
#include <system_error>

#include "core/app/CFintrelDoc.h"
#include "core/app/CFintrelDocSupport.h"
#include "core/app/FrameLayout.h"
#include "core/model/CUtilFuncs.h"
#include "core/platform/RegistryStore.h"
#include "core/platform/UserFolders.h"
#include "core/services/CAppDefaults.h"
#include "core/services/CLanguage.h"
#include "core/services/FolderPaths.h"
#include "gui/app/CAboutDlg.h"
#include "gui/app/CMainFrame.h"
#include "gui/app/CSoftwareUpdateDlg.h"
#include "gui/app/DialogFit.h"
#include "gui/app/LabelKeys.h"
#include "gui/app/CSplashWindow.h"
#include "gui/app/RecentFileList.h"
#include "gui/app/UiLanguage.h"
#include "gui/app/WxClipboardPort.h"
#include "gui/app/WxDialogHost.h"
#include "gui/app/WxText.h"
#include "gui/app/WxUiServices.h"
#include "gui/calendar/CMainView.h"
#include "gui/calendar/GuiFont.h"
#include "gui/controls/PasteToLimit.h"

wxIMPLEMENT_APP_NO_MAIN(CFintrelApp);

namespace {

// The program's folders name the user's plans: they are the user's alone.
void createFolder(const std::u16string& path) { fintrel::createOwnerOnlyFolders(fintrel::pathFromText(path)); }

// Under Wayland a program cannot place its own window; only sizes and the maximized state apply.
bool canPlaceWindows() {
#if defined(__WXGTK__)
  return wxGetDisplayInfo().type != wxDisplayWayland;
#else
  return true;
#endif
}

}  // namespace

CFintrelApp::CFintrelApp() = default;

CFintrelApp::~CFintrelApp() = default;

void CFintrelApp::OnInitCmdLine(wxCmdLineParser& parser) {
  wxApp::OnInitCmdLine(parser);
  parser.AddParam("plan file", wxCMD_LINE_VAL_STRING, wxCMD_LINE_PARAM_OPTIONAL);
}

bool CFintrelApp::OnCmdLineParsed(wxCmdLineParser& parser) {
  if (!wxApp::OnCmdLineParsed(parser)) return false;
  if (parser.GetParamCount() > 0) {
    std::error_code ignored;
    const std::filesystem::path file = fintrel::pathFromText(fintrel::gui::fromWx(parser.GetParam(0)));
    const std::filesystem::path absolute = std::filesystem::absolute(file, ignored);
    commandLineFile = fintrel::pathText(absolute.empty() ? file : absolute);
  }
  return true;
}

bool CFintrelApp::OnInit() {
  SetAppName("Fintrel");
  SetVendorName("Quillmere");
  if (!wxApp::OnInit()) return false;
  quitAfterStart_ = wxGetenv("FINTREL_QUIT_AFTER_START") != nullptr;
  if (wxImage::FindHandler(wxBITMAP_TYPE_PNG) == nullptr) wxImage::AddHandler(new wxPNGHandler());
  dialogFit_ = std::make_unique<DialogFit>();
  labelKeys_ = std::make_unique<LabelKeys>();
  fintrel::gui::cutPastesToFieldLimits(*this);

  splashWindow = new CSplashWindow();
  splashWindow->showNow();

  languageObject().selectEnglish();
  LOGFONTW guiFont;
  fintrel::setSystemGuiFont(fintrel::gui::getGuiLogFont(guiFont));
  settingsObject.load();
  // A first start leaves the options file with its defaults, for the user to find and keep.
  std::error_code missing;
  if (!std::filesystem::exists(fintrel::pathFromText(getSettingsFilePath()), missing)) settingsObject.save();
  createUserFolders();
  // What runs that ended abruptly left behind goes before this run makes its own folder. Without
  // a folder the program runs on; a plan that needs one says why.
  fintrel::WorkingArea::sweepLeftovers({fintrel::pathFromText(getPlansFolder())});
  workingArea_ = fintrel::WorkingArea::start();
  createFolder(getAppDataPath(u"", u""));
  fintrel::createProgramRegistryKey();

  appDefaults_ = std::make_unique<CAppDefaults>();
  appDefaults = appDefaults_.get();
  recentFiles_ = std::make_unique<fintrel::gui::RecentFileList>();
  uiLanguage_ = std::make_unique<fintrel::gui::UiLanguage>(fintrel::programFolder());
  ui_ = std::make_unique<WxUiServices>();
  ui_->setSplashHider([this] { closeSplash(); });
#ifdef FINTREL_TEST_SEAMS
  // Only test builds let the environment answer questions unseen.
  if (quitAfterStart_) {
    const wxString answer = wxGetenv("FINTREL_ANSWER");
    ui_->answerMessagesUnshown(answer == "yes" ? fintrel::MessageAnswer::Yes : fintrel::MessageAnswer::No);
    // A timed start of a protected plan: its prompt is shown and answered at once.
    if (const wxString typed = wxGetenv("FINTREL_TYPED_PASSWORD"); !typed.empty())
      ui_->typePasswordWhenAsked(fintrel::gui::fromWx(typed));
    startUpChecksAfterStart_ = wxGetenv("FINTREL_START_CHECKS") != nullptr;
  }
#endif
  dialogs_ = std::make_unique<WxDialogHost>(*ui_);
  clipboard_ = std::make_unique<WxClipboardPort>();

  CFintrelDoc::Environment environment;
  environment.settings = &settingsObject;
  environment.appDefaults = appDefaults_.get();
  environment.ui = ui_.get();
  environment.dialogs = dialogs_.get();
  environment.clipboard = clipboard_.get();
  environment.setLanguage = [this](int index) { setLanguage(index); };
  environment.workingArea = workingArea_.get();
  document_ = CFintrelDoc::create(std::move(environment));
  if (!document_) {
    closeSplash();
    return false;
  }

  mainFrame_ = new CMainFrame(*document_, *appDefaults_);
  mainFrame_->Bind(wxEVT_DESTROY, &CFintrelApp::onMainFrameDestroyed, this);
  if (quitAfterStart_) {
    if (auto* calendar = dynamic_cast<CMainView*>(mainFrame_->panes()[1])) {
      calendar->startUpChecks = startUpChecksAfterStart_;
      // Whoever started us (a test or a benchmark) learns when the window is up.
      calendar->firstPainted = [] {
        std::fputs("shown\n", stdout);
        std::fflush(stdout);
      };
    }
  }
  SetTopWindow(mainFrame_);
  // A plan named on the command line that cannot be opened ends the start, after the message
  // that names it and the reason; so does a last plan that another run has open. Neither start
  // leaves a plan of its own behind.
  const bool started = commandLineFile.empty() ? document_->OnNewDocument()
                                               : document_->OnOpenDocument(commandLineFile);
  if (!started || !document_->projectLoaded()) {
    closeSplash();
    mainFrame_->Destroy();
    mainFrame_ = nullptr;
    return false;
  }

  placeMainWindow();
  if (quitAfterStart_) Bind(wxEVT_IDLE, &CFintrelApp::quitWhenIdle, this);
  return true;
}

void CFintrelApp::placeMainWindow() {
  std::optional<fintrel::DesktopSize> desktop;
  const wxSize display = wxGetDisplaySize();
  if (display.x > 0 && display.y > 0) desktop = fintrel::DesktopSize{display.x, display.y};
  const fintrel::StartPlacement placement = fintrel::startPlacement(*appDefaults_, desktop);
  const bool placeable = canPlaceWindows();

  if (placement.moveAndSize) {
    if (placeable)
      mainFrame_->SetSize(placement.left, placement.top, placement.width, placement.height);
    else
      mainFrame_->SetSize(placement.width, placement.height);
  }
  if (placement.hasNormalRect) {
    const int width = placement.normalRight - placement.normalLeft;
    const int height = placement.normalBottom - placement.normalTop;
    if (width > 0 && height > 0) {
      if (placeable)
        mainFrame_->SetSize(placement.normalLeft, placement.normalTop, width, height);
      else
        mainFrame_->SetSize(width, height);
    }
  }
  closeSplash();
  mainFrame_->Show();
  mainFrame_->Maximize(placement.maximized);
  mainFrame_->Raise();
}

void CFintrelApp::closeSplash() {
  if (splashWindow == nullptr) return;
  splashWindow->Destroy();
  splashWindow = nullptr;
}

void CFintrelApp::quitWhenIdle(wxIdleEvent& event) {
  event.Skip();
  if (mainFrame_ == nullptr || !mainFrame_->IsShownOnScreen()) return;
  // Whoever started us learns when the start is over: at the first idle moment with the window
  // up, or after the start-up checks when they run. A sheet the checks open is what the user then
  // sees: the start is over with it up and idle, and it is closed as its user would.
  const auto sayReady = [this] {
    if (readySaid_) return;
    readySaid_ = true;
    std::fputs("ready\n", stdout);
    std::fflush(stdout);
  };
  if (startUpChecksAfterStart_) {
    const auto* calendar = dynamic_cast<CMainView*>(mainFrame_->panes()[1]);
    if (calendar != nullptr && !calendar->startUpChecksDone()) {
      for (wxWindow* window : wxTopLevelWindows) {
        if (window == mainFrame_ || window == splashWindow || !window->IsShown()) continue;
        sayReady();
        window->Close();
        break;
      }
      return;
    }
  }
  Unbind(wxEVT_IDLE, &CFintrelApp::quitWhenIdle, this);
  sayReady();
  // A test may have commands run first (numbers separated by blanks); the windows they leave
  // open are closed as their user would close them, before the main window.
#ifdef FINTREL_TEST_SEAMS
  wxStringTokenizer commands(wxGetenv("FINTREL_COMMANDS_AFTER_START"), " ,");
  while (commands.HasMoreTokens() && mainFrame_ != nullptr) {
    long command = 0;
    if (commands.GetNextToken().ToLong(&command)) mainFrame_->dispatchCommand(static_cast<int>(command));
  }
#endif
  for (wxWindow* window : wxTopLevelWindows) {
    if (window != mainFrame_ && window->IsShown()) window->Close();
  }
  if (mainFrame_ != nullptr) mainFrame_->Close();
}

void CFintrelApp::onMainFrameDestroyed(wxWindowDestroyEvent& event) {
  event.Skip();
  if (event.GetEventObject() != mainFrame_) return;
  mainFrame_ = nullptr;
  // Windows without a parent (the calculator, which only hides when closed) would keep the
  // program running with the plan locked and its working files in place: they go with the main
  // window, and so does the program.
  for (wxWindow* window : wxTopLevelWindows) {
    if (window != event.GetEventObject() && !window->IsBeingDeleted()) window->Destroy();
  }
  ExitMainLoop();
}

int CFintrelApp::OnExit() {
  if (ui_) ui_->stopPosting();
  mainFrame_ = nullptr;
  closeSplash();
  // The document's last save and backup, then its working files.
  document_.reset();
  dialogs_.reset();
  // The run folder goes with everything in it: no decrypted plan outlives the run.
  workingArea_.reset();
  if (appDefaults == appDefaults_.get()) appDefaults = nullptr;
  appDefaults_.reset();
  return wxApp::OnExit();
}

void CFintrelApp::createUserFolders() {
  createFolder(getDocumentsPath(u"Fintrel/", u""));
  createFolder(getPlansFolder());
  createFolder(getBackupFolder());
}

void CFintrelApp::setLanguage(int index) {
  if (index < 0 || index > 4) return;
  if (getAppFolder().empty()) return;
  // Menus and window texts change only when the language's catalog is there.
  if (uiLanguage_ && uiLanguage_->select(index)) {
    languageIndex_ = index;
    if (mainFrame_ != nullptr) mainFrame_->reloadMenu();
  }
  CLanguage& language = languageObject();
  switch (index) {
    case 0: language.selectEnglish(); break;
    case 1: language.selectGerman(); break;
    case 2: language.selectPortugueseBrazil(); break;
    case 3: language.selectSpanish(); break;
    default: language.selectRussian(); break;
  }
  utilFuncsObject().fillNameTables();
}

void CFintrelApp::showAbout() {
  CAboutDlg dialog(mainFrame_);
  dialog.ShowModal();
}

void CFintrelApp::showSoftwareUpdate() {
  bool noDocument = false;
  fintrel::ScopedFlag<bool> modal(document_ ? document_->modalDialogOpen : noDocument, true);
  CSoftwareUpdateDlg dialog(mainFrame_);
  dialog.ShowModal();
}
