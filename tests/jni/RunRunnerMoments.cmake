cmake_minimum_required(VERSION 3.20)
# The desktop runner plays SCRIPT headless from a fresh writable folder and leaves its shots in
# SHOTS, for the JVM test to compare its frames with: seed SEED (7) and language LANG (it). With
# AUDIO_OUT, its sound goes there too.
if(NOT DEFINED SEED)
  set(SEED 7)
endif()
if(NOT DEFINED LANG)
  set(LANG it)
endif()
file(REMOVE_RECURSE ${SHOTS})
file(MAKE_DIRECTORY ${SHOTS}/data)
set(audio_out "")
if(DEFINED AUDIO_OUT)
  set(audio_out --audio-out ${AUDIO_OUT})
endif()
execute_process(
  COMMAND ${RUNNER} --headless --seed ${SEED} --lang ${LANG} --data ${SHOTS}/data --script ${SCRIPT} --shots ${SHOTS}
          ${audio_out}
  OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the runner exited with ${rc}:\n${err}")
endif()
