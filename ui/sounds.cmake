# The program's own warning signals: compiled in as :/sounds/..., and installed as files too.
# resources/sounds/make_signals.py writes them.
set(_halvestine_signals signal1.wav signal2.wav signal3.wav)
list(TRANSFORM _halvestine_signals PREPEND ${PROJECT_SOURCE_DIR}/resources/sounds/)
qt_add_resources(halvestine_ui halvestine_sounds
    PREFIX /sounds
    BASE ${PROJECT_SOURCE_DIR}/resources/sounds
    FILES ${_halvestine_signals}
)
include(GNUInstallDirs)
install(FILES ${_halvestine_signals} DESTINATION ${CMAKE_INSTALL_DATADIR}/halvestine/sounds)
