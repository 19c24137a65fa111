#include "core/windows1251.h"

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>

// Sixteen bytes at a time where the processor has byte shuffles; byte by byte elsewhere.
#if defined(__x86_64__) && defined(__GNUC__)
#define HALVESTINE_SSSE3_DECODE 1
#include <immintrin.h>
#else
#define HALVESTINE_SSSE3_DECODE 0
#endif

namespace halvestine {

namespace {

// Unicode code points of the bytes 0x80..0xFF.
constexpr std::array<char16_t, 128> kHighHalf = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021, // 80
    0x20AC, 0x2030, 0x0409, 0x2039, 0x040A, 0x040C, 0x040B, 0x040F, // 88
    0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, // 90
    0xFFFD, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F, // 98
    0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7, // A0
    0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407, // A8
    0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7, // B0
    0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457, // B8
    0x0410, 0x0411, 0x0412, 0x0413, 0x0414, 0x0415, 0x0416, 0x0417, // C0
    0x0418, 0x0419, 0x041A, 0x041B, 0x041C, 0x041D, 0x041E, 0x041F, // C8
    0x0420, 0x0421, 0x0422, 0x0423, 0x0424, 0x0425, 0x0426, 0x0427, // D0
    0x0428, 0x0429, 0x042A, 0x042B, 0x042C, 0x042D, 0x042E, 0x042F, // D8
    0x0430, 0x0431, 0x0432, 0x0433, 0x0434, 0x0435, 0x0436, 0x0437, // E0
    0x0438, 0x0439, 0x043A, 0x043B, 0x043C, 0x043D, 0x043E, 0x043F, // E8
    0x0440, 0x0441, 0x0442, 0x0443, 0x0444, 0x0445, 0x0446, 0x0447, // F0
    0x0448, 0x0449, 0x044A, 0x044B, 0x044C, 0x044D, 0x044E, 0x044F, // F8
};

// Every byte's UTF-8 form (one to three bytes) in the low bytes of a word, its length in
// the top byte, so that decoding a byte is one table load, one four-byte store and one add,
// with no branch on the kind of byte.
constexpr std::array<std::uint32_t, 256> MakeUtf8Forms() {
    std::array<std::uint32_t, 256> forms{};
    for (std::uint32_t b = 0; b < 256; ++b) {
        const std::uint32_t cp = b < 0x80 ? b : kHighHalf[b - 0x80];
        if (cp < 0x80) {
            forms[b] = cp | (1u << 24);
        } else if (cp < 0x800) {
            forms[b] = (0xC0 | (cp >> 6)) | ((0x80 | (cp & 0x3F)) << 8) | (2u << 24);
        } else {
            forms[b] = (0xE0 | (cp >> 12)) | ((0x80 | ((cp >> 6) & 0x3F)) << 8) |
                       ((0x80 | (cp & 0x3F)) << 16) | (3u << 24);
        }
    }
    return forms;
}

constexpr std::array<std::uint32_t, 256> kUtf8Forms = MakeUtf8Forms();

// Capital and small form of every byte; bytes that are not letters map to themselves.
struct CaseTables {
    std::array<unsigned char, 256> upper;
    std::array<unsigned char, 256> lower;
};

constexpr CaseTables MakeCaseTables() {
    CaseTables t{};
    for (int i = 0; i < 256; ++i) {
        t.upper[i] = static_cast<unsigned char>(i);
        t.lower[i] = static_cast<unsigned char>(i);
    }
    auto pair = [&t](int capital, int small) {
        t.upper[small] = static_cast<unsigned char>(capital);
        t.lower[capital] = static_cast<unsigned char>(small);
    };
    for (int c = 'A'; c <= 'Z'; ++c) {
        pair(c, c + 32);
    }
    for (int c = 0xC0; c <= 0xDF; ++c) { // А..Я and а..я
        pair(c, c + 32);
    }
    pair(0x80, 0x90); // Ђ ђ
    pair(0x81, 0x83); // Ѓ ѓ
    pair(0x8A, 0x9A); // Љ љ
    pair(0x8C, 0x9C); // Њ њ
    pair(0x8D, 0x9D); // Ќ ќ
    pair(0x8E, 0x9E); // Ћ ћ
    pair(0x8F, 0x9F); // Џ џ
    pair(0xA1, 0xA2); // Ў ў
    pair(0xA3, 0xBC); // Ј ј
    pair(0xA5, 0xB4); // Ґ ґ
    pair(0xA8, 0xB8); // Ё ё
    pair(0xAA, 0xBA); // Є є
    pair(0xAF, 0xBF); // Ї ї
    pair(0xB2, 0xB3); // І і
    pair(0xBD, 0xBE); // Ѕ ѕ
    return t;
}

constexpr CaseTables kCase = MakeCaseTables();

// Reads one code point from UTF-8; returns false for a malformed sequence (then one byte
// is consumed).
bool NextCodePoint(std::string_view text, std::size_t& i, char32_t& cp) {
    const auto lead = static_cast<unsigned char>(text[i]);
    std::size_t length = 0;
    char32_t value = 0;
    char32_t minimum = 0;
    if (lead < 0x80) {
        cp = lead;
        ++i;
        return true;
    } else if ((lead & 0xE0) == 0xC0) {
        length = 2;
        value = lead & 0x1F;
        minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        value = lead & 0x0F;
        minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        value = lead & 0x07;
        minimum = 0x10000;
    } else {
        ++i;
        return false;
    }
    if (i + length > text.size()) {
        ++i;
        return false;
    }
    for (std::size_t k = 1; k < length; ++k) {
        const auto next = static_cast<unsigned char>(text[i + k]);
        if ((next & 0xC0) != 0x80) {
            ++i;
            return false;
        }
        value = (value << 6) | (next & 0x3F);
    }
    if (value < minimum || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) {
        ++i;
        return false;
    }
    cp = value;
    i += length;
    return true;
}

char EncodeCodePoint(char32_t cp) {
    if (cp < 0x80) {
        return static_cast<char>(cp);
    }
    if (cp == 0xFFFD) { // the stand-in for 0x98 has no byte of its own
        return '?';
    }
    for (std::size_t k = 0; k < kHighHalf.size(); ++k) {
        if (kHighHalf[k] == cp) {
            return static_cast<char>(0x80 + k);
        }
    }
    return '?';
}

// Decodes one byte at a time. The pointers are taken by value: through a reference the
// compiler would have to reload them after every store, as a char store may alias them.
char* DecodeBytes(char* dst, const unsigned char* src, const unsigned char* end) {
    // The bytes in memory must be the UTF-8 bytes in order: the table is little-endian.
    static_assert(std::endian::native == std::endian::little);
    for (; src != end; ++src) {
        const std::uint32_t form = kUtf8Forms[*src];
        std::memcpy(dst, &form, sizeof form);
        dst += form >> 24;
    }
    return dst;
}

#if HALVESTINE_SSSE3_DECODE

// For each pattern of which of eight bytes are letters (bit set: a two-byte form), the
// shuffle that packs their forms, laid out as eight two-byte words, into one run: a
// letter keeps both bytes of its word, an ASCII byte only the first.
constexpr std::array<std::array<std::uint8_t, 16>, 256> MakePackShuffles() {
    std::array<std::array<std::uint8_t, 16>, 256> shuffles{};
    for (unsigned letters = 0; letters < 256; ++letters) {
        std::size_t k = 0;
        for (std::uint8_t i = 0; i < 8; ++i) {
            shuffles[letters][k++] = static_cast<std::uint8_t>(2 * i);
            if ((letters >> i) & 1) {
                shuffles[letters][k++] = static_cast<std::uint8_t>(2 * i + 1);
            }
        }
        for (; k < 16; ++k) {
            shuffles[letters][k] = 0x80; // a zero byte, beyond the run
        }
    }
    return shuffles;
}

alignas(16) constexpr auto kPackShuffles = MakePackShuffles();

// Russian text is ASCII (spaces, digits, punctuation) mixed with the letters 0xC0..0xFF,
// whose forms are two bytes: 0xD0 0x90..0xBF for 0xC0..0xEF, 0xD1 0x80..0x8F for
// 0xF0..0xFF. Sixteen such bytes are decoded together: the first and the second byte of
// every form are computed side by side, interleaved into two-byte words, and the words
// packed with one shuffle per eight bytes. Sixteen bytes holding any of 0x80..0xBF, whose
// forms come from the table, are decoded one at a time. Stops with fewer than sixteen
// bytes left.
__attribute__((target("ssse3,popcnt"))) char*
DecodeLettersAndAscii(char* dst, const unsigned char*& next, const unsigned char* end) {
    const unsigned char* src = next; // a local copy, for the reason given at DecodeBytes
    while (end - src >= 16) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src));
        // As signed bytes, 0x80..0xBF are exactly those below -64.
        if (_mm_movemask_epi8(_mm_cmplt_epi8(bytes, _mm_set1_epi8(-64))) != 0) {
            dst = DecodeBytes(dst, src, src + 16);
            src += 16;
            continue;
        }
        const auto letters = static_cast<unsigned>(_mm_movemask_epi8(bytes));
        if (letters == 0) { // sixteen ASCII bytes are their own form
            _mm_storeu_si128(reinterpret_cast<__m128i*>(dst), bytes);
            dst += 16;
            src += 16;
            continue;
        }
        const __m128i isLetter = _mm_cmplt_epi8(bytes, _mm_setzero_si128());
        const __m128i fromF0 =
            _mm_cmpeq_epi8(_mm_and_si128(bytes, _mm_set1_epi8(-16)), _mm_set1_epi8(-16));
        const __m128i letterLead = _mm_sub_epi8(_mm_set1_epi8(-48), fromF0); // 0xD0 or 0xD1
        const __m128i lead =
            _mm_or_si128(_mm_and_si128(isLetter, letterLead), _mm_andnot_si128(isLetter, bytes));
        // The second byte, dropped again for ASCII by the shuffle.
        const __m128i trail = _mm_or_si128(
            _mm_and_si128(_mm_add_epi8(bytes, _mm_set1_epi8(0x10)), _mm_set1_epi8(0x3F)),
            _mm_set1_epi8(-128));
        const unsigned low = letters & 0xFF;
        const unsigned high = letters >> 8;
        const __m128i lowForms = _mm_shuffle_epi8(
            _mm_unpacklo_epi8(lead, trail),
            _mm_load_si128(reinterpret_cast<const __m128i*>(kPackShuffles[low].data())));
        const __m128i highForms = _mm_shuffle_epi8(
            _mm_unpackhi_epi8(lead, trail),
            _mm_load_si128(reinterpret_cast<const __m128i*>(kPackShuffles[high].data())));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst), lowForms);
        dst += 8 + std::popcount(low);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst), highForms);
        dst += 8 + std::popcount(high);
        src += 16;
    }
    next = src;
    return dst;
}

#endif

} // namespace

char* DecodeWindows1251Into(char* out, std::string_view bytes) {
    const auto* src = reinterpret_cast<const unsigned char*>(bytes.data());
    const auto* end = src + bytes.size();
#if HALVESTINE_SSSE3_DECODE
    static const bool hasSsse3 =
        __builtin_cpu_supports("ssse3") && __builtin_cpu_supports("popcnt");
    if (hasSsse3) {
        out = DecodeLettersAndAscii(out, src, end);
    }
#endif
    return DecodeBytes(out, src, end);
}

std::string DecodeWindows1251(std::string_view bytes) {
    std::string out(DecodedCapacity(bytes.size()), '\0');
    const char* end = DecodeWindows1251Into(out.data(), bytes);
    out.resize(static_cast<std::size_t>(end - out.data()));
    return out;
}

std::string EncodeWindows1251(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    std::size_t i = 0;
    while (i < utf8.size()) {
        char32_t cp = 0;
        out.push_back(NextCodePoint(utf8, i, cp) ? EncodeCodePoint(cp) : '?');
    }
    return out;
}

char ToUpperWindows1251(char c) {
    return static_cast<char>(kCase.upper[static_cast<unsigned char>(c)]);
}

char ToLowerWindows1251(char c) {
    return static_cast<char>(kCase.lower[static_cast<unsigned char>(c)]);
}

bool EqualsIgnoreCaseWindows1251(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (kCase.upper[static_cast<unsigned char>(a[i])] !=
            kCase.upper[static_cast<unsigned char>(b[i])]) {
            return false;
        }
    }
    return true;
}

} // namespace halvestine
