#pragma once
// A UTF-16 text value of 32 bytes, for texts held by the million (a transaction's name and
// description). Short texts whose units all lie in 0..0xFF (most names) are kept inline, one byte
// per unit; any other text is kept on the heap as UTF-16 of its exact length. Either way the text
// reads back unit for unit as it was given: embedded NULs and unpaired surrogates included.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace fintrel {

class CompactText {
 public:
  // The longest text kept inline.
  static constexpr std::size_t kInlineCapacity = 30;

  CompactText() noexcept { setInlineSize(0); }
  CompactText(std::u16string_view text) { assignNew(text); }
  CompactText(const std::u16string& text) : CompactText(std::u16string_view(text)) {}
  CompactText(const char16_t* text) : CompactText(std::u16string_view(text)) {}
  CompactText(const CompactText& other);
  CompactText(CompactText&& other) noexcept;
  ~CompactText() { release(); }

  CompactText& operator=(const CompactText& other);
  CompactText& operator=(CompactText&& other) noexcept;
  CompactText& operator=(std::u16string_view text);
  CompactText& operator=(const std::u16string& text) { return *this = std::u16string_view(text); }
  CompactText& operator=(const char16_t* text) { return *this = std::u16string_view(text); }

  // Takes every byte as one unit 0..0xFF (Latin-1), without a UTF-16 copy on the way.
  void assignLatin1(std::string_view bytes);

  void swap(CompactText& other) noexcept;
  friend void swap(CompactText& a, CompactText& b) noexcept { a.swap(b); }

  std::u16string str() const;
  operator std::u16string() const { return str(); }
  // The text without a string on the heap: inline text is widened into buffer, which must outlive
  // the view; text on the heap is viewed where it is.
  using Buffer = std::array<char16_t, kInlineCapacity>;
  std::u16string_view view(Buffer& buffer) const noexcept;

  bool empty() const noexcept { return size() == 0; }
  // In UTF-16 units.
  std::size_t size() const noexcept { return onHeap_ ? heapSize() : inlineSize_; }

  friend bool operator==(const CompactText& a, const CompactText& b) noexcept;
  friend bool operator==(const CompactText& a, std::u16string_view b) noexcept { return a.equals(b); }
  // Exact overloads, so that neither side's conversion makes a comparison ambiguous.
  friend bool operator==(const CompactText& a, const std::u16string& b) noexcept {
    return a.equals(std::u16string_view(b));
  }
  friend bool operator==(const CompactText& a, const char16_t* b) noexcept { return a.equals(std::u16string_view(b)); }

 private:
  // Inline: units_ holds inlineSize_ bytes. On the heap: units_ begins with the pointer and the
  // unit count (copied in and out with memcpy).
  alignas(8) unsigned char units_[kInlineCapacity];
  std::uint8_t inlineSize_ = 0;
  bool onHeap_ = false;

  static bool fitsInline(std::u16string_view text) noexcept;
  char16_t* heapData() const noexcept;
  std::size_t heapSize() const noexcept;
  void setHeap(char16_t* data, std::size_t size) noexcept;
  void setInlineSize(std::size_t size) noexcept;
  // Stores text into an object that holds nothing (no heap block).
  void assignNew(std::u16string_view text);
  void release() noexcept;
  bool equals(std::u16string_view text) const noexcept;
};

static_assert(sizeof(CompactText) == 32, "a compact text takes four words");

}  // namespace fintrel
