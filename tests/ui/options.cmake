halvestine_gui_test(options_tests SOURCES ${CMAKE_CURRENT_LIST_DIR}/options_sheet_test.cpp)
