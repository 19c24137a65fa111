// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Halvestine project
// Whether the tests run under AddressSanitizer, whose shadow memory needs more address space
// than a test that cuts the address space leaves.
#pragma once

namespace halvestine::testing {

#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool kAddressSanitizer = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
inline constexpr bool kAddressSanitizer = true;
#else
inline constexpr bool kAddressSanitizer = false;
#endif
#else
inline constexpr bool kAddressSanitizer = false;
#endif

} // namespace halvestine::testing
