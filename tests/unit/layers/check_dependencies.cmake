# cmake -DSRC_DIR=<dir> -P check_dependencies.cmake
# Every folder of SRC_DIR names the folders it may include in its README.md, on a line
# that starts "Depends on:" and runs on to the next blank line; a folder is written as
# `name/`. This fails, naming file:line, on every `#include "name/..."` of a folder's
# sources whose `name` is another folder of SRC_DIR that the line does not list.
if(NOT IS_DIRECTORY "${SRC_DIR}")
    message(FATAL_ERROR "check_dependencies: SRC_DIR '${SRC_DIR}' is not a folder")
endif()

file(GLOB entries LIST_DIRECTORIES true RELATIVE ${SRC_DIR} ${SRC_DIR}/*)
set(folders)
foreach(entry ${entries})
    if(IS_DIRECTORY ${SRC_DIR}/${entry})
        list(APPEND folders ${entry})
    endif()
endforeach()
list(SORT folders)

get_filename_component(shownRoot ${SRC_DIR} NAME)  # problems name files as src/folder/file
set(problems)
set(checkedFiles 0)
set(checkedIncludes 0)
foreach(folder ${folders})
    set(readme ${SRC_DIR}/${folder}/README.md)
    file(GLOB_RECURSE sources RELATIVE ${SRC_DIR}
         ${SRC_DIR}/${folder}/*.h ${SRC_DIR}/${folder}/*.hpp
         ${SRC_DIR}/${folder}/*.cpp ${SRC_DIR}/${folder}/*.cc)
    if(NOT EXISTS ${readme})
        if(sources)
            list(APPEND problems "${shownRoot}/${folder}/: no README.md saying what the folder depends on")
        endif()
        continue()
    endif()

    # The "Depends on:" paragraph: its first line and the lines after it up to a blank one.
    file(STRINGS ${readme} lines)
    set(paragraph "")
    set(inside FALSE)
    foreach(line IN LISTS lines)
        if(inside)
            if(line MATCHES "^[ \t]*$")
                break()
            endif()
            string(APPEND paragraph " ${line}")
        elseif(line MATCHES "^Depends on:")
            set(inside TRUE)
            set(paragraph "${line}")
        endif()
    endforeach()
    if(NOT inside)
        list(APPEND problems "${shownRoot}/${folder}/README.md: no line starting \"Depends on:\"")
        continue()
    endif()

    # Folders are words ending in "/" that do not continue a path ("tests/gui/" names tests/).
    set(allowed ${folder})
    string(REGEX MATCHALL "[^A-Za-z0-9_./-][a-z][a-z0-9_]*/" named " ${paragraph}")
    foreach(token ${named})
        string(REGEX REPLACE "^[^a-z]*([a-z][a-z0-9_]*)/$" "\\1" name "${token}")
        list(APPEND allowed ${name})
    endforeach()
    list(REMOVE_DUPLICATES allowed)

    foreach(source ${sources})
        math(EXPR checkedFiles "${checkedFiles} + 1")
        file(STRINGS ${SRC_DIR}/${source} includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
        if(NOT includes)
            continue()
        endif()
        # file(STRINGS) gives no line numbers: count them over the whole file.
        file(STRINGS ${SRC_DIR}/${source} all)
        set(number 0)
        foreach(line IN LISTS all)
            math(EXPR number "${number} + 1")
            if(NOT line MATCHES "^[ \t]*#[ \t]*include[ \t]*\"([^\"]*)\"")
                continue()
            endif()
            set(included "${CMAKE_MATCH_1}")
            if(NOT included MATCHES "^([^/]+)/")
                continue()
            endif()
            set(target "${CMAKE_MATCH_1}")
            math(EXPR checkedIncludes "${checkedIncludes} + 1")
            list(FIND folders "${target}" isFolder)
            list(FIND allowed "${target}" isAllowed)
            if(isFolder GREATER -1 AND isAllowed EQUAL -1)
                list(APPEND problems "${shownRoot}/${source}:${number}: #include \"${included}\" crosses into \
${target}/, which ${shownRoot}/${folder}/README.md's \"Depends on:\" line does not name")
            endif()
        endforeach()
    endforeach()
endforeach()

if(problems)
    # One unwrapped line each, so that file:line stays clickable.
    foreach(problem IN LISTS problems)
        message(NOTICE "${problem}")
    endforeach()
    list(LENGTH problems count)
    message(FATAL_ERROR "check_dependencies: ${count} problem(s) in ${SRC_DIR}")
endif()
message(STATUS "check_dependencies: ${checkedIncludes} folder includes in ${checkedFiles} "
               "files of ${SRC_DIR} stay within their README's \"Depends on:\" line")
