# Writes the page: the template with the style, the module's script, the tutor's constants
# and the page's script put in where it names them (@STYLE@, @MODULE@, @CONSTANTS@,
# @SCRIPT@), the sheet's script after the page's. The constants are what the module's
# ichijiConstants() gives, run under Node (NODE): the level names, limits and prompts that
# the scripts share with the tutor. Beside the page the service worker, named after the
# page's hash so that a new page replaces what browsers kept of the old.
cmake_minimum_required(VERSION 3.25)
file(READ ${TEMPLATE} page)
file(READ ${STYLE} style)
file(READ ${MODULE} module)
file(READ ${SCRIPT} script)
file(READ ${SHEET_SCRIPT} sheet_script)
string(APPEND script "${sheet_script}")
execute_process(
  COMMAND ${NODE} -e "require(process.argv[1])({}).then((m) => process.stdout.write(m.UTF8ToString(m._ichijiConstants())))" ${MODULE}
  OUTPUT_VARIABLE constants RESULT_VARIABLE status)
if(NOT status EQUAL 0 OR constants STREQUAL "")
  message(FATAL_ERROR "the module gave no constants (${status})")
endif()
foreach(part module script constants)
  string(FIND "${${part}}" "</script" at)
  if(NOT at EQUAL -1)
    message(FATAL_ERROR "${part} holds </script, which would end its script element")
  endif()
endforeach()
string(REPLACE "@STYLE@" "${style}" page "${page}")
string(REPLACE "@MODULE@" "${module}" page "${page}")
string(REPLACE "@CONSTANTS@" "${constants}" page "${page}")
string(REPLACE "@SCRIPT@" "${script}" page "${page}")
file(WRITE ${OUTPUT} "${page}")

string(SHA256 version "${page}")
string(SUBSTRING "${version}" 0 16 version)
file(READ ${WORKER} worker)
string(REPLACE "@VERSION@" "${version}" worker "${worker}")
get_filename_component(dir ${OUTPUT} DIRECTORY)
file(WRITE ${dir}/sw.js "${worker}")
