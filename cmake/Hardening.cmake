# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: The Halvestine project
#
# The hardening flags Debian's packages get, as `DEB_BUILD_MAINT_OPTIONS=hardening=+all
# dpkg-buildflags` gives them on Debian 12 (position-independent executables are the
# compiler's default there). Left out of the sanitizer and fuzz builds, whose run-time checks would
# clash with the fortified functions.
option(HALVESTINE_HARDENING "Build with Debian's hardening flags" ON)

if(HALVESTINE_HARDENING AND NOT HALVESTINE_SANITIZE AND NOT HALVESTINE_FUZZ)
    add_compile_options(-fstack-protector-strong -Wformat -Werror=format-security -Wdate-time)
    # The fortified functions need the optimiser; the toolchain may define its own level.
    add_compile_options(
        "$<$<CONFIG:Release,RelWithDebInfo,MinSizeRel>:-U_FORTIFY_SOURCE;-D_FORTIFY_SOURCE=2>")
    add_link_options(-Wl,-z,relro -Wl,-z,now)
endif()
