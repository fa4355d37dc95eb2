#pragma once
// A .NET Framework version and the presence check of version 3.5. The check reads the machine
// hive of the registry store; the runtime library it first probes for never exists here.

#include <cstdint>
#include <string_view>

class CRegEdit;

class CDotNetVersion {
 public:
  CDotNetVersion() = default;

  // True when the .NET 3.5 setup reports itself installed in at least version 3.5.30729.1, or
  // else when the runtime library exports its version query.
  bool isDotNet35Installed(CRegEdit& registry);
  // The installed version from the setup key's "Version" value, compared with this one.
  bool checkInstalledVersion(CRegEdit& registry) const;
  // "a.b.c.d" (missing parts 0) compared with this version: major, minor, build, revision.
  bool isAtLeastThis(std::u16string_view versionText) const;

  int32_t major = 3;
  int32_t minor = 5;
  int32_t build = 20404;
  int32_t revision = 0;
};
