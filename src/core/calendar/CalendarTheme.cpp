/*
 * Turns a theme's text lists into colours and a font, and unpacks its archive. Both list readers
 * cut the text into lines, split each at its first colon and the rest at commas, and pass over a
 * line that does not fit without reporting it. The colour reader changes only the named entries of
 * the caller's table, while the font reader returns a new value. Unpacking is separate: it writes
 * files and reads no list.
 */
#include "core/calendar/CalendarTheme.h"

#include <system_error>
#include <vector>

#include "core/planfile/ProjectZip.h"

namespace fintrel {

namespace {

// A theme's pictures are small; anything larger is no theme item.
constexpr std::uint64_t kLargestThemeItem = 16u * 1024u * 1024u;

// Ignored characters vanish anywhere in a line, not just at its ends: with blanks ignored, "Title
// Sel: 1, 2" becomes "TitleSel:1,2". A last line without a newline still counts.
std::vector<std::string> listLines(std::string_view text, std::string_view ignored) {
  std::vector<std::string> lines;
  std::string line;
  for (char c : text) {
    if (c == '\n') {
      lines.push_back(line);
      line.clear();
    } else if (ignored.find(c) == std::string_view::npos) {
      line.push_back(c);
    }
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}

// There is at least one field even for empty text, and a trailing comma adds an empty one: "1,2,"
// gives three.
std::vector<std::string> splitFields(std::string_view text) {
  std::vector<std::string> fields(1);
  for (char c : text) {
    if (c == ',')
      fields.emplace_back();
    else
      fields.back().push_back(c);
  }
  return fields;
}

std::optional<int> wholeNumber(const std::string& text) {
  // Nine digits reach 999999999 at most, which a 32-bit int holds, so the sum below cannot
  // overflow.
  if (text.empty() || text.size() > 9) return std::nullopt;
  int value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  return value;
}

std::u16string withoutBlanks(std::u16string_view name) {
  std::u16string text;
  for (char16_t c : name)
    if (c != u' ') text.push_back(c);
  return text;
}

std::u16string asciiText(std::string_view text) {
  std::u16string wide;
  // Going through unsigned char keeps byte 0xE9 at U+00E9; a signed char would widen to 0xFFE9.
  for (char c : text) wide.push_back(static_cast<char16_t>(static_cast<unsigned char>(c)));
  return wide;
}

bool isPlainFileName(const std::string& name) {
  if (name.empty() || name == "." || name == "..") return false;
  for (unsigned char c : name)
    if (c < 0x20 || c == 0x7F || c == '/' || c == '\\' || c == ':') return false;
  return true;
}

}  // namespace

const std::array<std::u16string_view, kSkinColorCount>& skinColorNames() {
  // applyColorList uses a name's position as the index into the colours, so this order must change
  // together with the enum.
  static const std::array<std::u16string_view, kSkinColorCount> names = {
      u"Select", u"Black", u"Income2", u"Expense2", u"Gray2", u"Income3", u"Expense3",
      u"Gray3",  u"White", u"Blue",    u"Gray4",    u"Gray5", u"Title",   u"Title Sel"};
  return names;
}

const SkinColors& defaultSkinColors() {
  static const SkinColors colors = {0xFFFF6400, 0xFF000000, 0xFFEBFFD9, 0xFFFFE5DD, 0xFFB2B2B2,
                                    0xFFF3FFE8, 0xFFFFF7F4, 0xFFFAFAFA, 0xFFFFFFFF, 0xFFF4FBFD,
                                    0xFFE8E8E8, 0xFF737373, 0xFFF1F1F4, 0xFFFFEFE0};
  return colors;
}

void applyColorList(std::string_view text, SkinColors& colors) {
  for (const std::string& line : listLines(text, "\r\t ")) {
    const size_t colon = line.find(':');
    if (colon == std::string::npos) continue;
    const std::vector<std::string> fields = splitFields(std::string_view(line).substr(colon + 1));
    if (fields.size() != 3) continue;
    const std::optional<int> red = wholeNumber(fields[0]);
    const std::optional<int> green = wholeNumber(fields[1]);
    const std::optional<int> blue = wholeNumber(fields[2]);
    // wholeNumber accepts no sign, so only the upper bound needs a test.
    if (!red || !green || !blue || *red > 255 || *green > 255 || *blue > 255) continue;
    const std::u16string name = asciiText(std::string_view(line).substr(0, colon));
    for (int i = 0; i < kSkinColorCount; ++i) {
      if (withoutBlanks(skinColorNames()[static_cast<size_t>(i)]) != name) continue;
      // "Select:255,100,0" gives 0xFFFF6400. When a name is repeated, the later valid line wins.
      colors[static_cast<size_t>(i)] = 0xFF000000u | (static_cast<uint32_t>(*red) << 16) |
                                       (static_cast<uint32_t>(*green) << 8) | static_cast<uint32_t>(*blue);
    }
  }
}

std::optional<ThemeFont> dayNumberFontFromList(std::string_view text) {
  std::optional<ThemeFont> font;
  // Blanks stay, since a face name may hold them; a blank beside the size therefore makes
  // wholeNumber refuse the entry.
  for (const std::string& line : listLines(text, "\r\t")) {
    const size_t colon = line.find(':');
    if (colon == std::string::npos || line.substr(0, colon) != "DayNumber") continue;
    const std::vector<std::string> fields = splitFields(std::string_view(line).substr(colon + 1));
    if (fields.size() != 3) continue;
    const std::optional<int> size = wholeNumber(fields[1]);
    if (!size || *size < 1) continue;
    // A later valid entry replaces this one. Any style but exactly "Bold" means not bold.
    font = ThemeFont{asciiText(fields[0]), *size, fields[2] == "Bold"};
  }
  return font;
}

bool extractThemeArchive(const std::filesystem::path& archive, const std::filesystem::path& folder,
                         std::string* error) {
  std::error_code sizeError;
  const std::uintmax_t size = std::filesystem::file_size(archive, sizeError);
  if (sizeError) {
    if (error != nullptr) *error = "cannot read the theme " + archive.string() + ": " + sizeError.message();
    return false;
  }
  ZipReader reader;
  if (!reader.open(archive, 0, size, error)) return false;
  for (std::uint64_t i = 0; i < reader.itemCount(); ++i) {
    const std::optional<std::string> name = reader.itemName(i);
    if (!name || !isPlainFileName(*name)) continue;
    // A damaged item leaves its built-in picture in place; the others still come.
    reader.extractItem(i, {}, folder / *name, kLargestThemeItem);
  }
  // True means the archive opened; skipped or failed items do not change the result.
  return true;
}

}  // namespace fintrel
