# The main window and the program itself.
target_sources(halvestine_ui PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/answer_view.h
    ${CMAKE_CURRENT_LIST_DIR}/app_commands.cpp
    ${CMAKE_CURRENT_LIST_DIR}/app_commands.h
    ${CMAKE_CURRENT_LIST_DIR}/command_target.h
    ${CMAKE_CURRENT_LIST_DIR}/dialog_band.cpp
    ${CMAKE_CURRENT_LIST_DIR}/dialog_band.h
    ${CMAKE_CURRENT_LIST_DIR}/dorvant_app.cpp
    ${CMAKE_CURRENT_LIST_DIR}/dorvant_app.h
    ${CMAKE_CURRENT_LIST_DIR}/frame_status_bar.cpp
    ${CMAKE_CURRENT_LIST_DIR}/frame_status_bar.h
    ${CMAKE_CURRENT_LIST_DIR}/key_map.cpp
    ${CMAKE_CURRENT_LIST_DIR}/key_map.h
    ${CMAKE_CURRENT_LIST_DIR}/main_frame.cpp
    ${CMAKE_CURRENT_LIST_DIR}/main_frame.h
    ${CMAKE_CURRENT_LIST_DIR}/qt_text.h
    ${CMAKE_CURRENT_LIST_DIR}/pane_view.cpp
    ${CMAKE_CURRENT_LIST_DIR}/pane_view.h
    ${CMAKE_CURRENT_LIST_DIR}/question_bar.cpp
    ${CMAKE_CURRENT_LIST_DIR}/question_bar.h
    ${CMAKE_CURRENT_LIST_DIR}/question_view.h
    ${CMAKE_CURRENT_LIST_DIR}/timer_bar.cpp
    ${CMAKE_CURRENT_LIST_DIR}/timer_bar.h
    ${CMAKE_CURRENT_LIST_DIR}/timer_progress.cpp
    ${CMAKE_CURRENT_LIST_DIR}/timer_progress.h
)

add_executable(halvestine ${CMAKE_CURRENT_LIST_DIR}/main.cpp)
target_link_libraries(halvestine PRIVATE halvestine_ui)
set_target_properties(halvestine PROPERTIES AUTOMOC ON)
halvestine_warnings(halvestine)
