cmake_minimum_required(VERSION 3.20)
# The desktop runner plays SCRIPT headless from a fresh writable folder and leaves its shots in
# SHOTS, for the JVM test to compare its frames with.
file(REMOVE_RECURSE ${SHOTS})
file(MAKE_DIRECTORY ${SHOTS}/data)
execute_process(
  COMMAND ${RUNNER} --headless --seed 7 --lang it --data ${SHOTS}/data --script ${SCRIPT} --shots ${SHOTS}
  OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the runner exited with ${rc}:\n${err}")
endif()
