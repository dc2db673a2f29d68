cmake_minimum_required(VERSION 3.20)
# Runs the JVM test of the module's sound, each run in a fresh folder: once on the tone assets
# with every check, then twice on the book's own assets with one seed, which must hear the same
# samples.
include(${CMAKE_CURRENT_LIST_DIR}/JvmComplaints.cmake)
string(RANDOM LENGTH 8 run_id)
set(work "${WORK}-${run_id}")
file(REMOVE_RECURSE ${work})
set(problems "")
foreach(run tones 1 2)
  set(mode book)
  if(run STREQUAL "tones")
    set(mode tones)
  endif()
  file(MAKE_DIRECTORY ${work}/run${run})
  if(mode STREQUAL "tones")
    # The copy whose sounds the test turns into tones is made here: a 32-bit JVM under qemu
    # cannot list a folder of a 64-bit file system.
    file(COPY ${ASSETS}/ DESTINATION ${work}/run${run}/art)
  endif()
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env PB_RANDOM_SEED=7
            ${JAVA} -Xcheck:jni -Djava.library.path=${LIBRARY_PATH} -cp ${CLASS_PATH}
            pbtest.AudioPullTest ${mode} ${ASSETS} ${MANIFEST} ${work}/run${run} ${work}/run${run}.pcm
    OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
  file(WRITE ${work}/run${run}/stderr.txt "${err}")
  message("${out}")
  if(NOT rc EQUAL 0)
    string(APPEND problems "run ${run} exited with ${rc} (its log: ${work}/run${run}/stderr.txt)\n")
  endif()
  pb_jvm_complaints("${out}${err}" "${work}/run${run}/stderr.txt" problems)
endforeach()
if(EXISTS ${work}/run1.pcm AND EXISTS ${work}/run2.pcm)
  file(SHA256 ${work}/run1.pcm first)
  file(SHA256 ${work}/run2.pcm second)
  if(NOT first STREQUAL second)
    string(APPEND problems "the two runs heard different samples (${work}/run1.pcm, run2.pcm)\n")
  endif()
endif()
if(problems)
  message(FATAL_ERROR "${problems}")
endif()
file(REMOVE_RECURSE ${work})
