# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: The Halvestine project
#
# The real executable's command line: exit codes, what goes to standard output and what to
# standard error.
# cmake -DPROGRAM=... -DVERSION=... -DWORK_DIR=... -P check_command_line.cmake
foreach(variable PROGRAM VERSION WORK_DIR)
    if(NOT DEFINED ${variable})
        message(FATAL_ERROR "check_command_line.cmake needs -D${variable}=...")
    endif()
endforeach()

# Help and version come without any display at all; the mistakes are found once Qt has
# taken its own options, so those runs get the offscreen platform.
set(no_display QT_QPA_PLATFORM=xcb DISPLAY= WAYLAND_DISPLAY=)
set(offscreen QT_QPA_PLATFORM=offscreen)
set(home_dir ${WORK_DIR}/home)
# A copy of the program away from the build tree's portable marker, so that settings it
# saved would land in the home folder below, where the last check looks.
set(bin_dir ${WORK_DIR}/bin)

# name | environment | arguments | exit code | standard output (regex) | standard error (regex)
set(cases
    "version|no_display|--version|0|^Halvestine ${VERSION}\n$|^$"
    "short version|no_display|-v|0|^Halvestine ${VERSION}\n$|^$"
    "help|no_display|--help|0|^Использование: halvestine \\[параметры\\] \\[ФАЙЛ\\]\n.*--version|^$"
    "help beside a Qt option|no_display|-platform,offscreen,-h|0|^Использование: |^$"
    "unknown option|offscreen|--frobnicate|1|^$|^halvestine: неизвестный параметр «frobnicate»\nПодробнее: halvestine --help\n$"
    "two files|offscreen|a.txt,b.txt|1|^$|можно открыть только один файл, а указано 2\n"
    "unknown option without a display|no_display|--frobnicate|1|^$|^halvestine: неизвестный параметр «frobnicate»\nПодробнее: halvestine --help\n$"
    "two files without a display|no_display|a.txt,b.txt|1|^$|^halvestine: можно открыть только один файл, а указано 2\n"
)

file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${home_dir})
file(COPY ${PROGRAM} DESTINATION ${bin_dir})
get_filename_component(program_name ${PROGRAM} NAME)
set(program ${bin_dir}/${program_name})
foreach(row IN LISTS cases)
    string(REPLACE "|" ";" fields "${row}")
    list(GET fields 0 name)
    list(GET fields 1 environment)
    list(GET fields 2 arguments)
    list(GET fields 3 code)
    list(GET fields 4 out_pattern)
    list(GET fields 5 err_pattern)
    string(REPLACE "," ";" arguments "${arguments}")
    execute_process(
        COMMAND ${CMAKE_COMMAND} -E env ${${environment}} HOME=${home_dir}
                XDG_CONFIG_HOME=${home_dir}/.config ${program} ${arguments}
        RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 60)
    # Qt's own notes (a missing runtime folder) are not the program's output.
    string(REGEX REPLACE "QStandardPaths: [^\n]*\n" "" err "${err}")
    if(NOT result STREQUAL code)
        message(SEND_ERROR "${name}: exit code ${result}, expected ${code}\n${out}${err}")
    endif()
    if(NOT out MATCHES "${out_pattern}")
        message(SEND_ERROR "${name}: standard output\n${out}\ndoes not match ${out_pattern}")
    endif()
    if(NOT err MATCHES "${err_pattern}")
        message(SEND_ERROR "${name}: standard error\n${err}\ndoes not match ${err_pattern}")
    endif()
endforeach()

# None of these runs is a session: nothing is saved.
file(GLOB_RECURSE written ${home_dir}/* ${bin_dir}/*)
list(REMOVE_ITEM written ${program})
if(written)
    message(SEND_ERROR "the runs wrote ${written}")
endif()
