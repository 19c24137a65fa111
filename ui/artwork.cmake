# The window's artwork (toolbar images and icon), its lock-key indicators and its sound player.
find_package(X11 REQUIRED)

target_sources(halvestine_ui PRIVATE
    artwork.cpp
    artwork.h
    lock_keys.cpp
    lock_keys.h
    lock_keys_x11.cpp
    lock_keys_x11.h
    sound_player.cpp
    sound_player.h
    system_sound_player.h
)
target_link_libraries(halvestine_ui PRIVATE X11::X11)

set(_halvestine_images
    icon_16.xpm
    icon_32.xpm
    toolbar_0_open.xpm
    toolbar_1_previous.xpm
    toolbar_2_next.xpm
    toolbar_3_answer.xpm
    toolbar_4_cut.xpm
    toolbar_5_copy.xpm
    toolbar_6_paste.xpm
    toolbar_7_options.xpm
    toolbar_8_about.xpm
)
list(TRANSFORM _halvestine_images PREPEND ${PROJECT_SOURCE_DIR}/resources/images/)
qt_add_resources(halvestine_ui halvestine_images
    PREFIX /images
    BASE ${PROJECT_SOURCE_DIR}/resources/images
    FILES ${_halvestine_images}
)
