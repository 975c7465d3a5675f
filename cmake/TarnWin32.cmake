# The native Win32 window, tarn.exe: the Windows build's desktop program where no Qt for Windows
# can be had. Its dialogs come from the same Designer forms as the Qt window's: UiToRc.cmake turns
# each into a dialog template, its control identifiers and the looks a template cannot hold.

if(WIN32 AND NOT TARN_BUILD_UI)
    set(TARN_BUILD_WIN32_DEFAULT ON)
else()
    set(TARN_BUILD_WIN32_DEFAULT OFF)
endif()
option(TARN_BUILD_WIN32 "Build the native Win32 window tarn.exe" ${TARN_BUILD_WIN32_DEFAULT})
if(NOT TARN_BUILD_WIN32)
    return()
endif()
if(NOT WIN32)
    message(FATAL_ERROR "TARN_BUILD_WIN32 needs a Windows build")
endif()
enable_language(RC)

set(TARN_WIN32_GENERATED "${PROJECT_BINARY_DIR}/generated/win32")
set(TARN_WIN32_FORMS)
set(id_base 1000)
foreach(form form1 form2)
    set(out "${TARN_WIN32_GENERATED}/win32/${form}")
    add_custom_command(
        OUTPUT "${out}.rc" "${out}_ids.h" "${out}_looks.inc"
        COMMAND ${CMAKE_COMMAND} -DUI=${PROJECT_SOURCE_DIR}/src/ui/${form}.ui -DRC=${out}.rc
            -DIDS=${out}_ids.h -DLOOKS=${out}_looks.inc -DID_BASE=${id_base}
            -P ${PROJECT_SOURCE_DIR}/cmake/UiToRc.cmake
        DEPENDS ${PROJECT_SOURCE_DIR}/src/ui/${form}.ui ${PROJECT_SOURCE_DIR}/cmake/UiToRc.cmake
        COMMENT "Generating the ${form} dialog from ${form}.ui"
        VERBATIM)
    list(APPEND TARN_WIN32_FORMS "${out}.rc" "${out}_ids.h" "${out}_looks.inc")
    math(EXPR id_base "${id_base} + 1000")
endforeach()
# The program's icon, the one its version resources carry too.
configure_file(${PROJECT_SOURCE_DIR}/data/tarn.ico "${TARN_WIN32_GENERATED}/win32/tarn.ico" COPYONLY)
add_custom_target(tarn_win32_forms DEPENDS ${TARN_WIN32_FORMS})

# Everything but the program's entry, so that the tests drive the same windows.
file(GLOB TARN_WIN32_SOURCES CONFIGURE_DEPENDS src/win32/*.cpp)
list(REMOVE_ITEM TARN_WIN32_SOURCES ${PROJECT_SOURCE_DIR}/src/win32/main.cpp)
add_library(tarn_win32 STATIC ${TARN_WIN32_SOURCES})
tarn_layer_root(tarn_win32 PUBLIC win32)
add_dependencies(tarn_win32 tarn_win32_forms)
target_include_directories(tarn_win32 PUBLIC "${TARN_WIN32_GENERATED}")
target_link_libraries(tarn_win32 PUBLIC tarn_forms comctl32 uxtheme ole32 shell32 uuid)

# The resources (manifest and dialogs) of a program with the Win32 window; a static library
# would drop them, so each program compiles them.
function(tarn_win32_resources target)
    target_sources(${target} PRIVATE ${PROJECT_SOURCE_DIR}/src/win32/tarn.rc)
    target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR}/src/win32)
    set_property(SOURCE ${PROJECT_SOURCE_DIR}/src/win32/tarn.rc APPEND PROPERTY OBJECT_DEPENDS
        ${TARN_WIN32_FORMS} ${PROJECT_SOURCE_DIR}/src/win32/tarn.exe.manifest)
endfunction()

add_executable(tarn WIN32 src/win32/main.cpp)
target_link_libraries(tarn PRIVATE tarn_win32)
target_link_options(tarn PRIVATE -municode)
tarn_win32_resources(tarn)
# The program opens README.txt from its own folder.
configure_file(README.md ${PROJECT_BINARY_DIR}/README.txt COPYONLY)
