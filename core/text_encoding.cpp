#include "core/text_encoding.h"

namespace halvestine {

std::string_view EncodingName(TextEncoding encoding) {
    switch (encoding) {
    case TextEncoding::Auto:
        return "Auto";
    case TextEncoding::Windows1251:
        return "Windows-1251";
    case TextEncoding::Utf8:
        return "UTF-8";
    case TextEncoding::Utf16Le:
        return "UTF-16 LE";
    case TextEncoding::Utf16Be:
        return "UTF-16 BE";
    case TextEncoding::Koi8R:
        return "KOI8-R";
    case TextEncoding::Cp866:
        return "CP866";
    }
    return {};
}

} // namespace halvestine
