#pragma once
// Lays out the blocks of a rich-text document for a width and draws them on any device context:
// the preview draws the blocks it shows, the printout the blocks of a page. Units are the
// device context's logical units at the given pixels per inch; one block at a time, so that a
// long report is never laid out whole at once.

#include <wx/bitmap.h>
#include <wx/colour.h>
#include <wx/dc.h>
#include <wx/font.h>

#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/reports/RichTextDocument.h"

class RichTextLayout {
 public:
  // One run of text or one picture placed in its block.
  struct Piece {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    int32_t start = 0;   // text position
    int32_t length = 0;  // units of text
    uint16_t format = 0;
    bool picture = false;
  };
  struct Border {
    int x1, y1, x2, y2;
  };
  struct Block {
    int height = 0;
    std::vector<Piece> pieces;
    std::vector<Border> borders;
  };

  // measure: the device context whose fonts measure the text; defaultFace stands in for a font
  // the document does not name.
  RichTextLayout(const fintrel::RichTextDocument& document, wxDC& measure, double pixelsPerInch, int width,
                 const wxString& defaultFace);

  Block layoutBlock(int index);
  // Draws the block with its top-left corner at (x, y); the text in [selectionStart,
  // selectionEnd) is drawn selected.
  void drawBlock(wxDC& dc, const Block& block, int x, int y, int selectionStart = 0, int selectionEnd = 0);
  // The first block of each page that fits pageHeight, from the whole document.
  std::vector<int> paginate(int pageHeight);

  int width() const { return width_; }
  // The colour of text the document leaves automatic (black unless set).
  void setAutomaticColour(const wxColour& colour) { automaticColour_ = colour; }
  int twips(int value) const { return static_cast<int>(value * pixelsPerInch_ / 1440.0 + (value >= 0 ? 0.5 : -0.5)); }

 private:
  struct FontInfo {
    wxFont font;
    wxColour colour;
    int height = 0;
  };
  const FontInfo& fontOf(uint16_t format);
  const wxBitmap& bitmapOf(const fintrel::RichTextPicture& picture, int width, int height);
  // Lays out one segment's text into [left, left + width), from y; returns the height used.
  int layoutSegment(std::size_t segment, int left, int width, int y, std::vector<Piece>& out);

  const fintrel::RichTextDocument& document_;
  wxDC& measure_;
  double pixelsPerInch_;
  int width_;
  wxString defaultFace_;
  wxColour automaticColour_ = *wxBLACK;
  std::unordered_map<uint16_t, FontInfo> fonts_;
  std::map<std::tuple<std::string, int, int>, wxBitmap> bitmaps_;
};
