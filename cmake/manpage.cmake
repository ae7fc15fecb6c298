# Turns the usage text of `voyagotool --help` into the voyagotool(1) manual page, so the page
# and the tool's own help are one text. Run with -DTOOL=voyagotool -DOUT=voyagotool.1
# -DVERSION=x.y.
execute_process(COMMAND ${TOOL} --help OUTPUT_VARIABLE out ERROR_VARIABLE usage RESULT_VARIABLE status)
if(NOT usage MATCHES "^usage: voyagotool")
  message(FATAL_ERROR "voyagotool --help gave no usage text (status ${status})")
endif()

# roff: a backslash is written \e, and a line may not start with "." or "'".
string(REPLACE "\\" "\\e" usage "${usage}")
string(REGEX REPLACE "\n([.'])" "\n\\\\&\\1" usage "${usage}")
string(REGEX REPLACE "\n+$" "" usage "${usage}")

# The synopsis is the usage block up to the first empty line; the rest describes the commands.
string(FIND "${usage}" "\n\n" split)
string(SUBSTRING "${usage}" 0 ${split} synopsis)
math(EXPR rest_start "${split} + 2")
string(SUBSTRING "${usage}" ${rest_start} -1 description)
string(REGEX REPLACE "^usage: " "" synopsis "${synopsis}")
string(REGEX REPLACE "\n       " "\n" synopsis "${synopsis}")

file(WRITE ${OUT}
".TH VOYAGOTOOL 1 \"\" \"VOYAGO ${VERSION}\" \"User Commands\"\n"
".SH NAME\n"
"voyagotool \\- the command-line companion of VOYAGO\n"
".SH SYNOPSIS\n"
".nf\n"
"${synopsis}\n"
".fi\n"
".SH DESCRIPTION\n"
"voyagotool runs recorded NMEA 0183 input through the sentence assembly and the decoders of the\n"
"VOYAGO navigation program and offers its position and course calculations, printing JSON lines.\n"
".PP\n"
".nf\n"
"${description}\n"
".fi\n"
".SH SEE ALSO\n"
"voyago, the navigation program itself, and its help installed beside this page.\n")
