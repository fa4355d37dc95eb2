#pragma once

#include <string>
#include <vector>

#include "core/platform/FontAndColor.h"

// What the list knows of one row, and in the same layout of each further cell of it.
struct CKyListRowRecord {
  int row = 0;  // the index given at insertion
  COLORREF textColor = 0;
  std::vector<CKyListRowRecord> cells;  // column k is cells[k - 1]; empty in a cell record
  COLORREF backgroundColor = 0;
  bool hasBackground = false;  // a background of 0 means none, so black is no row background
  bool bold = false;
  bool italic = false;
  int image = -1;  // index in the list's image list, -1 for none
  std::u16string text;
};
