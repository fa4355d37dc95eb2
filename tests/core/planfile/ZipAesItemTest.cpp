// Zip members encrypted with WinZip AES, unpacked by the reader's own decryption: what libzip
// writes reads back byte for byte, and a wrong password, damaged data or a member that ends
// early is refused with nothing left behind.
#include <gtest/gtest.h>
#include <zip.h>

#include <cstdint>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "TestEnvironment.h"
#include "core/planfile/ProjectZip.h"

namespace {

namespace fs = std::filesystem;
using fintrel::test::readFileBytes;
using fintrel::test::writeFileBytes;

constexpr const char* kPassword = "right password";

std::uint32_t le16(const std::string& bytes, std::size_t at) {
  return static_cast<unsigned char>(bytes[at]) | (static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + 1])) << 8);
}

std::uint32_t le32(const std::string& bytes, std::size_t at) { return le16(bytes, at) | (le16(bytes, at + 2) << 16); }

void putLe32(std::string& bytes, std::size_t at, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
}

struct Member {
  std::string data;
  zip_uint16_t encryption = ZIP_EM_AES_256;
  zip_int32_t compression = ZIP_CM_DEFLATE;
};

// A zip written by libzip with one item per member, all under kPassword.
std::string makeZip(const fs::path& folder, const std::vector<Member>& members) {
  const fs::path zipPath = folder / "made.zip";
  int code = 0;
  zip_t* archive = zip_open(zipPath.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
  EXPECT_NE(archive, nullptr);
  for (std::size_t i = 0; i < members.size(); ++i) {
    const Member& member = members[i];
    zip_source_t* source = zip_source_buffer(archive, member.data.data(), member.data.size(), 0);
    const zip_int64_t index = zip_file_add(archive, ("item" + std::to_string(i)).c_str(), source, 0);
    EXPECT_GE(index, 0);
    EXPECT_EQ(zip_set_file_compression(archive, static_cast<zip_uint64_t>(index), member.compression, 9), 0);
    EXPECT_EQ(zip_file_set_encryption(archive, static_cast<zip_uint64_t>(index), member.encryption, kPassword), 0);
  }
  EXPECT_EQ(zip_close(archive), 0);
  std::string bytes = readFileBytes(zipPath);
  fs::remove(zipPath);
  return bytes;
}

// Where the first item's directory entry, local header and stored data begin.
struct FirstItem {
  std::size_t central = 0;
  std::size_t local = 0;
  std::size_t data = 0;
  std::size_t storedSize = 0;
};

FirstItem firstItem(const std::string& zip) {
  FirstItem item;
  const std::size_t end = zip.rfind(std::string("PK\5\6", 4));
  EXPECT_NE(end, std::string::npos);
  item.central = le32(zip, end + 16);
  item.local = le32(zip, item.central + 42);
  EXPECT_EQ(zip.compare(item.local, 4, std::string("PK\3\4", 4)), 0);
  item.data = item.local + 30 + le16(zip, item.local + 26) + le16(zip, item.local + 28);
  item.storedSize = le32(zip, item.central + 20);
  return item;
}

// Header fields outside the encrypted data, set alike in the local header and the directory,
// as a hostile or damaged file would have them.
void setStoredSize(std::string& zip, std::uint32_t size) {
  const FirstItem item = firstItem(zip);
  putLe32(zip, item.central + 20, size);
  putLe32(zip, item.local + 18, size);
}

void setStatedSize(std::string& zip, std::uint32_t size) {
  const FirstItem item = firstItem(zip);
  putLe32(zip, item.central + 24, size);
  putLe32(zip, item.local + 22, size);
}

void setCrc(std::string& zip, std::uint32_t crc) {
  const FirstItem item = firstItem(zip);
  putLe32(zip, item.central + 16, crc);
  putLe32(zip, item.local + 14, crc);
}

// The compression method kept in the AES extra field of every header; the code covers only
// the ciphertext, so stored bytes can be declared deflated.
void declareDeflated(std::string& zip) {
  const std::string field("\x01\x99\x07\x00", 4);
  int changed = 0;
  for (std::size_t at = zip.find(field); at != std::string::npos; at = zip.find(field, at + 1)) {
    zip[at + 9] = 8;
    ++changed;
  }
  EXPECT_EQ(changed, 2);
}

std::string randomBytes(std::size_t count) {
  std::mt19937 generator(29);
  std::string bytes(count, '\0');
  for (char& byte : bytes) byte = static_cast<char>(generator() & 0xFF);
  return bytes;
}

class ZipAesItem : public ::testing::Test {
 protected:
  // Unpacks the first item of zip with password; the reason when it is refused. Nothing may be
  // left at the target then.
  std::string extract(const std::string& zip, const std::string& password = kPassword) {
    writeFileBytes(zipPath, zip);
    fintrel::ZipReader reader;
    std::string error;
    if (!reader.open(zipPath, 0, zip.size(), &error)) return error;
    if (!reader.extractItem(0, password, target, std::uint64_t{64} << 20, &error)) {
      EXPECT_FALSE(fs::exists(target)) << error;
      return error.empty() ? "refused without a reason" : error;
    }
    unpacked = readFileBytes(target);
    fs::remove(target);
    return {};
  }

  fintrel::test::TemporaryUserFolders folders;
  fs::path zipPath = folders.root() / "items.zip";
  fs::path target = folders.root() / "item";
  std::string unpacked;
};

TEST_F(ZipAesItem, MembersWrittenByLibzipReadBackByteForByte) {
  std::string text;
  for (int i = 0; text.size() < 200000; ++i) text += "line " + std::to_string(i * 7919 % 10007) + " of the plan\n";
  struct Case {
    const char* what;
    Member member;
  };
  const Case cases[] = {
      {"AES-128, deflated", {text, ZIP_EM_AES_128}},
      {"AES-192, deflated", {text, ZIP_EM_AES_192}},
      {"AES-256, deflated", {text}},
      {"AES-256, stored", {text, ZIP_EM_AES_256, ZIP_CM_STORE}},
      {"short enough to carry no CRC", {"seventeen bytes!!"}},
      {"empty, deflated", {""}},
      {"empty, stored", {"", ZIP_EM_AES_256, ZIP_CM_STORE}},
      {"several chunks, deflated", {randomBytes(std::size_t{3} << 20)}},
      {"several chunks, stored", {randomBytes((std::size_t{5} << 19) + 5), ZIP_EM_AES_128, ZIP_CM_STORE}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(extract(makeZip(folders.root(), {c.member})), "");
    EXPECT_TRUE(unpacked == c.member.data) << unpacked.size() << " bytes";
  }

  // And what the plan's own writer makes.
  const fs::path source = folders.root() / "database";
  writeFileBytes(source, text);
  ASSERT_TRUE(fintrel::writeZipArchive(zipPath, {{"db", source}}, kPassword));
  EXPECT_EQ(extract(readFileBytes(zipPath)), "");
  EXPECT_TRUE(unpacked == text);
}

TEST_F(ZipAesItem, WrongPasswordsAndDamagedMembersAreRefused) {
  const std::string small = makeZip(folders.root(), {{"no CRC, stored", ZIP_EM_AES_256, ZIP_CM_STORE}});
  const std::string large = makeZip(folders.root(), {{randomBytes(std::size_t{3} << 19)}});
  const FirstItem smallItem = firstItem(small);
  const FirstItem largeItem = firstItem(large);
  constexpr std::size_t kAes256Header = 16 + 2;

  struct Case {
    const char* what;
    std::string zip;
    std::string password;
    std::string reason;
  };
  std::vector<Case> cases = {
      {"no password", small, "", "cannot open item 0: No password provided"},
      {"ciphertext of a member without CRC", small, kPassword, "cannot read item 0: its authentication code does not match"},
      {"ciphertext of a large member", large, kPassword, "cannot read item 0: "},
      {"authentication code", large, kPassword, "cannot read item 0: its authentication code does not match"},
      {"shorter than its salt, verifier and code", large, kPassword, "cannot open item 0: Premature end of file"},
      {"stored size cut by a byte", small, kPassword, "cannot read item 0: its authentication code does not match"},
  };
  cases[1].zip[smallItem.data + kAes256Header + 3] ^= 0x01;
  cases[2].zip[largeItem.data + kAes256Header + 400000] ^= 0x40;
  cases[3].zip[largeItem.data + largeItem.storedSize - 4] ^= 0x01;
  setStoredSize(cases[4].zip, 16 + 2 + 10 - 1);
  setStoredSize(cases[5].zip, static_cast<std::uint32_t>(smallItem.storedSize - 1));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string error = extract(c.zip, c.password);
    EXPECT_TRUE(error.starts_with(c.reason)) << error;
  }

  // The verifier turns away all but about one wrong password in 65536; the code the rest.
  int turnedAway = 0;
  for (const char* wrong : {"wrong password", "Right password", "right password "}) {
    const std::string error = extract(small, wrong);
    ASSERT_NE(error, "");
    if (error == "cannot open item 0: Wrong password provided") ++turnedAway;
  }
  EXPECT_GE(turnedAway, 2);
}

// Checks that only the whole member allows, each on a member whose code matches: raw deflate
// data behind a stored member's encryption, declared deflated.
TEST_F(ZipAesItem, AuthenticMembersMustAlsoUnpackWhole) {
  // One stored deflate block holding "hello"; the first byte says whether it is the last block.
  const std::string lastBlock("\x01\x05\x00\xfa\xffhello", 10);
  const std::string openBlock("\x00\x05\x00\xfa\xffhello", 10);
  const auto declared = [&](const std::string& deflated, std::uint32_t stated) {
    std::string zip = makeZip(folders.root(), {{deflated, ZIP_EM_AES_256, ZIP_CM_STORE}});
    declareDeflated(zip);
    setStatedSize(zip, stated);
    return zip;
  };
  EXPECT_EQ(extract(declared(lastBlock, 5)), "");
  EXPECT_EQ(unpacked, "hello");

  const std::string bomb = makeZip(folders.root(), {{std::string(std::size_t{16} << 20, '\0')}});
  // Refused while the reading side is still chunks ahead: it must stop, not wait for ever.
  const std::string early = makeZip(folders.root(), {{randomBytes(std::size_t{8} << 20), ZIP_EM_AES_256, ZIP_CM_STORE}});
  std::string wrongCrc = makeZip(folders.root(), {{randomBytes(5000)}});
  setCrc(wrongCrc, le32(wrongCrc, firstItem(wrongCrc).central + 16) ^ 1u);
  struct Case {
    const char* what;
    std::string zip;
    std::string reason;
  };
  std::vector<Case> cases = {
      {"deflated data ending early", declared(openBlock, 5), "cannot read item 0: Premature end of file"},
      {"fewer bytes than stated", declared(lastBlock, 6), "item 0 unpacks to 5 bytes, not the 6 it states"},
      {"more bytes than stated", declared(lastBlock, 4), "item 0 unpacks to more than the 4 bytes it states"},
      {"a bomb", bomb, "item 0 unpacks to more than the 4096 bytes it states"},
      {"another CRC", wrongCrc, "cannot read item 0: CRC error"},
      {"more bytes than stated, many chunks on", early, "item 0 unpacks to more than the 1048576 bytes it states"},
  };
  setStatedSize(cases[3].zip, 4096);
  setStatedSize(cases[5].zip, 1u << 20);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(extract(c.zip), c.reason);
  }
}

}  // namespace
