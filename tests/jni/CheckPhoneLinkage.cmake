cmake_minimum_required(VERSION 3.20)
# Fails when LIBRARY, the device library, calls anything of SDL or its libraries
# (`nm -D --undefined-only`: no SDL_, IMG_, TTF_ or Mix_ symbol; SDL's Android build expects its
# own Java activity, which the module never has), or needs a shared library of SDL's or one
# that is neither one the device library bundles (BUNDLED, the list of docs/host.md) nor one
# every phone has (PHONE).
execute_process(COMMAND ${NM} -D --undefined-only ${LIBRARY} OUTPUT_VARIABLE table RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "${NM} could not read ${LIBRARY}")
endif()
string(REGEX MATCHALL "[ \t](SDL|IMG|TTF|Mix)_[A-Za-z0-9_]+" sdl_calls "${table}")
if(sdl_calls)
  string(STRIP "${sdl_calls}" sdl_calls)
  list(REMOVE_DUPLICATES sdl_calls)
  message(FATAL_ERROR "${LIBRARY} calls SDL: ${sdl_calls}")
endif()

execute_process(COMMAND ${READELF} -d ${LIBRARY} OUTPUT_VARIABLE dynamic RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "${READELF} could not read ${LIBRARY}")
endif()
string(REGEX MATCHALL "Shared library: \\[[^]]+\\]" needed "${dynamic}")
set(strangers "")
foreach(entry IN LISTS needed)
  # libSDL2-2.0.so.0 is "SDL2-2"; the dynamic loader (ld-linux-x86-64.so.2) keeps its "ld-".
  string(REGEX REPLACE "Shared library: \\[(lib)?([^].]+)[^]]*\\]" "\\2" name "${entry}")
  if(name MATCHES "SDL")
    message(FATAL_ERROR "${LIBRARY} needs SDL's ${entry}")
  endif()
  if(NOT name IN_LIST BUNDLED AND NOT name IN_LIST PHONE)
    list(APPEND strangers "${name}")
  endif()
endforeach()
if(strangers)
  message(FATAL_ERROR "${LIBRARY} needs libraries neither bundled nor on every phone: ${strangers}")
endif()
