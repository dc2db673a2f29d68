cmake_minimum_required(VERSION 3.20)
# Fails if LIBRARY needs a mixer library or SDL's audio: on a phone SDL's sound needs SDL's own Java
# classes, and the module brings its own mixer.
execute_process(COMMAND ${NM} -D --undefined-only ${LIBRARY} OUTPUT_VARIABLE table RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "${NM} could not read ${LIBRARY}")
endif()
string(REGEX MATCHALL "[^\n]*(Mix_|SDL_[A-Za-z0-9_]*Audio)[^\n]*" found "${table}")
if(found)
  string(REPLACE ";" "\n" found "${found}")
  message(FATAL_ERROR "${LIBRARY} needs SDL's sound:\n${found}")
endif()
