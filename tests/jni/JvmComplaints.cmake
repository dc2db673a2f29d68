# What a JVM test must never print: -Xcheck:jni's warnings and errors, or an uncaught exception.
# Appends one line per complaint found in TEXT to the variable named PROBLEMS, naming WHERE.
function(pb_jvm_complaints text where pb_problems_var)
  set(found "${${pb_problems_var}}")
  foreach(jvm_complaint "WARNING in native method" "FATAL ERROR in native method" "Exception in thread")
    string(FIND "${text}" "${jvm_complaint}" at)
    if(NOT at EQUAL -1)
      string(APPEND found "the JVM said \"${jvm_complaint}\" (${where})\n")
    endif()
  endforeach()
  set(${pb_problems_var} "${found}" PARENT_SCOPE)
endfunction()
