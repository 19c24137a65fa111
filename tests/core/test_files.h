#pragma once

#include "core/windows1251.h"
#include "tests/common/temp_dir.h"

#include <string>
#include <string_view>

namespace halvestine::testing {

// Windows-1251 bytes of a UTF-8 literal, for cases where readable text says more than hex.
inline std::string W(std::string_view utf8) {
    return EncodeWindows1251(utf8);
}

} // namespace halvestine::testing
