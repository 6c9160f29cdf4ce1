# A build lays out a small office suite:
#
#   suite/vantil-host, suite/lib*.so    the host and the platform libraries
#   suite/addons/<name>/<name>.so       the plug-ins, which are loaded by name
#
# The target "suite" builds all of it. An installation has the same layout under lib/vantil, in two
# components: "module", with its public headers, and "platform", the stand-ins beneath it.

set(SUITE_DIR ${PROJECT_BINARY_DIR}/suite)
set(SUITE_INSTALL_DIR lib/vantil)
add_custom_target(suite)

# A shared library that the host and the plug-ins link.
function(add_suite_library name)
    add_library(${name} SHARED ${ARGN})
    set_target_properties(${name} PROPERTIES
        LIBRARY_OUTPUT_DIRECTORY ${SUITE_DIR}
        INSTALL_RPATH $ORIGIN
    )
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/platform)
    target_link_options(${name} PRIVATE LINKER:--no-undefined)
    install(TARGETS ${name} DESTINATION ${SUITE_INSTALL_DIR})
endfunction()

# A plug-in. Its file has no "lib" prefix, because the file's name is the plug-in's name.
function(add_suite_addon name)
    add_library(${name} MODULE ${ARGN})
    set_target_properties(${name} PROPERTIES
        PREFIX ""
        LIBRARY_OUTPUT_DIRECTORY ${SUITE_DIR}/addons/${name}
        INSTALL_RPATH $ORIGIN/../..
    )
    target_link_options(${name} PRIVATE LINKER:--no-undefined)
    add_dependencies(suite ${name})
    install(TARGETS ${name} DESTINATION ${SUITE_INSTALL_DIR}/addons/${name})
endfunction()
