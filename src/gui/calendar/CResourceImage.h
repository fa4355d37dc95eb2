#pragma once
// One of the program's pictures, loaded once by its owner and kept for the owner's life. The
// pictures are Resources/images/<id>.png (with <id>@2x.png for doubled screens); a theme may
// replace one with a file of its own.

#include <wx/bitmap.h>
#include <wx/bmpbndl.h>

#include <filesystem>

class CResourceImage {
 public:
  CResourceImage() = default;

  // Drops what the object held and loads the picture of the id from the program folder; false,
  // with the object empty, when it is missing or no picture.
  bool loadResourceImage(int id);
  // The same from a given images folder.
  bool loadResourceImageFrom(const std::filesystem::path& imagesFolder, int id);
  // A picture file of any kind wx reads; false, with the object as it was, when it cannot be read.
  bool loadImageFile(const std::filesystem::path& file);
  void deleteBitmap();
  void release() { deleteBitmap(); }

  bool isLoaded() const { return bundle_.IsOk(); }
  // Size in logical pixels; 0 x 0 when empty.
  wxSize size() const;
  // The picture for a screen of that scale, made once per scale.
  const wxBitmap& bitmapFor(double scale) const;

 private:
  wxBitmapBundle bundle_;
  mutable wxBitmap cached_;
  mutable double cachedScale_ = 0;
};
