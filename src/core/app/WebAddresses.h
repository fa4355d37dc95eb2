#pragma once
// The program's web pages. Their addresses are settings of the build; a page left empty is not
// configured and nothing opens it.

#include <string>
#include <string_view>

namespace fintrel {

enum class WebPage { WebSite, Support, Twitter, Facebook };

// The configured address, or empty.
std::u16string webPageAddress(WebPage page);

// Only secure web addresses are handed to the desktop: "https://" and something after it.
bool isSecureWebAddress(std::u16string_view address);

}  // namespace fintrel
