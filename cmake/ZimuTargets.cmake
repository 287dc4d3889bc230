# zimu_add_test(NAME <name> SOURCES <files...> LIBS <targets...> [GUI] [LABELS <labels...>])
# One GoogleTest program; every test in it becomes its own ctest entry.
# GUI programs get a QApplication (offscreen), the others a QCoreApplication.
# End-to-end tests find the programs through ZIMU_SIM_PATH and ZIMU_CLI_PATH.
function(zimu_add_test)
    cmake_parse_arguments(T "GUI" "NAME" "SOURCES;LIBS;LABELS" ${ARGN})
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
    # An empty LABELS value would swallow the next property name, so add it only when
    # given. Discovery loses list separators, so several labels become one "e2e-sim"
    # label; ctest -L takes a regular expression, so -L sim and -L e2e both find it.
    set(properties ENVIRONMENT "QT_QPA_PLATFORM=offscreen" TIMEOUT 300)
    if(T_LABELS)
        list(JOIN T_LABELS "-" label)
        list(APPEND properties LABELS "${label}")
    endif()
    gtest_discover_tests(${T_NAME}
        DISCOVERY_MODE PRE_TEST
        PROPERTIES ${properties})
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
