/*
 * Exercises the store that keeps registry-style values in one JSON file, working through the
 * public functions and, where needed, through the file's raw bytes. The usual path is to create
 * the program's key, write typed values and read them back by name. Each test first makes a
 * TemporaryUserFolders, because the store's path follows the configuration folder and must point
 * into a temporary one before the first store call. The later tests feed in odd, damaged and
 * overlong content and write from several threads at once.
 */
#include "core/platform/RegistryStore.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "TestEnvironment.h"

namespace fintrel {
namespace {

using test::readFileBytes;
using test::TemporaryUserFolders;
using test::writeFileBytes;

RegistryValue text(std::u16string value, RegistryValueType type = RegistryValueType::String) {
  RegistryValue v;
  v.type = type;
  v.text = std::move(value);
  return v;
}

RegistryValue dword(std::uint32_t number) {
  RegistryValue v;
  v.type = RegistryValueType::Dword;
  v.number = number;
  return v;
}

TEST(RegistryStoreTest, ProgramKeyAndTypedValuesRoundTrip) {
  TemporaryUserFolders folders;
  EXPECT_EQ(registryStorePath(), folders.configHome() / "Fintrel" / "registry.json");
  const auto cu = RegistryHive::CurrentUser;
  EXPECT_FALSE(registryKeyExists(cu, kProgramRegistryKey));
  // Writing a value does not create its key. The call fails and leaves no file behind, so
  // createProgramRegistryKey has to come first.
  EXPECT_FALSE(setRegistryValue(cu, kProgramRegistryKey, u"1044", text(u"20240131")));  // no key yet
  EXPECT_FALSE(std::filesystem::exists(registryStorePath()));

  ASSERT_TRUE(createProgramRegistryKey());
  // It holds the recent plans: the user's alone.
  EXPECT_EQ(std::filesystem::status(registryStorePath()).permissions(),
            std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
  ASSERT_TRUE(createProgramRegistryKey());  // a second start finds it
  // Key names match without regard to case, as value names do below.
  EXPECT_TRUE(registryKeyExists(cu, u"software\\quillmere\\FINTREL6"));
  EXPECT_FALSE(registryKeyExists(RegistryHive::LocalMachine, kProgramRegistryKey));

  ASSERT_TRUE(setRegistryValue(cu, kProgramRegistryKey, u"1044", text(u"20240131")));
  // The text mixes a two-byte UTF-8 letter with a character outside the BMP, which is a surrogate
  // pair in UTF-16. %HOME% must come back as written, not expanded.
  ASSERT_TRUE(setRegistryValue(cu, kProgramRegistryKey, u"Path", text(u"%HOME%/ä😀", RegistryValueType::ExpandString)));
  // 0xFFFFFFFE does not fit a signed 32-bit integer, so the write must accept the full unsigned
  // range. The next write replaces it under another spelling, which is why 7 is read back.
  ASSERT_TRUE(setRegistryValue(cu, kProgramRegistryKey, u"Count", dword(0xFFFFFFFEu)));
  ASSERT_TRUE(setRegistryValue(cu, kProgramRegistryKey, u"count", dword(7)));  // same value, other case

  auto v = readRegistryValue(cu, kProgramRegistryKey, u"1044");
  ASSERT_TRUE(v);
  EXPECT_EQ(v->type, RegistryValueType::String);
  EXPECT_EQ(v->text, u"20240131");
  v = readRegistryValue(cu, kProgramRegistryKey, u"path");
  ASSERT_TRUE(v);
  EXPECT_EQ(v->type, RegistryValueType::ExpandString);
  EXPECT_EQ(v->text, u"%HOME%/ä😀");
  v = readRegistryValue(cu, kProgramRegistryKey, u"COUNT");
  ASSERT_TRUE(v);
  EXPECT_EQ(v->type, RegistryValueType::Dword);
  EXPECT_EQ(v->number, 7u);
  EXPECT_FALSE(readRegistryValue(cu, kProgramRegistryKey, u"none"));
  EXPECT_FALSE(readRegistryValue(cu, u"Software\\Other", u"1044"));
}

TEST(RegistryStoreTest, SeveralValuesAreStoredTogetherOrNotAtAll) {
  TemporaryUserFolders folders;
  const auto cu = RegistryHive::CurrentUser;
  ASSERT_TRUE(createProgramRegistryKey());
  ASSERT_TRUE(setRegistryValues(cu, kProgramRegistryKey, {{u"File1", text(u"/a.fintrel")}, {u"File2", text(u"")}}));
  // A value of a type this program does not write spoils the whole set: nothing of it is stored.
  RegistryValue other;
  other.type = RegistryValueType::Other;
  // The valid entry comes first and names File1 in another case. A store that applied entries one
  // by one would already have replaced /a.fintrel before reaching the bad one.
  EXPECT_FALSE(setRegistryValues(cu, kProgramRegistryKey, {{u"file1", text(u"/b.fintrel")}, {u"File3", other}}));
  const auto first = readRegistryValue(cu, kProgramRegistryKey, u"File1");
  ASSERT_TRUE(first);
  EXPECT_EQ(first->text, u"/a.fintrel");
  EXPECT_FALSE(readRegistryValue(cu, kProgramRegistryKey, u"File3"));
  // An empty text is a stored value and differs from a missing one.
  const auto second = readRegistryValue(cu, kProgramRegistryKey, u"File2");
  ASSERT_TRUE(second);
  EXPECT_EQ(second->text, u"");
}

TEST(RegistryStoreTest, WrongShapesReadAsMissingAndADamagedFileIsNeverOverwritten) {
  TemporaryUserFolders folders;
  std::filesystem::create_directories(registryStorePath().parent_path());
  // Each entry of K breaks one rule: "s" has a number where text belongs, "d" is negative, "n" is
  // no object, and "big" is 4294967296, one more than 32 bits hold.
  writeFileBytes(registryStorePath(), R"({
    "HKEY_CURRENT_USER": {
      "K": { "s": {"type": "REG_SZ", "data": 5}, "d": {"type": "REG_DWORD", "data": -1},
             "x": {"type": "REG_BINARY", "data": "00"}, "n": "plain", "big": {"type": "REG_DWORD", "data": 4294967296} },
      "NotAKey": 3
    },
    "HKEY_LOCAL_MACHINE": []
  })");
  const auto cu = RegistryHive::CurrentUser;
  EXPECT_FALSE(readRegistryValue(cu, u"K", u"s"));
  EXPECT_FALSE(readRegistryValue(cu, u"K", u"d"));
  EXPECT_FALSE(readRegistryValue(cu, u"K", u"n"));
  EXPECT_FALSE(readRegistryValue(cu, u"K", u"big"));
  // An unknown type still reads as present, with type Other, while a known type with unusable data
  // reads as missing.
  EXPECT_EQ(readRegistryValue(cu, u"K", u"x")->type, RegistryValueType::Other);
  EXPECT_FALSE(registryKeyExists(cu, u"NotAKey"));
  EXPECT_FALSE(registryKeyExists(RegistryHive::LocalMachine, u"K"));
  // Writing keeps what this program does not understand.
  ASSERT_TRUE(setRegistryValue(cu, u"K", u"s", text(u"ok")));
  EXPECT_EQ(readRegistryValue(cu, u"K", u"x")->type, RegistryValueType::Other);
  EXPECT_EQ(readRegistryValue(cu, u"K", u"s")->text, u"ok");

  // Nesting deeper than the JSON reader allows makes it throw; the store is then damaged too.
  const std::string deep = "{\"HKEY_CURRENT_USER\": " + std::string(2000, '[') + std::string(2000, ']') + "}";
  // In order: a truncated object, valid JSON whose top level is an array, text after the object,
  // bytes that are not UTF-8, and 2000 nested arrays.
  for (const std::string& damaged :
       {std::string("{\"HKEY_CURRENT_USER\": {"), std::string("[1, 2]"), std::string("{\"a\": 1} trailing"),
        std::string("\xFF\xFE"), deep}) {
    writeFileBytes(registryStorePath(), damaged);
    std::string error;
    EXPECT_FALSE(createProgramRegistryKey(&error)) << damaged.substr(0, 40);
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(registryKeyExists(cu, kProgramRegistryKey));
    EXPECT_FALSE(readRegistryValue(cu, kProgramRegistryKey, u"1044"));
    EXPECT_FALSE(setRegistryValue(cu, kProgramRegistryKey, u"1044", text(u"x")));
    // Comparing bytes shows that neither the failed create nor the failed set touched the file, so
    // its content can still be rescued by hand.
    EXPECT_EQ(readFileBytes(registryStorePath()), damaged);
  }
  writeFileBytes(registryStorePath(), " \n");  // an empty store holds nothing to lose
  EXPECT_TRUE(createProgramRegistryKey());
}

// Texts longer than any path are not the program's: they read as missing.
TEST(RegistryStoreTest, OverlongTextsReadAsMissing) {
  TemporaryUserFolders folders;
  ASSERT_TRUE(createProgramRegistryKey());
  const auto cu = RegistryHive::CurrentUser;
  // The limit counts UTF-16 units, not bytes: 4096 euro signs take 12288 bytes in UTF-8 and are
  // kept, while 4097 plain letters are not.
  const struct {
    std::u16string text;
    bool kept;
  } cases[] = {
      {std::u16string(4096, u'p'), true},
      {std::u16string(4096, u'\u20ac'), true},  // three bytes each
      {std::u16string(4097, u'p'), false},
      {std::u16string(4097, u'\u20ac'), false},
      {std::u16string(5'000'000, u'x'), false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text.size());
    // The write succeeds at any of these lengths; the limit shows on reading. Every round reuses
    // File1, so a write that silently did nothing would leave the previous text to be read and
    // fail the check below.
    ASSERT_TRUE(setRegistryValue(cu, kProgramRegistryKey, u"File1", text(c.text)));
    const std::optional<RegistryValue> read = readRegistryValue(cu, kProgramRegistryKey, u"File1");
    EXPECT_EQ(read.has_value(), c.kept);
    if (read) EXPECT_TRUE(read->text == c.text);
  }
}

TEST(RegistryStoreTest, ConcurrentWritersLoseNoValue) {
  TemporaryUserFolders folders;
  ASSERT_TRUE(createProgramRegistryKey());
  std::vector<std::thread> threads;
  // Four threads write ten names each, va0 to vd9, so no two writes share a name. All 40 values
  // live in one file, and a writer working from an outdated copy would drop another thread's
  // value.
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([t] {
      for (int i = 0; i < 10; ++i) {
        const std::u16string name = u"v" + std::u16string(1, static_cast<char16_t>(u'a' + t)) +
                                    std::u16string(1, static_cast<char16_t>(u'0' + i));
        setRegistryValue(RegistryHive::CurrentUser, kProgramRegistryKey, name, dword(static_cast<std::uint32_t>(i)));
      }
    });
  }
  // Joining comes before reading so that all writes are done, and a joinable std::thread must not
  // be destroyed.
  for (auto& thread : threads) thread.join();
  for (int t = 0; t < 4; ++t) {
    for (int i = 0; i < 10; ++i) {
      const std::u16string name = u"v" + std::u16string(1, static_cast<char16_t>(u'a' + t)) +
                                  std::u16string(1, static_cast<char16_t>(u'0' + i));
      auto v = readRegistryValue(RegistryHive::CurrentUser, kProgramRegistryKey, name);
      ASSERT_TRUE(v);
      EXPECT_EQ(v->number, static_cast<std::uint32_t>(i));
    }
  }
}

}  // namespace
}  // namespace fintrel
