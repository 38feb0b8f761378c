# The training run of the instrumented tutor (cmake -P): a fresh profile from its run on
# generated equations. PROFILE, TUTOR, GENERATOR and INPUT are given on the command line.
file(REMOVE_RECURSE ${PROFILE})
# A seed of its own: the bench and the tests use others.
execute_process(COMMAND ${GENERATOR} 20000 1 OUTPUT_FILE ${INPUT} RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the training equations could not be generated: ${status}")
endif()
execute_process(COMMAND ${TUTOR} INPUT_FILE ${INPUT} OUTPUT_FILE /dev/null
                RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the instrumented tutor failed on the training equations: ${status}")
endif()
