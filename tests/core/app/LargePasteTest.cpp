// Pasting a very large clipboard: beyond a certain number of transactions the calendar's Paste
// and the day's transactions dialog ask first, and a paste that goes ahead is one step.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "DocumentTestSupport.h"
#include "core/app/CommandIds.h"
#include "core/app/DialogSetup.h"
#include "core/calendar/TransactionClipboard.h"
#include "core/dialogs/CDetailTransactionDlg.h"
#include "core/services/CLanguage.h"
#include "core/services/CTextScrambler.h"
#include "core/services/ScramblerKeys.h"

namespace fintrel::test {
namespace {

class LargePasteTest : public ::testing::Test {
 protected:
  void SetUp() override {
    document = env.makeDocument();
    document->OnNewDocument();  // March to December 2024 with "Cash" and "Bank"
    document->waitForSaves();
    document->calendarWindow = [this] { ++budgetChecks; };
    env.ui.messages.clear();
  }
  void TearDown() override { document->waitForSaves(); }

  // The clipboard text of count expenses of 1 from the first account, each entry with only the
  // members a paste needs, so that the text stays small.
  std::u16string dayOf(size_t count) {
    const std::string entry =
        "{\"type\":1,\"amount\":1,\"accountId\":" + std::to_string(document->accounts.front().id) + "}";
    std::string json = "{\"count\":" + std::to_string(count) + ",\"transactions\":[";
    for (size_t i = 0; i < count; ++i) json += (i == 0 ? "" : ",") + entry;
    json += "]}";
    return CTextScrambler::scrambleText(utf8ToUtf16(json), clipboardScramblerKey());
  }

  DocumentEnvironment env;
  std::unique_ptr<CFintrelDoc> document;
  int budgetChecks = 0;
};

TEST_F(LargePasteTest, MoreTransactionsThanTheLimitArePastedOnlyAfterAYes) {
  const size_t many = kPasteWithoutAsking + 1;
  const std::u16string manyText = dayOf(many);
  const std::u16string limitText = dayOf(kPasteWithoutAsking);
  struct Case {
    const char* what;
    bool inDialog;
    const std::u16string* text;
    std::vector<MessageAnswer> answers;  // empty: no question
    size_t added;
  };
  const std::vector<Case> cases = {
      {"calendar, at the limit", false, &limitText, {}, kPasteWithoutAsking},
      {"calendar, No", false, &manyText, {MessageAnswer::No}, 0},
      {"dialog, Yes", true, &manyText, {MessageAnswer::Yes}, many},
  };
  int day = 1;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ++day;
    document->shownMonth = 4;
    document->shownDay = day;
    env.clipboard.text = *c.text;
    env.ui.messages.clear();
    env.ui.messageAnswers.assign(c.answers.begin(), c.answers.end());
    const size_t documentSteps = document->undoList.size();
    const int checks = budgetChecks;
    size_t dialogSteps = 0;
    if (c.inDialog) {
      CDetailTransactionDlg dialog(&::languageObject(), document->utilFuncs, env.ui);
      setUpDialog(dialog, document->dialogMembers(), *document->findDay(2024, 4, day), 0.0);
      dialog.OnInitDialog();
      dialog.onPaste();
      dialogSteps = dialog.undoList.size();
      EXPECT_EQ(dialog.rows.size(), c.added);
    } else {
      document->onCommand(command::Paste);
    }

    EXPECT_EQ(document->findDay(2024, 4, day)->transactions.size(), c.added);
    if (c.answers.empty()) {
      EXPECT_TRUE(env.ui.messages.empty());
    } else {
      ASSERT_EQ(env.ui.messages.size(), 1u);
      EXPECT_NE(env.ui.messages[0].text.find(u"10001"), std::u16string::npos) << utf8(env.ui.messages[0].text);
      EXPECT_EQ(env.ui.messages[0].icon, MessageIcon::Question);
      EXPECT_EQ(env.ui.messages[0].buttons, MessageButtons::YesNo);
    }
    // One step, in the list of the place that pasted; the calendar also checks the budgets once.
    const size_t steps = c.added > 0 ? 1 : 0;
    EXPECT_EQ(c.inDialog ? dialogSteps : document->undoList.size() - documentSteps, steps);
    if (!c.inDialog) EXPECT_EQ(budgetChecks - checks, static_cast<int>(steps));
  }
  document->waitForSaves();
  EXPECT_EQ(storedTransactionRows(*document).size(), kPasteWithoutAsking + many);
}

}  // namespace
}  // namespace fintrel::test
