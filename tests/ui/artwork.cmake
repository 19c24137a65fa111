halvestine_gui_test(ui_artwork_tests
    SOURCES artwork_test.cpp lock_keys_test.cpp sound_player_test.cpp)
