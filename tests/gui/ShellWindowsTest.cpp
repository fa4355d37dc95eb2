// The small windows of the program's shell and the wx user-interface services.
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/bitmap.h>
#include <wx/button.h>
#include <wx/dcmemory.h>
#include <wx/dcscreen.h>
#include <wx/display.h>
#include <wx/filedlg.h>
#include <wx/gauge.h>
#include <wx/hyperlink.h>
#include <wx/image.h>
#include <wx/log.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/thread.h>
#include <wx/timer.h>
#include <wx/uiaction.h>
#include <wx/utils.h>

#include <atomic>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "GuiTestUtils.h"
#include "ScriptedUi.h"
#include "TestEnvironment.h"
#include "core/app/CommandIds.h"
#include "core/app/MainMenu.h"
#include "core/platform/TextConversion.h"
#include "core/services/CLanguage.h"
#include "core/storage/CBackupEntry.h"
#include "gui/app/CAboutDlg.h"
#include "gui/app/CSoftwareUpdateDlg.h"
#include "gui/app/CSplashWindow.h"
#include "gui/app/ResourceImages.h"
#include "gui/app/WxDialogHost.h"
#include "gui/controls/CKyCalculatorCtrl.h"
#include "gui/app/WxText.h"
#include "gui/app/WxUiServices.h"
#include "gui/controls/CKyStatic.h"
#include "gui/dialogs/CGetPasswdWindow.h"

namespace {

using fintrel::test::click;
using fintrel::test::control;
using fintrel::test::settle;
using fintrel::test::shownDialog;
using fintrel::test::testScreenshot;

using fintrel::gui::toWx;

// A fresh folder under the test's temporary folder, removed afterwards.
class ScratchFolder {
 public:
  explicit ScratchFolder(const std::string& name)
      : path_(std::filesystem::temp_directory_path() / ("shell-windows-" + name)) {
    // A run that broke off may have left the folder behind, so it is emptied first. The path
    // depends on the name alone: two tests using the same name would share and delete each other's
    // folder.
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
  }
  ~ScratchFolder() {
    // The overload with an error code keeps a file that cannot be deleted from throwing out of the
    // destructor, which would end the whole test program.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// Lets events run until the condition holds or about five seconds have passed.
template <typename Condition>
bool yieldUntil(Condition condition) {
  // Only the sleeps are counted, 500 rounds of 10 ms; time spent handling events comes on top, so
  // the real wait can be longer.
  for (int waited = 0; waited < 5000; waited += 10) {
    // The argument makes a nested call return quietly when a yield is already running.
    wxTheApp->Yield(true);
    if (condition()) return true;
    wxMilliSleep(10);
  }
  // Another thread may have made the condition true during the last sleep, so it is asked once
  // more.
  return condition();
}

TEST(ShellWindowsTest, SplashIsCentredOnTopAndBorderless) {
  auto* splash = new CSplashWindow();
  splash->showNow();
  ASSERT_TRUE(fintrel::test::waitUntilShown(splash));
  // The constants are device-independent pixels. FromDIP scales them for the splash's display, so
  // the comparison also holds on a high-resolution screen.
  EXPECT_EQ(splash->GetClientSize(), splash->FromDIP(wxSize(CSplashWindow::width, CSplashWindow::height)));
  EXPECT_TRUE(splash->HasFlag(wxSTAY_ON_TOP));
  EXPECT_TRUE(splash->HasFlag(wxFRAME_TOOL_WINDOW));
  EXPECT_FALSE(splash->HasFlag(wxCAPTION));
  const wxRect screen = wxDisplay(splash).GetGeometry();
  const wxRect rect = splash->GetScreenRect();
  // Halving whole numbers drops a remainder, so the two centres may differ by a pixel even when
  // the placing is right; up to two pixels are accepted.
  EXPECT_NEAR(rect.x + rect.width / 2, screen.x + screen.width / 2, 2);
  EXPECT_NEAR(rect.y + rect.height / 2, screen.y + screen.height / 2, 2);
  EXPECT_FALSE(fintrel::test::saveTestScreenshot(splash).empty());
  // A top-level window is not deleted on the spot: Destroy() queues it, and the yield that follows
  // lets the application get to it before the next test.
  splash->Destroy();
  wxTheApp->Yield(true);
}

TEST(ShellWindowsTest, AboutBoxShowsNameVersionMakerAndOk) {
  auto* about = new CAboutDlg(nullptr);
  about->Show();
  ASSERT_TRUE(fintrel::test::waitUntilShown(about));
  // The title joins text 177 of the language table, which is also the caption of the "not
  // available" message, with the version set by the build.
  EXPECT_EQ(about->GetTitle(), toWx(languageObject().currentTexts(177)) + " - " + FINTREL_TEST_VERSION);
  // The cast gives null for a missing window and for one of another class, so the check after it
  // covers both.
  auto* maker = dynamic_cast<wxStaticText*>(about->FindWindow(CAboutDlg::ID_MAKER_LABEL));
  ASSERT_NE(maker, nullptr);
  EXPECT_EQ(maker->GetLabel(), "Quillmere");
  auto* link = dynamic_cast<wxHyperlinkCtrl*>(about->FindWindow(CAboutDlg::ID_WEB_LINK));
  ASSERT_NE(link, nullptr);
  // The link is shown exactly when the build names a secure web page.
  EXPECT_EQ(link->IsShown(), !CAboutDlg::webPage().empty());
  if (link->IsShown()) EXPECT_TRUE(link->GetURL().StartsWith("https://"));
  EXPECT_NE(about->FindWindow(wxID_OK), nullptr);
  EXPECT_FALSE(fintrel::test::saveTestScreenshot(about).empty());
  about->Destroy();
  wxTheApp->Yield(true);
}

TEST(ShellWindowsTest, UpdateDialogDownloadsNothingAndEndsCancelled) {
  CSoftwareUpdateDlg dialog(nullptr);
  auto* status = dynamic_cast<wxStaticText*>(dialog.FindWindow(CSoftwareUpdateDlg::ID_STATUS));
  ASSERT_NE(status, nullptr);
  EXPECT_EQ(status->GetLabel(), "Connecting to server...");
  EXPECT_NE(dynamic_cast<wxGauge*>(dialog.FindWindow(CSoftwareUpdateDlg::ID_PROGRESS)), nullptr);
  EXPECT_NE(dialog.FindWindow(CSoftwareUpdateDlg::ID_LINK_CAPTION), nullptr);
  auto* download = dynamic_cast<wxButton*>(dialog.FindWindow(CSoftwareUpdateDlg::ID_DOWNLOAD));
  ASSERT_NE(download, nullptr);
  EXPECT_EQ(download->GetLabel(), "Download and start Install");
  ASSERT_NE(dialog.FindWindow(wxID_CANCEL), nullptr);

  bool stillOpenAfterDownload = false;
  // ShowModal() blocks, so the steps of the user are queued beforehand and run inside the dialog's
  // own event loop. The captured locals stay alive because ShowModal() returns before the test
  // ends.
  wxTheApp->CallAfter([&] {
    fintrel::test::waitUntilShown(&dialog);
    EXPECT_FALSE(fintrel::test::saveTestScreenshot(&dialog).empty());
    click(download);
    // If the click made the dialog close, that may only take effect with later events; they are
    // run before the state is read.
    wxTheApp->Yield(true);
    stillOpenAfterDownload = dialog.IsModal() && dialog.IsShown();
    // This click is what ends the modal loop; without it ShowModal() would not return.
    click(dialog.FindWindow(wxID_CANCEL));
  });
  EXPECT_EQ(dialog.ShowModal(), wxID_CANCEL);
  // The flag starts as false, so this also fails when the queued steps never got this far.
  EXPECT_TRUE(stillOpenAfterDownload);
}

TEST(ShellWindowsTest, PasswordPromptHidesSplashShowsFileAndHintAndNeedsText) {
  WxUiServices ui;
  int splashHidden = 0;
  // Counting the calls shows both when the splash is hidden, since the count is already 1 while
  // the first prompt is open, and that it happens once for each prompt, giving 2 at the end.
  ui.setSplashHider([&] { ++splashHidden; });

  wxTheApp->CallAfter([&] {
    auto* dialog = shownDialog<CGetPasswdWindow>();
    ASSERT_NE(dialog, nullptr);
    fintrel::test::waitUntilShown(dialog);
    EXPECT_EQ(splashHidden, 1);
    auto* file = dynamic_cast<CKyStatic*>(dialog->FindWindow(CGetPasswdWindow::ID_FILE));
    auto* hint = dynamic_cast<CKyStatic*>(dialog->FindWindow(CGetPasswdWindow::ID_HINT));
    auto* field = dynamic_cast<wxTextCtrl*>(dialog->FindWindow(CGetPasswdWindow::ID_PASSWORD));
    wxWindow* ok = dialog->FindWindow(wxID_OK);
    ASSERT_TRUE(file != nullptr && hint != nullptr && field != nullptr && ok != nullptr);
    // askPassword() receives the full path, but the prompt shows only its last part. The umlaut
    // checks that the name survives the conversion from UTF-16.
    EXPECT_EQ(file->shownText(), wxString::FromUTF8("Jahresplan März.fintrel"));
    EXPECT_EQ(hint->shownText(), "the cat's name");
    // An empty field keeps OK off; the text set further down turns it on.
    EXPECT_FALSE(ok->IsEnabled());
    // The field stops at 30 characters.
    field->WriteText(wxString('x', 30));
    // The 31st character is dropped, and the 30 already there stay unchanged.
    field->WriteText("y");
    EXPECT_EQ(field->GetValue(), wxString('x', 30));
    field->SetValue(wxString::FromUTF8("Kätzchen"));
    EXPECT_TRUE(ok->IsEnabled());
    fintrel::test::waitUntilShown(dialog);  // lets the enabled button draw itself
    EXPECT_FALSE(fintrel::test::saveTestScreenshot(dialog).empty());
    click(ok);
  });
  // The call returns only after the queued steps have clicked OK, and its answer carries the text
  // the field held at that moment.
  const fintrel::PasswordPromptAnswer answer =
      ui.askPassword(u"/home/someone/Fintrel/My Plans/Jahresplan März.fintrel", u"the cat's name");
  EXPECT_TRUE(answer.ok);
  EXPECT_EQ(answer.entry, u"Kätzchen");

  // Without a hint no hint line is shown; Cancel answers nothing.
  wxTheApp->CallAfter([&] {
    auto* dialog = shownDialog<CGetPasswdWindow>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->FindWindow(CGetPasswdWindow::ID_HINT), nullptr);
    click(dialog->FindWindow(wxID_CANCEL));
  });
  EXPECT_FALSE(ui.askPassword(u"/tmp/plan.fintrel", u"").ok);
  EXPECT_EQ(splashHidden, 2);
}

TEST(ShellWindowsTest, FilterBecomesWildcard) {
  // A filter is a row of description|pattern pairs, closed by an extra bar that wx does not want:
  // "A|*.a||" becomes "A|*.a". The closing bars may be absent. A pair with an empty description or
  // pattern ends the list, so in the last row the pair after "||" is not used, and with no pair
  // left the default wildcard is returned.
  const struct {
    std::u16string filter;
    wxString wildcard;
  } cases[] = {
      {u"Fintrel Files (*.fintrel)|*.fintrel||", "Fintrel Files (*.fintrel)|*.fintrel"},
      {u"Plans (*.fintrel)|*.fintrel|Old plans (*.mmp;*.mmx)|*.mmp;*.mmx||",
       "Plans (*.fintrel)|*.fintrel|Old plans (*.mmp;*.mmx)|*.mmp;*.mmx"},
      {u"Text (*.txt)|*.txt", "Text (*.txt)|*.txt"},
      {u"No pattern (*.x)|||", wxFileSelectorDefaultWildcardStr},
      {u"A description only", wxFileSelectorDefaultWildcardStr},
      {u"", wxFileSelectorDefaultWildcardStr},
      {u"||Hidden (*.h)|*.h||", wxFileSelectorDefaultWildcardStr},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(WxUiServices::wildcardFromFilter(c.filter), c.wildcard) << c.wildcard;
  }
}

TEST(ShellWindowsTest, DefaultExtensionOnlyWhenNoneTyped) {
  // Only the part after the last slash is searched for an extension, so the dot in "a.b" does not
  // count. A dot at the end is completed rather than doubled, "plan." giving "plan.fintrel", and a
  // dot at the start of a name does not begin an extension. An extension already typed stays, even
  // a different one.
  const struct {
    wxString typed;
    wxString result;
  } cases[] = {
      {"/home/a/plan", "/home/a/plan.fintrel"},
      {"/home/a/plan.fintrel", "/home/a/plan.fintrel"},
      {"/home/a/plan.backup", "/home/a/plan.backup"},
      {"/home/a.b/plan", "/home/a.b/plan.fintrel"},
      {"/home/a/plan.", "/home/a/plan.fintrel"},
      {"/home/a/.plan", "/home/a/.plan.fintrel"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(WxUiServices::withDefaultExtension(c.typed, u"fintrel"), c.result) << c.typed;
  }
  // With no default extension the name comes back as it was, without a dot added.
  EXPECT_EQ(WxUiServices::withDefaultExtension("/home/a/plan", u""), "/home/a/plan");
}

TEST(ShellWindowsTest, OpenExternalTakesOnlySecureAddressesAndExistingFiles) {
  ScratchFolder folder("external");
  // The space is deliberate: a path may contain one, while a web address with a space is refused.
  const std::filesystem::path help = folder.path() / "Fintrel Help.pdf";
  fintrel::test::writeFileBytes(help, "%PDF");
  using Kind = WxUiServices::ExternalKind;
  const struct {
    std::u16string target;
    Kind kind;
  } cases[] = {
      {u"https://example.org/fintrel", Kind::WebAddress},
      {u"HTTPS://example.org/", Kind::WebAddress},
      {u"https://", Kind::Refused},
      {u"http://example.org/", Kind::Refused},
      {u"file:///etc/passwd", Kind::Refused},
      {u"javascript:alert(1)", Kind::Refused},
      {u"https://example.org/a b", Kind::Refused},
      {u"https://example.org/\n--help", Kind::Refused},
      {u"https://example.org/\"x", Kind::Refused},
      {u"--version", Kind::Refused},
      {u"relative/help.pdf", Kind::Refused},
      {u"", Kind::Refused},
      {fintrel::utf8ToUtf16(help.string()), Kind::File},
      {fintrel::utf8ToUtf16((folder.path() / "missing.pdf").string()), Kind::Refused},
      {fintrel::utf8ToUtf16(folder.path().string()), Kind::Refused},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(WxUiServices::classifyExternal(c.target), c.kind) << fintrel::utf16ToUtf8(c.target);
  }
  WxUiServices ui;
  // A refused target must also come back as false from the call that would open it, not only from
  // the classification.
  EXPECT_FALSE(ui.openExternal(u"http://example.org/"));
  EXPECT_FALSE(ui.openExternal(fintrel::utf8ToUtf16((folder.path() / "missing.pdf").string())));
}

// Keeps every wx log message of its lifetime, whatever the active target was.
class LogRecorder : public wxLog {
 public:
  // SetActiveTarget() hands back the target it replaces. That one is kept and put back by the
  // destructor; otherwise wx would go on logging to a destroyed object.
  LogRecorder() : previous_(wxLog::SetActiveTarget(this)) {}
  ~LogRecorder() override { wxLog::SetActiveTarget(previous_); }
  std::vector<wxString> messages;

 protected:
  // This receives each message after wx has formatted it. Storing the text without passing it on
  // means that nothing is shown while the recorder is active.
  void DoLogTextAtLevel(wxLogLevel, const wxString& text) override { messages.push_back(text); }

 private:
  wxLog* previous_;
};

TEST(ShellWindowsTest, AHelpFileOrWebPageThatCannotOpenSaysNothing) {
  // Nothing can open them: no opener on the path, no browser, no desktop handlers.
  ScratchFolder folder("no-openers");
  const std::filesystem::path help = folder.path() / "index.html";
  fintrel::test::writeFileBytes(help, "help");
  // The folder holds index.html but no program and no desktop data. Used as PATH and as the XDG
  // folders, it leaves the system nothing to find.
  const std::string empty = folder.path().string();
  fintrel::test::ScopedEnvironmentVariable path("PATH", empty);
  fintrel::test::ScopedEnvironmentVariable browser("BROWSER", std::nullopt);
  fintrel::test::ScopedEnvironmentVariable dataDirs("XDG_DATA_DIRS", empty);
  fintrel::test::ScopedEnvironmentVariable configDirs("XDG_CONFIG_DIRS", empty);
  // The recorder must be in place before the first attempt to open something, or an early message
  // would go to the former target.
  LogRecorder log;
  WxUiServices ui;
  // The address passes the classification, so the attempt itself has to fail. Names ending in
  // .invalid are reserved and never belong to a real site.
  EXPECT_FALSE(ui.openExternal(u"https://example.invalid/fintrel"));
  EXPECT_FALSE(ui.openExternal(fintrel::utf8ToUtf16(help.string())));
  // Messages can be held back or arrive with later events; flushing and a few yields bring them in
  // before the list is judged.
  wxLog::FlushActive();
  for (int i = 0; i < 5; ++i) wxTheApp->Yield(true);
  // The text after << is evaluated only when the check fails, so front() is not called on an empty
  // list.
  EXPECT_TRUE(log.messages.empty()) << log.messages.front().utf8_string();
}

// GTK's own message box, reached through the GTK functions wx itself calls.
class GtkMessageBoxes {
 public:
  // The functions are looked up by name among the libraries already loaded into the process, so
  // the test needs no GTK headers. A name that is not found gives null. Each cast must match the C
  // signature exactly, since the compiler cannot check it.
  GtkMessageBoxes() {
    toplevels_ = reinterpret_cast<List* (*)()>(dlsym(RTLD_DEFAULT, "gtk_window_list_toplevels"));
    freeList_ = reinterpret_cast<void (*)(List*)>(dlsym(RTLD_DEFAULT, "g_list_free"));
    messageType_ = reinterpret_cast<unsigned long (*)()>(dlsym(RTLD_DEFAULT, "gtk_message_dialog_get_type"));
    isA_ = reinterpret_cast<int (*)(void*, unsigned long)>(dlsym(RTLD_DEFAULT, "g_type_check_instance_is_a"));
    visible_ = reinterpret_cast<int (*)(void*)>(dlsym(RTLD_DEFAULT, "gtk_widget_get_visible"));
    present_ = reinterpret_cast<void (*)(void*)>(dlsym(RTLD_DEFAULT, "gtk_window_present"));
    respond_ = reinterpret_cast<void (*)(void*, int)>(dlsym(RTLD_DEFAULT, "gtk_dialog_response"));
  }
  // Ask this before using the other methods: they call through the pointers without testing them.
  bool usable() const { return toplevels_ && freeList_ && messageType_ && isA_ && visible_ && present_ && respond_; }
  // The shown message box; null while there is none.
  void* shown() const {
    void* found = nullptr;
    // GTK returns a newly made list whose nodes belong to the caller, while the windows in it do
    // not. The nodes are therefore freed below and the window found stays valid.
    List* windows = toplevels_();
    for (List* entry = windows; entry != nullptr && found == nullptr; entry = entry->next)
      if (isA_(entry->data, messageType_()) != 0 && visible_(entry->data) != 0) found = entry->data;
    freeList_(windows);
    return found;
  }
  // Gives the window the keyboard, as a click on it would.
  void focus(void* window) const { present_(window); }
  // Closes the box as its window's close button does, so that a failing test does not hang.
  void close(void* window) const { respond_(window, -4); }

 private:
  // This repeats the memory layout of GLib's GList. The order of the three pointers must not
  // change, or the loop in shown() would read the wrong ones.
  struct List {
    void* data;
    List* next;
    List* prev;
  };
  List* (*toplevels_)() = nullptr;
  void (*freeList_)(List*) = nullptr;
  unsigned long (*messageType_)() = nullptr;
  int (*isA_)(void*, unsigned long) = nullptr;
  int (*visible_)(void*) = nullptr;
  void (*present_)(void*) = nullptr;
  void (*respond_)(void*, int) = nullptr;
};

// Return in a question: Yes where Yes keeps everything, No where Yes would discard or delete.
TEST(ShellWindowsTest, ReturnInAQuestionThatDiscardsKeeps) {
  const GtkMessageBoxes boxes;
  ASSERT_TRUE(boxes.usable());
  const struct {
    fintrel::MessageDefault defaultButton;
    fintrel::MessageAnswer answer;
  } cases[] = {{fintrel::MessageDefault::First, fintrel::MessageAnswer::Yes},
               {fintrel::MessageDefault::No, fintrel::MessageAnswer::No}};
  for (const auto& c : cases) {
    // Both cases run through the same checks; the trace tells in a failure message which default
    // button was in use.
    SCOPED_TRACE(static_cast<int>(c.defaultButton));
    WxUiServices ui;
    // Watches for the box from inside its modal loop, gives it the keyboard and presses Return
    // on the keyboard; a box that Return did not close is closed after two seconds.
    int ticks = 0;
    bool pressed = false;
    wxTimer watch;
    watch.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
      void* box = boxes.shown();
      // Ticks are counted only while a box is visible, so the steps below start from its
      // appearance, however long that takes.
      if (box == nullptr) return;
      ++ticks;
      // One step is taken per tick, 50 ms apart. The window system thus has time to hand over the
      // keyboard before Return is pressed on the third tick.
      if (ticks == 1) {
        boxes.focus(box);
      } else if (ticks == 2 && c.defaultButton == fintrel::MessageDefault::No) {
        // GTK draws the box itself: the picture is taken from the screen.
        wxScreenDC screen;
        // The whole screen is copied, so the bitmap takes the size of the display.
        const wxSize size = wxGetDisplaySize();
        wxBitmap shot(size);
        wxMemoryDC memory(shot);
        memory.Blit(0, 0, size.x, size.y, &screen, 0, 0);
        // The bitmap has to be released from the memory context before it is saved.
        memory.SelectObject(wxNullBitmap);
        const std::filesystem::path folder = std::filesystem::path(FINTREL_TEST_OUTPUT_DIR) / "screenshots";
        std::filesystem::create_directories(folder);
        EXPECT_TRUE(shot.SaveFile((folder / "ShellWindowsTest.ReturnInAQuestionThatDiscardsKeeps.png").string(),
                                  wxBITMAP_TYPE_PNG));
      } else if (ticks == 3) {
        // The simulated key goes to whichever window has the keyboard, not to a given one, which
        // is why the box was brought to the front first.
        wxUIActionSimulator().Char(WXK_RETURN);
        pressed = true;
      } else if (ticks > 40) {
        ADD_FAILURE() << "Return did not answer the question";
        // Tick 41 comes about two seconds after the box appeared, at 50 ms each. Closing it lets
        // showMessage() return, so the test ends with a failure instead of waiting forever.
        boxes.close(box);
      }
    });
    watch.Start(50);
    const fintrel::MessageAnswer answer =
        ui.showMessage(u"The latest changes are not saved anywhere. Discard them?", u"Fintrel",
                       fintrel::MessageIcon::Question, fintrel::MessageButtons::YesNo, c.defaultButton);
    watch.Stop();
    // A false value here means that the box never came up or was gone before the key was pressed;
    // the answer alone would not tell.
    EXPECT_TRUE(pressed);
    EXPECT_EQ(answer, c.answer);
  }
}

TEST(ShellWindowsTest, PostedTasksRunOnTheUiThreadAndStopWithTheApplication) {
  WxUiServices ui;
  // Both values are shared between threads: the tasks write them while the test reads them, and a
  // late task could run elsewhere if posting went wrong.
  std::atomic<int> ran{0};
  std::atomic<bool> onUiThread{false};
  std::thread worker([&] {
    // The failing task is posted first on purpose: its exception must neither leave the event loop
    // nor keep the next task from running.
    ui.postToUiThread([] { throw std::runtime_error("a failing task"); });
    ui.postToUiThread([&] {
      onUiThread = wxThread::IsMain();
      ++ran;
    });
  });
  // After the join both tasks are certainly queued, so a count of 0 means that they are waiting,
  // not that the worker was slow.
  worker.join();
  EXPECT_EQ(ran, 0);  // nothing runs before the event loop does
  ASSERT_TRUE(yieldUntil([&] { return ran == 1; }));
  EXPECT_TRUE(onUiThread);

  // Once the application begins to exit, posts are dropped instead of reaching it.
  ui.stopPosting();
  std::thread late([&] { ui.postToUiThread([&] { ++ran; }); });
  late.join();
  // That something does not happen cannot be waited for by a condition. The loop gives a wrongly
  // accepted task at least 100 ms, 20 rounds of 5 ms, to show itself.
  for (int i = 0; i < 20; ++i) {
    wxTheApp->Yield(true);
    wxMilliSleep(5);
  }
  EXPECT_EQ(ran, 1);
}

TEST(ShellWindowsTest, CommandsWithoutDialogSayNotAvailable) {
  // The scripted interface records messages instead of showing them, so no box has to be answered.
  fintrel::test::ScriptedUi ui;
  WxDialogHost host(ui);
  host.reportNotAvailable(32822);
  ASSERT_EQ(ui.messages.size(), 1u);
  const auto& message = ui.messages[0];
  // Only the ending is compared, leaving the start of the sentence open.
  EXPECT_TRUE(message.text.ends_with(u" is not available in this version yet."));
  EXPECT_EQ(message.caption, languageObject().currentTexts(177));
  EXPECT_EQ(message.icon, fintrel::MessageIcon::Exclamation);
  EXPECT_EQ(message.buttons, fintrel::MessageButtons::Ok);
}

TEST(ShellWindowsTest, TheCalculatorCommandShowsOneWindowThatKeepsItsState) {
  fintrel::test::ScriptedUi ui;
  auto countCalculators = [] {
    int count = 0;
    // The comparison adds 1 for a calculator and 0 for other windows. Hidden ones are in the list
    // too, so a second calculator would be noticed even if it were not visible.
    for (wxWindow* window : wxTopLevelWindows) count += dynamic_cast<CKyCalculatorCtrl*>(window) != nullptr;
    return count;
  };
  {
    // The inner block ends the host's life before the last checks, which expect its window to be
    // gone.
    WxDialogHost host(ui);
    host.showCalculator();
    CKyCalculatorCtrl* calculator = nullptr;
    for (wxWindow* window : wxTopLevelWindows) {
      if (auto* found = dynamic_cast<CKyCalculatorCtrl*>(window)) calculator = found;
    }
    ASSERT_NE(calculator, nullptr);
    ASSERT_TRUE(fintrel::test::waitUntilShown(calculator));
    EXPECT_EQ(calculator->GetTitle(), "Calculator");
    // The digit is the state to be kept: after hiding and showing again the display must still
    // read "7.".
    calculator->press(fintrel::CalculatorKey::Digit7);
    calculator->Close();  // closing only hides it
    EXPECT_FALSE(calculator->IsShown());
    host.showCalculator();
    // One calculator after the second command proves that the hidden window was brought back and
    // no new one made, so the pointer found earlier is still good.
    EXPECT_EQ(countCalculators(), 1);
    EXPECT_TRUE(calculator->IsShown());
    EXPECT_EQ(calculator->engine().displayText(), u"7.");
  }
  // The host's window may only be queued for deletion; idle processing carries that out before the
  // count.
  wxTheApp->ProcessIdle();
  EXPECT_EQ(countCalculators(), 0) << "the window goes with its host";
  EXPECT_TRUE(ui.messages.empty());
}

TEST(ShellWindowsTest, ResourcePicturesLoadWithTheirDoubleSizeAndMissingOnesAreEmpty) {
  ScratchFolder folder("images");
  wxImage small(16, 12);
  ASSERT_TRUE(small.SaveFile(wxString::FromUTF8((folder.path() / "7.png").string()), wxBITMAP_TYPE_PNG));
  // The picture named with @2x has exactly twice the width and height of the plain one, 32 by 24
  // against 16 by 12.
  wxImage large(32, 24);
  ASSERT_TRUE(large.SaveFile(wxString::FromUTF8((folder.path() / "7@2x.png").string()), wxBITMAP_TYPE_PNG));
  ASSERT_TRUE(small.SaveFile(wxString::FromUTF8((folder.path() / "8.png").string()), wxBITMAP_TYPE_PNG));
  // This file exists but cannot be decoded. It must give the same empty bundle as number 10, which
  // has no file at all.
  fintrel::test::writeFileBytes(folder.path() / "9.png", "not a picture");

  const wxBitmapBundle both = fintrel::gui::loadResourceBundleFrom(folder.path(), 7);
  ASSERT_TRUE(both.IsOk());
  // The plain file sets the default size even though a larger picture is present; the larger one
  // is used when its size is asked for.
  EXPECT_EQ(both.GetDefaultSize(), wxSize(16, 12));
  EXPECT_EQ(both.GetBitmap(wxSize(32, 24)).GetSize(), wxSize(32, 24));
  const wxBitmapBundle single = fintrel::gui::loadResourceBundleFrom(folder.path(), 8);
  ASSERT_TRUE(single.IsOk());
  EXPECT_EQ(single.GetDefaultSize(), wxSize(16, 12));
  EXPECT_FALSE(fintrel::gui::loadResourceBundleFrom(folder.path(), 9).IsOk());
  EXPECT_FALSE(fintrel::gui::loadResourceBundleFrom(folder.path(), 10).IsOk());
}

}  // namespace
