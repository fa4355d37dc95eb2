#pragma once
// The number and currency format records that the settings hold and the formatters read.
// They keep the field names and meanings of the platform structures they stand in for.

#include <cstdint>

struct NUMBERFMTW {
  uint32_t NumDigits = 2;
  uint32_t LeadingZero = 1;
  uint32_t Grouping = 3;  // 0, 3 or 32 (3;2 as in Indian grouping)
  const char16_t* lpDecimalSep = u".";
  const char16_t* lpThousandSep = u",";
  uint32_t NegativeOrder = 1;
};

struct CURRENCYFMTW {
  uint32_t NumDigits = 2;
  uint32_t LeadingZero = 1;
  uint32_t Grouping = 3;
  const char16_t* lpDecimalSep = u".";
  const char16_t* lpThousandSep = u",";
  uint32_t NegativeOrder = 0;
  uint32_t PositiveOrder = 0;
  const char16_t* lpCurrencySymbol = u"$";
};
