# cmake -DPROGRAM=<built program> -DNAME=<name> -DSUMMARY=<one line> -DVERSION=<v>
#       [-DCOMMANDS=ON] -DOUTPUT=<file.1> -P ManPage.cmake
# A manual page made from the program's own --help (and, with COMMANDS, from
# `help COMMAND` of every command its help lists), kept as the program prints it.

function(roff_escape text out)
    string(REPLACE "\\" "\\e" text "${text}")
    string(REPLACE "-" "\\-" text "${text}")
    # A line may not start with a control character.
    string(REGEX REPLACE "\n([.'])" "\n\\\\&\\1" text "${text}")
    string(REGEX REPLACE "^([.'])" "\\\\&\\1" text "${text}")
    set(${out} "${text}" PARENT_SCOPE)
endfunction()

function(program_output out)
    execute_process(COMMAND ${ARGN} OUTPUT_VARIABLE text ERROR_VARIABLE text
                    RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "${ARGN} failed (${status}): ${text}")
    endif()
    string(STRIP "${text}" text)
    set(${out} "${text}" PARENT_SCOPE)
endfunction()

set(ENV{QT_QPA_PLATFORM} offscreen)
program_output(help ${PROGRAM} --help)
# The usage line names the program by the path it was started with.
string(REPLACE "${PROGRAM}" "${NAME}" help "${help}")
roff_escape("${help}" help_roff)
roff_escape("${SUMMARY}" summary_roff)
string(REPLACE "-" "\\-" name_roff "${NAME}")
string(TOUPPER "${NAME}" title)

set(page ".TH ${title} 1 \"\" \"zimu ${VERSION}\" \"User Commands\"\n")
string(APPEND page ".SH NAME\n${name_roff} \\- ${summary_roff}\n")
string(APPEND page ".SH DESCRIPTION\n.nf\n${help_roff}\n.fi\n")

if(COMMANDS)
    # "  ports" / "  send HEX ...": the command names of the help's list.
    string(REGEX MATCH "\nCommands:\n.*" listed "${help}")
    string(REGEX MATCHALL "\n  [a-z][a-z-]*" names "${listed}")
    string(APPEND page ".SH COMMANDS\n")
    foreach(name ${names})
        string(STRIP "${name}" name)
        program_output(command_help ${PROGRAM} help ${name})
        roff_escape("${command_help}" command_roff)
        string(REPLACE "-" "\\-" name_escaped "${name}")
        string(APPEND page ".SS ${name_escaped}\n.nf\n${command_roff}\n.fi\n")
    endforeach()
endif()

string(APPEND page ".SH SEE ALSO\n")
string(APPEND page "zimu(1), zimu\\-cli(1), zimu\\-sim(1); /usr/share/doc/zimu\n")
file(WRITE ${OUTPUT} "${page}")
