# Window tests of the main frame, built with fakes for its dialogs and sounds.
halvestine_gui_test(ui_main_window_tests SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/fakes.h
    ${CMAKE_CURRENT_LIST_DIR}/frame_fixture.h
    ${CMAKE_CURRENT_LIST_DIR}/main_frame_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/quiz_keys_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/timer_display_test.cpp
)
target_compile_definitions(ui_main_window_tests PRIVATE
    HALVESTINE_EXAMPLES_DIR="${PROJECT_SOURCE_DIR}/examples")
