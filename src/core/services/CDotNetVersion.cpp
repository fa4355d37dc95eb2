/*
 * Compares four-part version numbers and answers whether .NET 3.5 is present. The presence check
 * asks for the runtime library before it looks at the registry, and as that probe answers false
 * here, it returns false without reading a key.
 */
#include "core/services/CDotNetVersion.h"

#include <array>
#include <string>

#include "core/platform/NumberText.h"
#include "core/services/CRegEdit.h"

namespace {

constexpr std::u16string_view kSetupKey = u"Software\\Microsoft\\NET Framework Setup\\NDP\\v3.5";

// The runtime library ("mscoree") is a Windows component. It is not looked for by loading
// whatever file of that name the library path offers: here it never loads.
bool loadRuntimeLibrary(bool& exportsVersionQuery) {
  exportsVersionQuery = false;
  return false;
}

}  // namespace

bool CDotNetVersion::isAtLeastThis(std::u16string_view versionText) const {
  std::array<long long, 4> installed{};
  size_t part = 0;
  size_t start = 0;
  // Takes at most four parts and ignores the rest. The last part has no dot after it, so its end
  // is the end of the text, and start then moves past the size and stops the loop.
  while (part < installed.size() && start <= versionText.size()) {
    size_t end = versionText.find(u'.', start);
    if (end == std::u16string_view::npos) end = versionText.size();
    installed[part++] = fintrel::leadingInteger(versionText.substr(start, end - start));
    start = end + 1;
  }
  const std::array<long long, 4> wanted{major, minor, build, revision};
  // The first differing part decides: against 3.5.20404.0, "3.5.30729" passes on its build alone.
  for (size_t i = 0; i < 3; ++i) {
    if (installed[i] != wanted[i]) return installed[i] > wanted[i];
  }
  return installed[3] >= wanted[3];
}

bool CDotNetVersion::checkInstalledVersion(CRegEdit& registry) const {
  return isAtLeastThis(registry.readString(false, kSetupKey, u"Version"));
}

bool CDotNetVersion::isDotNet35Installed(CRegEdit& registry) {
  bool exported = false;
  if (!loadRuntimeLibrary(exported)) return false;
  if (registry.readDword(false, kSetupKey, u"Install") == 1) {
    major = 3;
    minor = 5;
    build = 30729;
    revision = 1;
    return checkInstalledVersion(registry);
  }
  return exported;
}
