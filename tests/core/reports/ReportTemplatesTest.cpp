// Every template the program ships keeps the rules the builders rely on.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <string>

#include "ReportFixture.h"
#include "core/platform/RawFile.h"

namespace {

using fintrel::test::u8;

std::string trimmedEnd(std::string text) {
  while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
  return text;
}

TEST(ReportTemplatesTest, EveryShippedTemplateKeepsTheTemplateRules) {
  fintrel::test::ReportPlan plan;
  const std::filesystem::path folder = std::filesystem::path(FINTREL_SOURCE_DIR) / "Resources" / "Templates";
  int checked = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    SCOPED_TRACE(entry.path().filename().string());
    const std::string bytes = fintrel::readWholeFile(entry.path()).value();
    ++checked;
    for (char byte : bytes) {
      ASSERT_LT(static_cast<unsigned char>(byte), 0x80) << "ASCII only";
      ASSERT_NE(byte, '\r') << "line feeds only";
    }
    EXPECT_EQ(bytes.rfind("<Lang-Header>{\\fonttbl<Lang-Fonts>}", 0), 0u);
    EXPECT_EQ(trimmedEnd(bytes).back(), '}');
    if (bytes.find("\\cf") != std::string::npos) EXPECT_NE(bytes.find("{\\colortbl"), std::string::npos);

    // Blocks start with a control word, a group, a blank or a line break and end with a
    // paragraph or a row; no total lies inside one.
    const std::regex block("<Start([A-Za-z]+)>([\\s\\S]*?)<End\\1>");
    for (std::sregex_iterator it(bytes.begin(), bytes.end(), block), end; it != end; ++it) {
      const std::string body = (*it)[2];
      ASSERT_FALSE(body.empty());
      EXPECT_NE(std::string("\\{ \n").find(body.front()), std::string::npos) << body;
      const std::string last = trimmedEnd(body);
      EXPECT_TRUE(last.ends_with("\\par") || last.ends_with("\\row")) << body;
      EXPECT_EQ(body.find("<Total"), std::string::npos);
      EXPECT_EQ(body.find("<GrandTotal>"), std::string::npos);
    }

    // Read as the preview reads it, every tag is contiguous visible text in its exact case.
    const std::u16string text = fintrel::utf8ToUtf16(bytes);
    fintrel::RichTextDocument document;
    ASSERT_NO_THROW(document.setRtfText(plan.builder.rtfLanguageHeader(text)));
    const std::u16string shown = document.plainText();
    const std::regex tag("<[A-Za-z][A-Za-z0-9/%-]*>");
    for (std::sregex_iterator it(bytes.begin(), bytes.end(), tag), end; it != end; ++it) {
      const std::string name = (*it)[0];
      if (name.starts_with("<Lang-")) continue;
      EXPECT_NE(shown.find(fintrel::utf8ToUtf16(name)), std::u16string::npos) << name << " is not visible text";
    }
  }
  EXPECT_GE(checked, 2);
}

TEST(ReportTemplatesTest, TheWaitingPageShowsItsText) {
  fintrel::test::ReportPlan plan;
  const std::u16string rtf = plan.builder.rtfLanguageHeader(plan.builder.replaceTextPlaceholders(
      plan.builder.readTemplateFile(plan.builder.appFolder + u"Resources/Templates/plswait.rtf")));
  fintrel::RichTextDocument document;
  document.setRtfText(rtf);
  EXPECT_EQ(document.plainText(), u"Please wait...\r");
}

}  // namespace
