// Messages of our own reach the user in the language of the moment.
#include <gtest/gtest.h>

#include <string>

#include "DocumentTestSupport.h"
#include "core/services/CLanguage.h"

namespace fintrel::test {
namespace {

class DocumentMessagesTest : public ::testing::Test {
 protected:
  // The selected language outlives the test, as other code asks the same language object, so
  // English is put back here, even when an ASSERT ended the test early.
  ~DocumentMessagesTest() override { languageObject().selectEnglish(); }

  DocumentEnvironment env;
};

TEST_F(DocumentMessagesTest, AMessageShownWithGermanSelectedIsGerman) {
  auto document = env.makeDocument();
  document->OnNewDocument();
  document->saveProject(env.planPath("Home"));
  document->waitForSaves();
  // The first 20 bytes of a good plan are too few to open. The copy is made before German is
  // selected, so only the failed opening runs in German.
  writeFileBytes(env.planFile("Broken"), readFileBytes(env.planFile("Home")).substr(0, 20));
  languageObject().selectGerman();

  EXPECT_FALSE(document->OnOpenDocument(env.planPath("Broken")));
  ASSERT_EQ(env.ui.messages.size(), 1u);
  const std::u16string expectedStart = u"Der Plan " + env.planPath("Broken") + u" kann nicht geöffnet werden: ";
  EXPECT_EQ(env.ui.messages[0].text.substr(0, expectedStart.size()), expectedStart) << utf8(env.ui.messages[0].text);
}

}  // namespace
}  // namespace fintrel::test
