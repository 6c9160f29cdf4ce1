# The library "nimb": the types of the cloud-drive calls, generated from their Thrift files. The
# module and the suite both link it, so both components install it.

pkg_check_modules(Thrift REQUIRED IMPORTED_TARGET thrift)
find_program(THRIFT_COMPILER thrift REQUIRED)

function(add_nimb_library)
    set(moduleDir ${PROJECT_SOURCE_DIR}/src/cloudfile)
    set(schemas ${moduleDir}/nimb.thrift ${PROJECT_SOURCE_DIR}/platform/tlxlite/cloud/nimbreplies.thrift)
    set(outputDir ${PROJECT_BINARY_DIR}/generated)
    file(MAKE_DIRECTORY ${outputDir})

    add_suite_library(nimb)
    foreach(schema IN LISTS schemas)
        cmake_path(GET schema STEM name)
        set(outputs ${outputDir}/${name}_types.cpp ${outputDir}/${name}_types.h)
        add_custom_command(
            OUTPUT ${outputs}
            COMMAND ${THRIFT_COMPILER} --gen cpp:moveable_types -I ${moduleDir} -out ${outputDir} ${schema}
            # The compiler leaves a file alone when its text is unchanged.
            COMMAND ${CMAKE_COMMAND} -E touch ${outputs}
            DEPENDS ${schemas}
            VERBATIM
        )
        target_sources(nimb PRIVATE ${outputs})
    endforeach()

    install(TARGETS nimb DESTINATION ${SUITE_INSTALL_DIR} COMPONENT module)
    set_target_properties(nimb PROPERTIES AUTOMOC OFF CXX_VISIBILITY_PRESET default)
    target_include_directories(nimb SYSTEM PUBLIC ${outputDir})
    target_link_libraries(nimb PUBLIC PkgConfig::Thrift)
endfunction()

add_nimb_library()
