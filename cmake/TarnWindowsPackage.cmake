# The Windows packages, both from the same installation (the programs, README.txt, LICENSE.txt side
# by side): `cpack -G ZIP` gives tarn-<version>-win64.zip, a portable copy with portable.txt beside
# the programs; `cpack -G NSIS` gives tarn-<version>-win64-setup.exe, a per-machine installer
# into Program Files\Tarn, whose copy keeps the user's files in %LOCALAPPDATA%\Tarn.

# The window's resources, given here where every program is known (tarn-cli's where it is made):
# the Win32 window's own resources hold its manifest, the Qt window's do not.
if(TARGET tarn)
    if(TARGET tarn_win32)
        tarn_windows_resources(tarn DESCRIPTION "Tarn: prime numbers" MANIFEST OWN)
    else()
        tarn_windows_resources(tarn DESCRIPTION "Tarn: prime numbers" MANIFEST WINDOW)
    endif()
endif()

# The marker of a portable copy: in the zip, and in the build folder, whose programs the tests
# run in place.
configure_file(data/portable.txt ${PROJECT_BINARY_DIR}/portable.txt COPYONLY)
configure_file(data/portable.txt ${PROJECT_BINARY_DIR}/cpack/portable/portable.txt COPYONLY)
set(TARN_PORTABLE_STAGE ${PROJECT_BINARY_DIR}/cpack/portable)

set(CPACK_GENERATOR ZIP NSIS)
set(CPACK_PACKAGE_FILE_NAME tarn-${PROJECT_VERSION}-win64)
# What differs between the two generators, read by cpack for each.
configure_file(cmake/windows/CPackOptions.cmake.in ${PROJECT_BINARY_DIR}/cpack/options.cmake @ONLY)
set(CPACK_PROJECT_CONFIG_FILE ${PROJECT_BINARY_DIR}/cpack/options.cmake)

# CPack's own NSIS script, made for 64-bit Windows (NSIS makes 32-bit installers unless its first
# command says otherwise). Its two registry values (the installation and Start menu folders) go
# into the uninstall key instead of a key under the vendor's name: the installation writes nothing
# outside its folder, the Start menu and that key.
set(stock ${CMAKE_ROOT}/Modules/Internal/CPack/NSIS.template.in)
if(NOT EXISTS ${stock})
    set(stock ${CMAKE_ROOT}/Modules/NSIS.template.in)
endif()
file(READ ${stock} script)
set(uninstall_key "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall")
string(REPLACE "Software\\@CPACK_PACKAGE_VENDOR@\\@CPACK_PACKAGE_INSTALL_REGISTRY_KEY@"
    "${uninstall_key}\\@CPACK_PACKAGE_INSTALL_REGISTRY_KEY@" script "${script}")
# The finish page's run and read-me entries, where CPack would put its own run entry.
if(TARGET tarn)
    set(finish_page ${PROJECT_SOURCE_DIR}/cmake/windows/finish_page.nsh)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${finish_page})
    file(READ ${finish_page} finish_page)
    string(REPLACE "@CPACK_NSIS_INSTALLER_MUI_FINISHPAGE_RUN_CODE@" "${finish_page}" script
        "${script}")
endif()
# After the byte order mark, which tells makensis the script is UTF-8.
string(FIND "${script}" ";" first_comment)
string(SUBSTRING "${script}" 0 ${first_comment} bom)
string(SUBSTRING "${script}" ${first_comment} -1 script)
file(WRITE ${PROJECT_BINARY_DIR}/cpack/NSIS.template.in
    "${bom}Target amd64-unicode\n${script}")
set(CPACK_MODULE_PATH ${PROJECT_BINARY_DIR}/cpack)

set(CPACK_PACKAGE_INSTALL_DIRECTORY Tarn)
set(CPACK_PACKAGE_INSTALL_REGISTRY_KEY Tarn)
set(CPACK_NSIS_PACKAGE_NAME Tarn)
set(CPACK_NSIS_DISPLAY_NAME Tarn)
set(CPACK_NSIS_INSTALL_ROOT "$PROGRAMFILES64")
set(CPACK_NSIS_EXECUTABLES_DIRECTORY .)
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_NSIS_MUI_ICON ${PROJECT_SOURCE_DIR}/data/tarn.ico)
set(CPACK_NSIS_MUI_UNIICON ${PROJECT_SOURCE_DIR}/data/tarn.ico)
set(CPACK_NSIS_MANIFEST_DPI_AWARE ON)
set(CPACK_NSIS_URL_INFO_ABOUT ${CPACK_PACKAGE_HOMEPAGE_URL})
set(CPACK_NSIS_CONTACT ${CPACK_PACKAGE_CONTACT})
# Start menu: the window and the read-me ("Apps & features" shows the window's icon).
if(TARGET tarn)
    set(CPACK_NSIS_MENU_LINKS tarn.exe Tarn README.txt "Tarn read-me")
    set(CPACK_NSIS_INSTALLED_ICON_NAME tarn.exe)
else()
    set(CPACK_NSIS_MENU_LINKS README.txt "Tarn read-me")
    set(CPACK_NSIS_INSTALLED_ICON_NAME tarn-cli.exe)
endif()
