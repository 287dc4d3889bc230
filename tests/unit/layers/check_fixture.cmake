# cmake -DCHECK=<check_dependencies.cmake> -DFIXTURE=<fixtures/src> -P check_fixture.cmake
# Runs the dependency check on a small tree that crosses its lines on purpose and
# requires exactly the expected complaints: the folder without README, the README
# without a "Depends on:" line, and the three includes that cross (one in a
# subfolder, one of a folder named only after the paragraph ends). Folders named
# on the wrapped line, the folder itself, and includes of no src folder pass.
execute_process(COMMAND ${CMAKE_COMMAND} -DSRC_DIR=${FIXTURE} -P ${CHECK}
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(status EQUAL 0)
    message(FATAL_ERROR "the check passed a tree that crosses its lines:\n${out}${err}")
endif()
set(expected
    "src/bare/: no README.md saying what the folder depends on"
    "src/noline/README.md: no line starting \"Depends on:\""
    "src/top/sub/deep.cpp:1: #include \"bare/bare.h\" crosses into bare/, which src/top/README.md's \"Depends on:\" line does not name"
    "src/top/uses.cpp:3: #include \"bare/bare.h\" crosses into bare/, which src/top/README.md's \"Depends on:\" line does not name"
    "src/top/uses.cpp:6: #include \"noline/thing.h\" crosses into noline/, which src/top/README.md's \"Depends on:\" line does not name")
string(REGEX MATCHALL "src/[^\n]*" reported "${err}")
if(NOT reported STREQUAL expected)
    string(REPLACE ";" "\n" wanted "${expected}")
    string(REPLACE ";" "\n" got "${reported}")
    message(FATAL_ERROR "expected these complaints:\n${wanted}\ngot:\n${got}")
endif()
message(STATUS "the check names every crossing of the fixture and nothing else")
