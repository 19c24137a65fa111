# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: The Halvestine project
#
# Installs the build into a fresh prefix and checks that exactly the expected files arrive,
# that the desktop tools accept them, and that the executable carries the hardening.
# cmake -DBUILD_DIR=... -DPREFIX=... -DSOURCE_DIR=... -DAPP_ID=... -DVERSION=...
#       -DHARDENED=ON|OFF -DFORTIFIED=1|0 -P check_install.cmake
foreach(variable BUILD_DIR PREFIX SOURCE_DIR APP_ID VERSION HARDENED FORTIFIED)
    if(NOT DEFINED ${variable})
        message(FATAL_ERROR "check_install.cmake needs -D${variable}=...")
    endif()
endforeach()

function(fail text)
    message(SEND_ERROR "${text}")
endfunction()

file(REMOVE_RECURSE ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${PREFIX}
                RESULT_VARIABLE result OUTPUT_QUIET)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "cmake --install failed: ${result}")
endif()

# Every file the install must bring, and nothing else.
set(expected
    bin/halvestine
    share/applications/halvestine.desktop
    share/metainfo/${APP_ID}.metainfo.xml
    share/icons/hicolor/scalable/apps/halvestine.svg
    share/man/man1/halvestine.1.gz
    share/doc/halvestine/copyright
    share/doc/halvestine/changelog.gz)
foreach(size 16 22 24 32 48 64 128 256)
    list(APPEND expected share/icons/hicolor/${size}x${size}/apps/halvestine.png)
endforeach()
file(GLOB_RECURSE samples RELATIVE ${SOURCE_DIR}/examples ${SOURCE_DIR}/examples/*)
if(NOT samples)
    fail("no sample packages in ${SOURCE_DIR}/examples")
endif()
foreach(sample IN LISTS samples)
    list(APPEND expected share/halvestine/examples/${sample})
endforeach()
# The built-in signals, as files a user can pick in the options too.
foreach(k 1 2 3)
    list(APPEND expected share/halvestine/sounds/signal${k}.wav)
endforeach()
foreach(signal start press false beep)
    list(APPEND expected share/halvestine/sounds/ring_${signal}.wav)
endforeach()
file(GLOB_RECURSE installed RELATIVE ${PREFIX} ${PREFIX}/*)
list(SORT expected)
list(SORT installed)
if(NOT installed STREQUAL expected)
    set(missing ${expected})
    list(REMOVE_ITEM missing ${installed})
    set(extra ${installed})
    list(REMOVE_ITEM extra ${expected})
    fail("installed files differ; missing: ${missing}; not expected: ${extra}")
endif()

# A sample arrives byte for byte: packages are read in their own encoding.
list(GET samples 0 sample)
file(SHA256 ${SOURCE_DIR}/examples/${sample} source_hash)
file(SHA256 ${PREFIX}/share/halvestine/examples/${sample} installed_hash)
if(NOT source_hash STREQUAL installed_hash)
    fail("${sample} changed on the way")
endif()

# The desktop's own checkers: any error, warning or note but the one hint about the two
# main categories (the program is both an educational tool and a game) fails the test.
execute_process(COMMAND desktop-file-validate ${PREFIX}/share/applications/halvestine.desktop
                RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
string(REGEX REPLACE "[^\n]*hint: value \"Education;Game;\"[^\n]*more than one main category[^\n]*\n?"
       "" remaining "${output}")
if(NOT result EQUAL 0 OR NOT remaining STREQUAL "")
    fail("desktop-file-validate (${result}): ${output}")
endif()
execute_process(COMMAND appstreamcli validate --no-net --pedantic
                        ${PREFIX}/share/metainfo/${APP_ID}.metainfo.xml
                RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT result EQUAL 0 OR NOT output MATCHES "^[^\n]*Validation was successful\\.\n$")
    fail("appstreamcli validate (${result}): ${output}")
endif()

# The compressed files open, and the changelog's top entry is this version.
foreach(compressed share/man/man1/halvestine.1.gz share/doc/halvestine/changelog.gz)
    execute_process(COMMAND gzip -dc ${PREFIX}/${compressed}
                    RESULT_VARIABLE result OUTPUT_VARIABLE text)
    if(NOT result EQUAL 0 OR text STREQUAL "")
        fail("${compressed} does not decompress")
    endif()
    if(compressed MATCHES "changelog" AND NOT text MATCHES "^halvestine \\(${VERSION}\\) ")
        fail("the changelog's top entry is not version ${VERSION}")
    endif()
endforeach()

# The installed executable runs from its new place.
execute_process(COMMAND ${PREFIX}/bin/halvestine --version
                RESULT_VARIABLE result OUTPUT_VARIABLE output)
if(NOT result EQUAL 0 OR NOT output STREQUAL "Halvestine ${VERSION}\n")
    fail("installed halvestine --version (${result}): ${output}")
endif()

# Full RELRO and the stack protector in every hardened build; the fortified functions
# (__snprintf_chk and the like) only where the optimiser ran.
set(marks)
if(HARDENED)
    list(APPEND marks "GNU_RELRO" "BIND_NOW" "__stack_chk_fail")
endif()
if(FORTIFIED)
    list(APPEND marks "_chk@")
endif()
if(marks)
    execute_process(COMMAND readelf -W --dynamic --program-headers --dyn-syms
                            ${PREFIX}/bin/halvestine
                    RESULT_VARIABLE result OUTPUT_VARIABLE elf)
    foreach(mark IN LISTS marks)
        string(FIND "${elf}" "${mark}" at)
        if(NOT result EQUAL 0 OR at EQUAL -1)
            fail("the executable lacks ${mark}")
        endif()
    endforeach()
endif()
