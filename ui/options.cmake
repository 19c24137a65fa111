# The options sheet "Параметры" and its two pages.
target_sources(halvestine_ui PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/data_exchange.cpp
    ${CMAKE_CURRENT_LIST_DIR}/data_exchange.h
    ${CMAKE_CURRENT_LIST_DIR}/notify_page.cpp
    ${CMAKE_CURRENT_LIST_DIR}/notify_page.h
    ${CMAKE_CURRENT_LIST_DIR}/options_page.cpp
    ${CMAKE_CURRENT_LIST_DIR}/options_page.h
    ${CMAKE_CURRENT_LIST_DIR}/options_sheet.h
    ${CMAKE_CURRENT_LIST_DIR}/other_page.cpp
    ${CMAKE_CURRENT_LIST_DIR}/other_page.h
)
