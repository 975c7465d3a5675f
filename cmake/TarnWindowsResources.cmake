# tarn_windows_resources(<target> DESCRIPTION <text> [MANIFEST CONSOLE|WINDOW|OWN])
# Gives a Windows program what Explorer and the loader read from it: the version information
# ("Details": product and file version from the project's version, product name, description,
# company, copyright from LICENSE), the icon (data/tarn.ico, made by scripts/make-icon) and an
# application manifest. MANIFEST WINDOW adds common controls 6 to the manifest of a console
# program; OWN leaves the manifest to the target's own resources, since a program holds one.

if(NOT WIN32)
    return()
endif()
enable_language(RC)

file(READ ${PROJECT_SOURCE_DIR}/LICENSE tarn_license)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/LICENSE)
if(NOT tarn_license MATCHES "\n(Copyright \\(c\\) [^\n]+)\n")
    message(FATAL_ERROR "LICENSE: no \"Copyright (c) ...\" line")
endif()
set(TARN_WINDOWS_COPYRIGHT "${CMAKE_MATCH_1}")

function(tarn_windows_resources target)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "DESCRIPTION;MANIFEST" "")
    if(NOT arg_DESCRIPTION)
        message(FATAL_ERROR "tarn_windows_resources(${target}): no DESCRIPTION")
    endif()
    if(NOT arg_MANIFEST)
        set(arg_MANIFEST CONSOLE)
    endif()
    if(NOT arg_MANIFEST MATCHES "^(CONSOLE|WINDOW|OWN)$")
        message(FATAL_ERROR "tarn_windows_resources(${target}): MANIFEST ${arg_MANIFEST}")
    endif()

    set(TARN_NAME ${target})
    set(TARN_FILE_NAME ${target}.exe)
    set(TARN_DESCRIPTION "${arg_DESCRIPTION}")
    set(TARN_PRODUCT Tarn)
    set(TARN_COMPANY Brindle)
    set(TARN_COPYRIGHT "${TARN_WINDOWS_COPYRIGHT}")
    set(TARN_ICON ${PROJECT_SOURCE_DIR}/data/tarn.ico)
    set(TARN_VERSION_COMMAS
        "${PROJECT_VERSION_MAJOR},${PROJECT_VERSION_MINOR},${PROJECT_VERSION_PATCH},0")
    set(TARN_VERSION_DOTS
        "${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR}.${PROJECT_VERSION_PATCH}.0")

    set(out ${PROJECT_BINARY_DIR}/generated/resources/${target})
    set(TARN_MANIFEST_LINE "")
    if(NOT arg_MANIFEST STREQUAL "OWN")
        set(TARN_MANIFEST_DEPENDENCY "")
        if(arg_MANIFEST STREQUAL "WINDOW")
            # The themed controls; without this a window gets those of Windows 95.
            string(CONCAT TARN_MANIFEST_DEPENDENCY
                "  <dependency>\n    <dependentAssembly>\n"
                "      <assemblyIdentity type=\"win32\" name=\"Microsoft.Windows.Common-Controls\" "
                "version=\"6.0.0.0\"\n                        processorArchitecture=\"*\" "
                "publicKeyToken=\"6595b64144ccf1df\" language=\"*\"/>\n"
                "    </dependentAssembly>\n  </dependency>\n")
        endif()
        configure_file(${PROJECT_SOURCE_DIR}/cmake/windows/app.manifest.in
            ${out}/${target}.exe.manifest @ONLY)
        set(TARN_MANIFEST_LINE
            "CREATEPROCESS_MANIFEST_RESOURCE_ID RT_MANIFEST \"${out}/${target}.exe.manifest\"")
    endif()
    configure_file(${PROJECT_SOURCE_DIR}/cmake/windows/resources.rc.in ${out}/resources.rc @ONLY)
    target_sources(${target} PRIVATE ${out}/resources.rc)
    # The compiler of resources does not report what a file includes.
    set_property(SOURCE ${out}/resources.rc APPEND PROPERTY OBJECT_DEPENDS ${TARN_ICON})
    if(NOT arg_MANIFEST STREQUAL "OWN")
        set_property(SOURCE ${out}/resources.rc APPEND PROPERTY OBJECT_DEPENDS
            ${out}/${target}.exe.manifest)
    endif()
endfunction()
