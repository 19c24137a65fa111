halvestine_gui_test(ui_documents_tests
    SOURCES about_box_test.cpp built_in_documents_test.cpp version_info_test.cpp)
target_compile_definitions(ui_documents_tests PRIVATE
    HALVESTINE_TEXTS_DIR="${PROJECT_SOURCE_DIR}/resources/texts")

halvestine_gui_test(ui_documents_window_tests SOURCES documents_window_test.cpp)
