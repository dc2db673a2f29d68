cmake_minimum_required(VERSION 3.20)
# Plays the runner's tour in the JVM twice, with the module's draws seeded as the runner's:
# from an archive laid out as an app's package (no asset folder) and from the asset folder. The
# folder run's sound, pulled through the device's entry, must be the runner's --audio-out
# (SHOTS/tour.wav) sample for sample.
# Each run must pass its own checks (every shot as the runner's); the two runs must make the
# same host calls frame by frame and the same platform log, the file names as each source
# spells them aside. Prints how long each run took.
set(problems "")
foreach(source archive folder)
  set(work ${WORK}/${source})
  file(REMOVE_RECURSE ${work})
  file(MAKE_DIRECTORY ${work})
  if(source STREQUAL "archive")
    # The files to pack are listed here: a 32-bit JVM under qemu cannot list a folder of a 64-bit
    # file system (the directory offsets overflow its 32 bits).
    file(GLOB_RECURSE packed RELATIVE ${ASSETS} LIST_DIRECTORIES false ${ASSETS}/*)
    list(SORT packed)
    list(JOIN packed "\n" packed)
    file(WRITE ${work}/package-files.txt "${packed}\n")
  endif()
  # The folder run also hears the runner's sound of the tour, sample for sample.
  set(sound "")
  if(source STREQUAL "folder")
    set(sound ${SHOTS}/tour.wav)
  endif()
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env PB_LOGCAT_FILE=${work}/logcat.txt PB_RANDOM_SEED=${SEED}
            ${JAVA} -Xcheck:jni -Djava.library.path=${LIBRARY_PATH} -cp ${CLASS_PATH}
            pbtest.TourTest ${source} ${ASSETS} ${work} ${SCRIPT} ${SHOTS} ${work}/trace.txt ${sound}
    OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
  file(WRITE ${work}/stdout.txt "${out}")
  file(WRITE ${work}/stderr.txt "${err}")
  message("${out}")
  if(NOT rc EQUAL 0)
    string(APPEND problems "the tour from the ${source} exited with ${rc} (${work}/stdout.txt, stderr.txt)\n")
  endif()
  foreach(jvm_complaint "WARNING in native method" "FATAL ERROR in native method" "Exception in thread")
    string(FIND "${out}${err}" "${jvm_complaint}" at)
    if(NOT at EQUAL -1)
      string(APPEND problems "the JVM said \"${jvm_complaint}\" in the tour from the ${source}\n")
    endif()
  endforeach()
  file(READ ${work}/trace.txt trace_${source})
  file(READ ${work}/logcat.txt log_${source})
endforeach()

# The folder run names its files by absolute path, the archive run by their place in the package.
string(REPLACE "${ASSETS}/" "assets/" log_folder "${log_folder}")
if(NOT trace_archive STREQUAL trace_folder)
  string(APPEND problems "the host calls differ between the runs (${WORK}/archive/trace.txt, ${WORK}/folder/trace.txt)\n")
endif()
if(NOT log_archive STREQUAL log_folder)
  string(APPEND problems "the platform log differs between the runs (${WORK}/archive/logcat.txt, ${WORK}/folder/logcat.txt)\n")
endif()
if(trace_archive STREQUAL "")
  string(APPEND problems "the tour made no host call\n")
endif()
if(problems)
  message(FATAL_ERROR "${problems}")
endif()
