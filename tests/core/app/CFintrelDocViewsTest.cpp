// What the views are told: a replaced project is a mark of its own with hint 4 and the account
// list marked changed, and so is a new title.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DocumentTestSupport.h"

namespace fintrel::test {
namespace {

// Records every pass; like the accounts panel it takes the accounts-changed mark.
struct RecordingView : DocumentView {
  struct Pass {
    int hint;
    int accountsChanged;
    int projectReplaced;
    int titleChanged;
    std::string title;
  };
  void onDocumentUpdate(CFintrelDoc& doc) override {
    passes.push_back({doc.hint, doc.accountsChanged, doc.projectReplaced, doc.titleChanged, utf8(doc.GetTitle())});
    doc.accountsChanged = 0;
  }
  bool sawReplacedProject() const {
    for (const Pass& pass : passes)
      if (pass.hint == CUpdateViews::kHintRebuildCalendar && pass.accountsChanged == 1) return true;
    return false;
  }
  std::vector<Pass> passes;
};

class ViewsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    document = env.makeDocument();
    document->views.addView(&view);
    document->OnNewDocument();
    document->waitForSaves();
  }

  DocumentEnvironment env;
  std::unique_ptr<CFintrelDoc> document;
  RecordingView view;
};

TEST_F(ViewsTest, EveryPlanThatReplacesTheListsIsAnnouncedWithHint4AndTheAccountsMarked) {
  CFintrelDoc& doc = *document;
  // A new plan, an opened one, and the new plan after a cancelled password prompt.
  const std::u16string first = doc.projectPath;
  env.dialogs.newPasswords.push_back({true, u"secret", u""});
  doc.setProjectPassword();
  doc.waitForSaves();
  struct Case {
    const char* name;
    std::function<void()> run;
  };
  const Case cases[] = {
      {"new plan", [&] { doc.newProject(); }},
      {"opened plan",
       [&] {
         env.ui.passwords.push_back(u"secret");
         doc.OnOpenDocument(first);
       }},
      {"new plan after a cancelled prompt", [&] { doc.OnOpenDocument(first); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    doc.waitForSaves();
    view.passes.clear();
    c.run();
    EXPECT_TRUE(view.sawReplacedProject());
    bool replaced = false;
    for (const RecordingView::Pass& pass : view.passes) replaced = replaced || pass.projectReplaced == 1;
    EXPECT_TRUE(replaced);
    EXPECT_EQ(doc.projectReplaced, 0) << "a mark for one pass";
  }
  doc.waitForSaves();
}

TEST_F(ViewsTest, ARenameOrSaveAsTellsTheFrameTheNewTitle) {
  CFintrelDoc& doc = *document;
  struct Case {
    const char* name;
    std::function<void()> run;
    const char* title;
  };
  const Case cases[] = {
      {"rename", [&] {
         env.dialogs.renames = {u"Renamed"};
         doc.renameProject();
       }, "Renamed"},
      {"save as", [&] {
         env.ui.savePaths = {env.planPath("Copy")};
         doc.saveProjectAs();
       }, "Copy"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    doc.waitForSaves();
    view.passes.clear();
    c.run();
    ASSERT_FALSE(view.passes.empty());
    EXPECT_EQ(view.passes.back().titleChanged, 1);
    EXPECT_EQ(view.passes.back().title, c.title);
    EXPECT_EQ(doc.titleChanged, 0);
  }
  doc.waitForSaves();
}

}  // namespace
}  // namespace fintrel::test
