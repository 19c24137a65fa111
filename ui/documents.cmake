# The built-in texts, the version block and the About box.
target_sources(halvestine_ui PRIVATE
    about_box.cpp
    about_box.h
    built_in_documents.cpp
    built_in_documents.h
    version_info.cpp
    version_info.h
)

# The version block carries the project's one version number; its fixed form has four parts.
set(FIXED_VERSION
    "${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR}.0.${PROJECT_VERSION_PATCH}")
configure_file(version_block.inc.in ${CMAKE_CURRENT_BINARY_DIR}/generated/version_block.inc @ONLY)
target_include_directories(halvestine_ui PRIVATE ${CMAKE_CURRENT_BINARY_DIR}/generated)

# The texts are written in UTF-8 and stored as Windows-1251 with CR LF, as the program shows them.
set(_halvestine_text_dir ${CMAKE_CURRENT_BINARY_DIR}/texts)
set(_halvestine_texts)
foreach(number 132 133)
    set(_source ${PROJECT_SOURCE_DIR}/resources/texts/${number}.txt)
    set(_output ${_halvestine_text_dir}/${number})
    add_custom_command(
        OUTPUT ${_output}
        COMMAND ${CMAKE_COMMAND} -DINPUT=${_source} -DOUTPUT=${_output}
                -P ${PROJECT_SOURCE_DIR}/resources/texts/encode_text.cmake
        DEPENDS ${_source} ${PROJECT_SOURCE_DIR}/resources/texts/encode_text.cmake
        COMMENT "Encoding built-in text ${number} in Windows-1251"
        VERBATIM)
    list(APPEND _halvestine_texts ${_output})
endforeach()
qt_add_resources(halvestine_ui halvestine_texts
    PREFIX /texts
    BASE ${_halvestine_text_dir}
    FILES ${_halvestine_texts}
)
