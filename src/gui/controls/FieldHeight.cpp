#include "gui/controls/FieldHeight.h"

#include <dlfcn.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <cstdint>

namespace fintrel::gui {

namespace {

// GTK is loaded with the toolkit; looking its functions up spares the build its headers.
struct Border {
  std::int16_t left = 0;
  std::int16_t right = 0;
  std::int16_t top = 0;
  std::int16_t bottom = 0;
};

template <typename Function>
Function gtk(const char* name) {
  return reinterpret_cast<Function>(dlsym(RTLD_DEFAULT, name));
}

// Padding and border of the entry, top and bottom together; -1 when GTK does not tell.
int entryFrame(void* widget) {
  using StyleContext = void* (*)(void*);
  using State = int (*)(void*);
  using Sides = void (*)(void*, int, Border*);
  static const auto styleContext = gtk<StyleContext>("gtk_widget_get_style_context");
  static const auto state = gtk<State>("gtk_style_context_get_state");
  static const auto padding = gtk<Sides>("gtk_style_context_get_padding");
  static const auto border = gtk<Sides>("gtk_style_context_get_border");
  if (styleContext == nullptr || state == nullptr || padding == nullptr || border == nullptr) return -1;
  void* context = styleContext(widget);
  if (context == nullptr) return -1;
  Border inner;
  Border outer;
  padding(context, state(context), &inner);
  border(context, state(context), &outer);
  return inner.top + inner.bottom + outer.top + outer.bottom;
}

// The height GTK gives the entry for its theme, whatever size wx asked of it.
int themeHeight(void* widget) {
  using GetRequest = void (*)(void*, int*, int*);
  using SetRequest = void (*)(void*, int, int);
  using Preferred = void (*)(void*, int*, int*);
  static const auto getRequest = gtk<GetRequest>("gtk_widget_get_size_request");
  static const auto setRequest = gtk<SetRequest>("gtk_widget_set_size_request");
  static const auto preferred = gtk<Preferred>("gtk_widget_get_preferred_height");
  if (getRequest == nullptr || setRequest == nullptr || preferred == nullptr) return 0;
  int width = -1;
  int height = -1;
  getRequest(widget, &width, &height);
  setRequest(widget, -1, -1);
  int minimum = 0;
  int natural = 0;
  preferred(widget, &minimum, &natural);
  setRequest(widget, width, height);
  return natural;
}

}  // namespace

int fieldHeightFor(wxTextCtrl& field) {
  void* widget = field.GetHandle();
  if (widget == nullptr) return field.GetBestSize().y;
  const int frame = entryFrame(widget);
  const int line = field.GetCharHeight() + (frame >= 0 ? frame : field.FromDIP(10));
  return std::max(line, themeHeight(widget));
}

}  // namespace fintrel::gui
