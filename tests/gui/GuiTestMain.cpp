// Runs the GUI tests inside one live application object under a virtual X server.
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/dialog.h>
#include <wx/eventfilter.h>
#include <wx/image.h>
#include <wx/init.h>
#include <wx/log.h>
#include <wx/window.h>

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "GuiTestUtils.h"
#include "TestEnvironment.h"
#include "WhileStarting.h"
#include "gui/app/CFintrelApp.h"

namespace {

// Set by an assertion while no test runs (start-up, shut-down): the run fails then too.
bool assertionOutsideTests = false;

// A wx assertion or log dialog would wait for a click that never comes: fail the running test
// instead.
void failOnWxAssert(const wxString& file, int line, const wxString& func, const wxString& cond, const wxString& msg) {
  const std::string text = "wx assertion in " + file.utf8_string() + ":" + std::to_string(line) + " " +
                           func.utf8_string() + ": " + cond.utf8_string() + " " + msg.utf8_string();
  if (::testing::UnitTest::GetInstance()->current_test_info() == nullptr) {
    assertionOutsideTests = true;
    std::fprintf(stderr, "%s\n", text.c_str());
    return;
  }
  ADD_FAILURE() << text;
}

// A GTK critical or warning is a window laid out or used against the toolkit's rules (a control
// given less room than it needs, a call on a dead widget): it fails the running test as well.
// GLib's headers are not installed with wx, so its writer hook is declared here.
extern "C" {
struct GLogFieldDecl {
  const char* key;
  const void* value;
  long length;
};
using GLogWriter = int (*)(int level, const GLogFieldDecl* fields, unsigned long count, void* data);
void g_log_set_writer_func(GLogWriter writer, void* data, void (*destroy)(void*));
int g_log_writer_default(int level, const GLogFieldDecl* fields, unsigned long count, void* data);
}

int failOnGtkMessage(int level, const GLogFieldDecl* fields, unsigned long count, void* data) {
  constexpr int kCritical = 1 << 3;
  constexpr int kWarning = 1 << 4;
  if ((level & (kCritical | kWarning)) != 0) {
    std::string domain;
    std::string message;
    for (unsigned long i = 0; i < count; ++i) {
      if (fields[i].length >= 0) continue;  // not a text
      const std::string key = fields[i].key;
      if (key == "GLIB_DOMAIN") domain = static_cast<const char*>(fields[i].value);
      if (key == "MESSAGE") message = static_cast<const char*>(fields[i].value);
    }
    const std::string text = domain + " message: " + message;
    if (::testing::UnitTest::GetInstance()->current_test_info() == nullptr)
      assertionOutsideTests = true;
    else
      ADD_FAILURE() << text;
  }
  return g_log_writer_default(level, fields, count, data);
}

std::vector<std::function<bool(wxDialog&)>>& startAnswers() {
  static std::vector<std::function<bool(wxDialog&)>> answers;
  return answers;
}

// Hands every dialog shown while the program starts to the registered answers, once its modal
// loop runs.
class StartAnswers : public wxEventFilter {
 public:
  StartAnswers() { wxEvtHandler::AddFilter(this); }
  ~StartAnswers() override { wxEvtHandler::RemoveFilter(this); }
  StartAnswers(const StartAnswers&) = delete;
  StartAnswers& operator=(const StartAnswers&) = delete;

  int FilterEvent(wxEvent& event) override {
    if (event.GetEventType() != wxEVT_SHOW || !static_cast<wxShowEvent&>(event).IsShown()) return Event_Skip;
    if (auto* dialog = dynamic_cast<wxDialog*>(event.GetEventObject())) {
      dialog->CallAfter([dialog] {
        for (const auto& answer : startAnswers())
          if (answer(*dialog)) return;
        if (!dialog->IsModal()) return;
        // Nobody would ever close it: the run would hang until its time ran out.
        std::fprintf(stderr, "no test answers the window \"%s\" shown while starting\n",
                     dialog->GetTitle().utf8_string().c_str());
        assertionOutsideTests = true;
        dialog->EndModal(wxID_CANCEL);
      });
    }
    return Event_Skip;
  }
};

}  // namespace

bool fintrel::test::answerWhileStarting(std::function<bool(wxDialog&)> answer) {
  startAnswers().push_back(std::move(answer));
  return true;
}

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  // The application sweeps and makes folders in OnInit, before any test runs: the user's folders
  // must point into a fresh temporary folder already, or into the one named for a run that
  // follows another in the same folders.
  std::optional<fintrel::test::TemporaryUserFolders> folders;
  if (const char* kept = std::getenv("FINTREL_TEST_USER_FOLDERS"); kept != nullptr && *kept != '\0')
    folders.emplace(std::filesystem::path(kept));
  else
    folders.emplace();
  wxSetAssertHandler(failOnWxAssert);
  g_log_set_writer_func(failOnGtkMessage, nullptr, nullptr);
  wxApp::SetInstance(new CFintrelApp());
  if (!wxEntryStart(argc, argv)) {
    std::fprintf(stderr, "cannot start wxWidgets (no display?)\n");
    return 1;
  }
  delete wxLog::SetActiveTarget(new wxLogStderr());
  wxInitAllImageHandlers();
  {
    // The start ends with the main window's first paint, which may run the start-up checks.
    StartAnswers answers;
    if (!wxTheApp->CallOnInit()) {
      std::fprintf(stderr, "the application did not start\n");
      wxEntryCleanup();
      return 1;
    }
    if (wxWindow* top = wxTheApp->GetTopWindow(); top != nullptr && fintrel::test::waitUntilShown(top)) {
      if (const wxWindow* focus = wxWindow::FindFocus())
        fintrel::test::focusedAtStart = focus->GetName().utf8_string();
    }
  }
  const int result = RUN_ALL_TESTS();
  if (wxWindow* top = wxTheApp->GetTopWindow()) top->Destroy();
  wxTheApp->ProcessIdle();
  wxTheApp->OnExit();
  wxEntryCleanup();
  return assertionOutsideTests ? 1 : result;
}
