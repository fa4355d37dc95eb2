/*
 * Holds one picture as a bitmap bundle and hands out a bitmap of it for a given screen scale,
 * keeping the last one made. A new picture is stored only after deleteBitmap, so the kept bitmap
 * cannot belong to an earlier bundle.
 */
#include "gui/calendar/CResourceImage.h"

#include <wx/image.h>
#include <wx/log.h>

#include <system_error>

#include "gui/app/ResourceImages.h"

bool CResourceImage::loadResourceImage(int id) {
  deleteBitmap();
  bundle_ = fintrel::gui::loadResourceBundle(id);
  return bundle_.IsOk();
}

bool CResourceImage::loadResourceImageFrom(const std::filesystem::path& imagesFolder, int id) {
  deleteBitmap();
  bundle_ = fintrel::gui::loadResourceBundleFrom(imagesFolder, id);
  return bundle_.IsOk();
}

bool CResourceImage::loadImageFile(const std::filesystem::path& file) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec)) return false;
  // A damaged file keeps the picture there was; wx would otherwise show its own error box.
  wxLogNull quiet;
  wxImage image;
  if (!image.LoadFile(wxString::FromUTF8(file.string())) || !image.IsOk()) return false;
  deleteBitmap();
  bundle_ = wxBitmapBundle::FromBitmap(wxBitmap(image));
  return true;
}

void CResourceImage::deleteBitmap() {
  bundle_ = wxBitmapBundle();
  cached_ = wxBitmap();
  cachedScale_ = 0;
}

wxSize CResourceImage::size() const { return bundle_.IsOk() ? bundle_.GetDefaultSize() : wxSize(0, 0); }

// An empty object returns an invalid bitmap, so test isLoaded before drawing. Only one scale is
// kept: going from 1.0 to 2.0 turns an 18 x 18 picture into 36 x 36 and changes the bitmap behind
// references returned earlier.
const wxBitmap& CResourceImage::bitmapFor(double scale) const {
  if (!bundle_.IsOk()) return cached_;
  if (!cached_.IsOk() || cachedScale_ != scale) {
    cached_ = bundle_.GetBitmap(bundle_.GetDefaultSize() * scale);
    cachedScale_ = scale;
  }
  return cached_;
}
