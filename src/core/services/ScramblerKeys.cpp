/*
 * Derives each key anew on every call by hashing its constant text; nothing is kept between calls.
 */
#include "core/services/ScramblerKeys.h"

#include "core/services/CKyMd5.h"

namespace fintrel {

std::u16string clipboardScramblerKey() { return CKyMd5::getHash(std::u16string(kClipboardScramblerKeyText)); }

std::u16string proxyScramblerKey() { return CKyMd5::getHash(std::u16string(kProxyScramblerKeyText)); }

}  // namespace fintrel
