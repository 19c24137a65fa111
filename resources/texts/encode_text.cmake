# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: The Halvestine project
# Turns a built-in text's UTF-8 source (LF line ends) into the bytes the program stores:
# Windows-1251, CR LF, no tab, no zero byte, ending with CR LF.
# cmake -DINPUT=<source.txt> -DOUTPUT=<stored text> -P encode_text.cmake
if(NOT INPUT OR NOT OUTPUT)
    message(FATAL_ERROR "encode_text.cmake needs -DINPUT=... and -DOUTPUT=...")
endif()

file(READ "${INPUT}" text)
file(SIZE "${INPUT}" size)
string(LENGTH "${text}" length)
if(NOT length EQUAL size)
    message(FATAL_ERROR "${INPUT}: a zero byte in the text")
endif()
foreach(forbidden "\t" "\r")
    string(FIND "${text}" "${forbidden}" at)
    if(NOT at EQUAL -1)
        string(SUBSTRING "${text}" 0 ${at} before)
        string(REGEX MATCHALL "\n" lines "${before}")
        list(LENGTH lines line)
        math(EXPR line "${line} + 1")
        message(FATAL_ERROR "${INPUT}:${line}: a tab or carriage return in the text")
    endif()
endforeach()
if(NOT text MATCHES "\n$" OR text MATCHES "\n\n$")
    message(FATAL_ERROR "${INPUT}: the text must end with exactly one line end")
endif()

string(REPLACE "\n" "\r\n" text "${text}")
get_filename_component(directory "${OUTPUT}" DIRECTORY)
file(MAKE_DIRECTORY "${directory}")
set(crlf "${OUTPUT}.utf8")
file(WRITE "${crlf}" "${text}")
# Without //TRANSLIT iconv stops at a character Windows-1251 cannot hold (a byte order mark
# too), and so does the build.
execute_process(
    COMMAND iconv -f UTF-8 -t CP1251 "${crlf}"
    OUTPUT_FILE "${OUTPUT}.tmp"
    ERROR_VARIABLE error
    RESULT_VARIABLE result)
file(REMOVE "${crlf}")
if(NOT result EQUAL 0)
    file(REMOVE "${OUTPUT}.tmp")
    message(FATAL_ERROR "${INPUT}: cannot be stored in Windows-1251: ${error}")
endif()
file(RENAME "${OUTPUT}.tmp" "${OUTPUT}")
