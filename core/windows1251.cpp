// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Halvestine project
#include "core/windows1251.h"

#include "core/code_pages.h"
#include "core/text_codecs.h"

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

constexpr std::array<std::uint32_t, 256> kUtf8Forms = Utf8Forms(kWindows1251HighHalf);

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

char EncodeCodePoint(char32_t cp) {
    if (cp < 0x80) {
        return static_cast<char>(cp);
    }
    if (cp == 0xFFFD) { // the stand-in for 0x98 has no byte of its own
        return '?';
    }
    for (std::size_t k = 0; k < kWindows1251HighHalf.size(); ++k) {
        if (kWindows1251HighHalf[k] == cp) {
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
    const auto* p = reinterpret_cast<const unsigned char*>(utf8.data());
    const auto* end = p + utf8.size();
    while (p != end) {
        out.push_back(EncodeCodePoint(codecs::NextUtf8(p, end)));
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
