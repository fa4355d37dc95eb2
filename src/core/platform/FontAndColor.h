#pragma once
// The logical-font record and the colour value that the settings and the views exchange.
// They keep the field names and layout meanings of the platform structures they stand in for.

#include <cstdint>

// A colour as 0x00BBGGRR: red in the low byte.
using COLORREF = uint32_t;

constexpr COLORREF RGB(uint32_t red, uint32_t green, uint32_t blue) {
  return (red & 0xFFu) | ((green & 0xFFu) << 8) | ((blue & 0xFFu) << 16);
}
constexpr uint32_t GetRValue(COLORREF color) { return color & 0xFFu; }
constexpr uint32_t GetGValue(COLORREF color) { return (color >> 8) & 0xFFu; }
constexpr uint32_t GetBValue(COLORREF color) { return (color >> 16) & 0xFFu; }

constexpr int LF_FACESIZE = 32;

struct LOGFONTW {
  int32_t lfHeight = 0;
  int32_t lfWidth = 0;
  int32_t lfEscapement = 0;
  int32_t lfOrientation = 0;
  int32_t lfWeight = 0;
  uint8_t lfItalic = 0;
  uint8_t lfUnderline = 0;
  uint8_t lfStrikeOut = 0;
  uint8_t lfCharSet = 0;
  uint8_t lfOutPrecision = 0;
  uint8_t lfClipPrecision = 0;
  uint8_t lfQuality = 0;
  uint8_t lfPitchAndFamily = 0;
  char16_t lfFaceName[LF_FACESIZE] = {};  // always zero-terminated
};
