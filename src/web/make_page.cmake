# Writes the page: the template with the style, the module's script and the page's script
# put in where it names them (@STYLE@, @MODULE@, @SCRIPT@), the sheet's script after the
# page's; beside it the service worker, named after the page's hash so that a new page
# replaces what browsers kept of the old.
cmake_minimum_required(VERSION 3.25)
file(READ ${TEMPLATE} page)
file(READ ${STYLE} style)
file(READ ${MODULE} module)
file(READ ${SCRIPT} script)
file(READ ${SHEET_SCRIPT} sheet_script)
string(APPEND script "${sheet_script}")
foreach(part module script)
  string(FIND "${${part}}" "</script" at)
  if(NOT at EQUAL -1)
    message(FATAL_ERROR "${part} holds </script, which would end its script element")
  endif()
endforeach()
string(REPLACE "@STYLE@" "${style}" page "${page}")
string(REPLACE "@MODULE@" "${module}" page "${page}")
string(REPLACE "@SCRIPT@" "${script}" page "${page}")
file(WRITE ${OUTPUT} "${page}")

string(SHA256 version "${page}")
string(SUBSTRING "${version}" 0 16 version)
file(READ ${WORKER} worker)
string(REPLACE "@VERSION@" "${version}" worker "${worker}")
get_filename_component(dir ${OUTPUT} DIRECTORY)
file(WRITE ${dir}/sw.js "${worker}")
