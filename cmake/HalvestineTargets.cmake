# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: The Halvestine project
# Shared compile settings and target helpers of Halvestine.

# The warnings of every target; errors too with HALVESTINE_WERROR.
function(halvestine_warnings target)
    target_compile_options(${target} PRIVATE
        -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Wold-style-cast
        -Woverloaded-virtual -Wformat=2)
    if(HALVESTINE_WERROR)
        target_compile_options(${target} PRIVATE -Werror)
    endif()
endfunction()

# Headers are included by their folder ("core/quiz_controller.h"). Each folder gets an
# include directory holding that folder alone, so a target sees the headers of exactly the
# libraries it links: halvestine_include_root(variable folder) names it.
function(halvestine_include_root variable folder)
    set(include_root ${PROJECT_BINARY_DIR}/include/${folder})
    if(NOT IS_SYMLINK ${include_root}/${folder})
        file(MAKE_DIRECTORY ${include_root})
        file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${folder} ${include_root}/${folder} SYMBOLIC)
    endif()
    set(${variable} ${include_root} PARENT_SCOPE)
endfunction()

# The static library of the current folder: halvestine_library(name SOURCES ... LIBS ...)
function(halvestine_library name)
    cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
    file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
    halvestine_include_root(include_root ${folder})
    add_library(${name} STATIC ${ARG_SOURCES})
    target_include_directories(${name} PUBLIC ${include_root})
    target_link_libraries(${name} PUBLIC ${ARG_LIBS})
    halvestine_warnings(${name})
endfunction()

# A GoogleTest executable registered with CTest: halvestine_test(name SOURCES ... LIBS ...
# [GUI]). Window tests bring their own main(), which needs a QApplication; the others use
# gtest_main. Tests include their shared helpers by path ("tests/common/temp_dir.h").
function(halvestine_test name)
    cmake_parse_arguments(ARG "GUI" "" "SOURCES;LIBS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    halvestine_include_root(tests_root tests)
    target_include_directories(${name} PRIVATE ${tests_root})
    target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest)
    if(NOT ARG_GUI)
        target_link_libraries(${name} PRIVATE GTest::gtest_main)
    endif()
    halvestine_warnings(${name})
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60
                         PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
endfunction()
