/*
 * Holds UTF-16 text in one of two forms that share the byte array units_. Short text whose units
 * all fit a byte is stored inline, one byte per unit; other text goes to a heap block whose
 * pointer and length are packed into the same array. onHeap_ says which form applies, and every
 * reader tests it first. The object owns its block alone: copies allocate their own, while moves
 * and swaps transfer the raw bytes.
 */
#include "core/platform/CompactText.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace fintrel {

bool CompactText::fitsInline(std::u16string_view text) noexcept {
  if (text.size() > kInlineCapacity) return false;
  return std::all_of(text.begin(), text.end(), [](char16_t unit) { return unit <= 0xFF; });
}

// Valid only while onHeap_ is set; otherwise the bytes are text, not an address. memcpy avoids
// reading a byte array through a pointer type it may not be aligned for.
char16_t* CompactText::heapData() const noexcept {
  char16_t* data = nullptr;
  std::memcpy(&data, units_, sizeof data);
  return data;
}

std::size_t CompactText::heapSize() const noexcept {
  std::size_t size = 0;
  std::memcpy(&size, units_ + sizeof(char16_t*), sizeof size);
  return size;
}

// Overwrites the array without freeing a previous block, so the caller must have released it.
void CompactText::setHeap(char16_t* data, std::size_t size) noexcept {
  std::memcpy(units_, &data, sizeof data);
  std::memcpy(units_ + sizeof data, &size, sizeof size);
  inlineSize_ = 0;
  onHeap_ = true;
}

void CompactText::setInlineSize(std::size_t size) noexcept {
  // The count is kept in 8 bits; a size of 256 would wrap to 0, so the inline capacity must stay
  // below that.
  inlineSize_ = static_cast<std::uint8_t>(size);
  onHeap_ = false;
}

// For an object that owns no block, since an old pointer would be overwritten and lost. The block
// is exactly as long as the text, with no terminator.
void CompactText::assignNew(std::u16string_view text) {
  if (fitsInline(text)) {
    for (std::size_t i = 0; i < text.size(); ++i) units_[i] = static_cast<unsigned char>(text[i]);
    setInlineSize(text.size());
    return;
  }
  setInlineSize(0);  // stays valid should the allocation throw
  char16_t* data = new char16_t[text.size()];
  std::copy(text.begin(), text.end(), data);
  setHeap(data, text.size());
}

void CompactText::release() noexcept {
  // The pointer lies in units_, so the block must be freed before the flag that marks it is
  // cleared.
  if (onHeap_) delete[] heapData();
  setInlineSize(0);
}

CompactText::CompactText(const CompactText& other) {
  if (other.onHeap_) {
    assignNew(std::u16string_view(other.heapData(), other.heapSize()));
  } else {
    std::memcpy(units_, other.units_, other.inlineSize_);
    setInlineSize(other.inlineSize_);
  }
}

CompactText::CompactText(CompactText&& other) noexcept {
  std::memcpy(units_, other.units_, sizeof units_);
  inlineSize_ = other.inlineSize_;
  onHeap_ = other.onHeap_;
  // Both objects now hold the same pointer; emptying the source prevents a second delete.
  other.setInlineSize(0);
}

CompactText& CompactText::operator=(const CompactText& other) {
  if (this != &other) {
    // The copy is made first, so a failed allocation leaves this text unchanged. After the swap,
    // the copy's destructor deals with the old content.
    CompactText copy(other);
    swap(copy);
  }
  return *this;
}

CompactText& CompactText::operator=(CompactText&& other) noexcept {
  // Without this test, moving an object onto itself would release its own text.
  if (this != &other) {
    release();
    std::memcpy(units_, other.units_, sizeof units_);
    inlineSize_ = other.inlineSize_;
    onHeap_ = other.onHeap_;
    other.setInlineSize(0);
  }
  return *this;
}

CompactText& CompactText::operator=(std::u16string_view text) {
  // The text may be a view into this object's own heap block: build first, then swap.
  CompactText replacement(text);
  swap(replacement);
  return *this;
}

void CompactText::assignLatin1(std::string_view bytes) {
  if (bytes.size() <= kInlineCapacity) {
    release();
    std::memmove(units_, bytes.data(), bytes.size());
    setInlineSize(bytes.size());
    return;
  }
  // Allocated before the release, so the old text survives if this throws.
  char16_t* data = new char16_t[bytes.size()];
  // The cast keeps byte 0xE9 as 0x00E9; a signed char would widen to 0xFFE9.
  for (std::size_t i = 0; i < bytes.size(); ++i) data[i] = static_cast<unsigned char>(bytes[i]);
  release();
  setHeap(data, bytes.size());
}

void CompactText::swap(CompactText& other) noexcept {
  unsigned char units[kInlineCapacity];
  std::memcpy(units, units_, sizeof units);
  std::memcpy(units_, other.units_, sizeof units_);
  std::memcpy(other.units_, units, sizeof units);
  std::swap(inlineSize_, other.inlineSize_);
  std::swap(onHeap_, other.onHeap_);
}

std::u16string CompactText::str() const {
  if (onHeap_) return std::u16string(heapData(), heapSize());
  return std::u16string(units_, units_ + inlineSize_);
}

// Heap text is viewed in place and leaves the buffer untouched. Inline text is widened into the
// buffer, so that view is valid only while the buffer lives and is not reused.
std::u16string_view CompactText::view(Buffer& buffer) const noexcept {
  if (onHeap_) return {heapData(), heapSize()};
  std::copy(units_, units_ + inlineSize_, buffer.begin());
  return {buffer.data(), inlineSize_};
}

bool CompactText::equals(std::u16string_view text) const noexcept {
  if (onHeap_) return std::u16string_view(heapData(), heapSize()) == text;
  // Sizes are compared first, which keeps the comparison within the used bytes. Units are compared
  // at full width, so 0x0141 does not match a stored 0x41.
  return text.size() == inlineSize_ && std::equal(text.begin(), text.end(), units_);
}

bool operator==(const CompactText& a, const CompactText& b) noexcept {
  if (!a.onHeap_ && !b.onHeap_)
    return a.inlineSize_ == b.inlineSize_ && std::memcmp(a.units_, b.units_, a.inlineSize_) == 0;
  // With at least one side on the heap, that side is passed as a view and equals handles either
  // form of the other.
  if (b.onHeap_) return a.equals(std::u16string_view(b.heapData(), b.heapSize()));
  return b.equals(std::u16string_view(a.heapData(), a.heapSize()));
}

}  // namespace fintrel
