cmake_minimum_required(VERSION 3.20)
# Runs the JVM test of the host contract, its draws seeded as the runner's moments (7), and checks what it printed: its own verdict, no
# warning of -Xcheck:jni, and each line of EXPECTED ("COUNT<tab>TEXT": TEXT occurs exactly
# COUNT times in the platform log the module wrote, as logcat shows it; "+" for at least once).
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
set(logcat ${WORK}/logcat.txt)
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env PB_LOGCAT_FILE=${logcat} PB_RANDOM_SEED=7 ${JAVA} -Xcheck:jni -Djava.library.path=${LIBRARY_PATH}
          -cp ${CLASS_PATH}
          pbtest.HostContractTest ${ASSETS} ${WORK} ${TRACKING_ID} ${SHOTS}
  OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
file(WRITE ${WORK}/stdout.txt "${out}")
file(WRITE ${WORK}/stderr.txt "${err}")
message("${out}")
set(problems "")
if(NOT rc EQUAL 0)
  string(APPEND problems "the JVM test exited with ${rc} (its log: ${WORK}/stderr.txt)\n")
endif()
include(${CMAKE_CURRENT_LIST_DIR}/JvmComplaints.cmake)
pb_jvm_complaints("${out}${err}" "${WORK}/stderr.txt" problems)

# Every line goes to the platform log; none is the module's own on standard error.
if("${err}" MATCHES "(^|\n)[DIWE]/[A-Za-z]+: ")
  string(APPEND problems "the module wrote its own log lines to standard error (${WORK}/stderr.txt)\n")
endif()
file(READ ${logcat} platform_log)

function(occurrences text needle out)
  set(n 0)
  string(LENGTH "${needle}" length)
  while(TRUE)
    string(FIND "${text}" "${needle}" at)
    if(at EQUAL -1)
      break()
    endif()
    math(EXPR n "${n} + 1")
    math(EXPR next "${at} + ${length}")
    string(SUBSTRING "${text}" ${next} -1 text)
  endwhile()
  set(${out} ${n} PARENT_SCOPE)
endfunction()

file(STRINGS ${EXPECTED} expectations REGEX "^[0-9+]+\t")
foreach(expectation IN LISTS expectations)
  string(REGEX MATCH "^([0-9+]+)\t(.*)$" ignored "${expectation}")
  set(wanted "${CMAKE_MATCH_1}")
  set(line "${CMAKE_MATCH_2}")
  occurrences("${platform_log}" "${line}" found)
  if((wanted STREQUAL "+" AND found EQUAL 0) OR (NOT wanted STREQUAL "+" AND NOT found EQUAL wanted))
    string(APPEND problems "the log has \"${line}\" ${found} times, not ${wanted}\n")
  endif()
endforeach()
if(problems)
  message(FATAL_ERROR "${problems}")
endif()
