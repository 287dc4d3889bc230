# zimu_add_test(NAME <name> SOURCES <files...> LIBS <targets...> [GUI]
#               [SCREENS <names...>] [LABELS <labels...>])
# One GoogleTest program; every test in it becomes its own ctest entry, labelled with
# its kind (unit, e2e or gui: the folder tests/<kind>/ it lives in) and any LABELS.
# GUI programs get a QApplication (offscreen), the others a QCoreApplication. The
# offscreen screen is tests/support/screens/desktop-1280x1024.json; with SCREENS the
# program runs once on each named screen, its tests named "<screen>.<test>".
# End-to-end tests find the programs through ZIMU_SIM_PATH and ZIMU_CLI_PATH.
function(zimu_add_test)
    cmake_parse_arguments(T "GUI" "NAME" "SOURCES;LIBS;LABELS;SCREENS" ${ARGN})
    file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR}/tests ${CMAKE_CURRENT_SOURCE_DIR})
    string(REGEX MATCH "^[^/]+" kind "${folder}")
    if(NOT kind MATCHES "^(unit|e2e|gui)$")
        message(FATAL_ERROR "${T_NAME}: tests live below tests/unit, tests/e2e or tests/gui")
    endif()
    set(labels ${kind} ${T_LABELS})
    list(REMOVE_DUPLICATES labels)

    add_executable(${T_NAME} ${T_SOURCES})
    if(T_GUI)
        set(main zimu_gui_test_main)
    else()
        set(main zimu_test_main)
    endif()
    target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} ${main} GTest::gtest GTest::gmock)
    target_compile_definitions(${T_NAME} PRIVATE
        ZIMU_SIM_PATH="$<TARGET_FILE:zimu-sim>"
        ZIMU_CLI_PATH="$<TARGET_FILE:zimu-cli>"
        ZIMU_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
    add_dependencies(${T_NAME} zimu-sim zimu-cli)
    zimu_use_test_pch(${T_NAME})
    if(T_SCREENS)
        set(screens ${T_SCREENS})
    else()
        set(screens desktop-1280x1024)
    endif()
    foreach(screen ${screens})
        set(screen_file ${PROJECT_SOURCE_DIR}/tests/support/screens/${screen}.json)
        if(NOT EXISTS ${screen_file})
            message(FATAL_ERROR "${T_NAME}: no screen ${screen_file}")
        endif()
        if(T_SCREENS)
            set(list_name ${T_NAME}_${screen}_tests)
            set(prefix "${screen}.")
        else()
            set(list_name ${T_NAME}_tests)
            set(prefix "")
        endif()
        # Discovery passes PROPERTIES on as a flat list, which would split several labels
        # apart; a file that ctest reads after the discovery sets them as a real list.
        gtest_discover_tests(${T_NAME}
            DISCOVERY_MODE PRE_TEST
            TEST_PREFIX "${prefix}"
            TEST_LIST ${list_name}
            PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen:configfile=${screen_file}"
                TIMEOUT 300)
        set(label_file ${CMAKE_CURRENT_BINARY_DIR}/${list_name}_labels.cmake)
        file(WRITE ${label_file}
            "if(NOT \"\${${list_name}}\" STREQUAL \"\")\n"
            "    set_tests_properties(\${${list_name}} PROPERTIES LABELS \"${labels}\")\n"
            "endif()\n")
        set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${label_file})
    endforeach()
endfunction()

# zimu_use_test_pch(<target>): compiles target with the tests' precompiled headers
# (tests/support) when ZIMU_TEST_PCH is on.
function(zimu_use_test_pch target)
    if(ZIMU_TEST_PCH)
        target_precompile_headers(${target} REUSE_FROM zimu_test_main)
    endif()
endfunction()

# zimu_check_moc(<directory>): stops the configuration when a target below directory
# declares a Q_OBJECT class (in a source or the header beside it) but does not run moc,
# which would otherwise show up only as a missing vtable at link time.
function(zimu_check_moc directory)
    get_property(targets DIRECTORY ${directory} PROPERTY BUILDSYSTEM_TARGETS)
    foreach(target ${targets})
        get_target_property(type ${target} TYPE)
        get_target_property(automoc ${target} AUTOMOC)
        if(automoc OR type STREQUAL "INTERFACE_LIBRARY" OR type STREQUAL "UTILITY")
            continue()
        endif()
        get_target_property(sources ${target} SOURCES)
        get_target_property(source_dir ${target} SOURCE_DIR)
        foreach(source ${sources})
            if(source MATCHES "\\$<")
                continue()
            endif()
            cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY ${source_dir})
            cmake_path(REPLACE_EXTENSION source LAST_ONLY .h OUTPUT_VARIABLE header)
            foreach(file IN ITEMS ${source} ${header})
                if(EXISTS ${file})
                    file(STRINGS ${file} declared REGEX "Q_OBJECT" LIMIT_COUNT 1)
                    if(declared)
                        message(FATAL_ERROR "${file} declares Q_OBJECT, but target ${target} "
                                            "does not run moc: set AUTOMOC ON for it")
                    endif()
                endif()
            endforeach()
        endforeach()
    endforeach()
    get_property(subdirectories DIRECTORY ${directory} PROPERTY SUBDIRECTORIES)
    foreach(subdirectory ${subdirectories})
        zimu_check_moc(${subdirectory})
    endforeach()
endfunction()
