#pragma once
// The program's own pictures: Resources/images/<id>.png, with <id>@2x.png for screens that
// scale by two, under the program folder. Pictures of no resource id have a name instead.

#include <wx/bmpbndl.h>

#include <filesystem>
#include <string>

namespace fintrel::gui {

// The picture of a resource id from the program folder; an empty (not IsOk) bundle when the
// file is missing or unreadable, so that a missing picture never stops the program.
wxBitmapBundle loadResourceBundle(int id);
wxBitmapBundle loadResourceBundle(const std::string& name);
// The same from a given images folder.
wxBitmapBundle loadResourceBundleFrom(const std::filesystem::path& imagesFolder, int id);

}  // namespace fintrel::gui
