/*
 * Loads PNG pictures into bitmap bundles, by resource number or by name. The public loaders all
 * end in loadNamedBundle, which requires the normal-size file and adds the double-size one when it
 * can be read.
 */
#include "gui/app/ResourceImages.h"

#include <wx/bitmap.h>
#include <wx/image.h>
#include <wx/log.h>

#include <string>
#include <system_error>

#include "core/platform/UserFolders.h"

namespace fintrel::gui {

namespace {

wxBitmap loadPng(const std::filesystem::path& file) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec)) return {};
  // Registered on first need; wx owns the handler from then on.
  if (wxImage::FindHandler(wxBITMAP_TYPE_PNG) == nullptr) wxImage::AddHandler(new wxPNGHandler);
  // A damaged file counts as missing; wx would otherwise pop up its own error box.
  wxLogNull quiet;
  wxImage image;
  if (!image.LoadFile(wxString::FromUTF8(file.string()), wxBITMAP_TYPE_PNG)) return {};
  return wxBitmap(image);
}

wxBitmapBundle loadNamedBundle(const std::filesystem::path& imagesFolder, const std::string& name) {
  const wxBitmap normal = loadPng(imagesFolder / (name + ".png"));
  if (!normal.IsOk()) return {};
  const wxBitmap doubled = loadPng(imagesFolder / (name + "@2x.png"));
  // Without a usable double-size file the normal one serves alone, and wx scales it where needed.
  if (!doubled.IsOk()) return wxBitmapBundle::FromBitmap(normal);
  return wxBitmapBundle::FromBitmaps(normal, doubled);
}

}  // namespace

wxBitmapBundle loadResourceBundleFrom(const std::filesystem::path& imagesFolder, int id) {
  return loadNamedBundle(imagesFolder, std::to_string(id));
}

wxBitmapBundle loadResourceBundle(int id) { return loadResourceBundle(std::to_string(id)); }

wxBitmapBundle loadResourceBundle(const std::string& name) {
  return loadNamedBundle(programFolder() / "Resources" / "images", name);
}

}  // namespace fintrel::gui
