# Builds a variant of a jar for start-up failure tests: the classes of BASE_JAR, less REMOVE
# (entries relative to the jar root), plus the files under ADD_DIR, plus the classes compiled
# from COMPILE (sources, compiled against BASE_JAR; they replace the classes of the same name).
#   cmake -DJAR=... -DJAVAC=... -DBASE_JAR=... -DOUTPUT=... -DSTAGING=...
#         [-DREMOVE=a;b] [-DADD_DIR=dir] [-DCOMPILE=a.java;b.java] -P MakeVariantJar.cmake

foreach(required JAR BASE_JAR OUTPUT STAGING)
  if(NOT DEFINED ${required})
    message(FATAL_ERROR "MakeVariantJar: ${required} is not set")
  endif()
endforeach()

function(run)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "MakeVariantJar: '${ARGN}' failed (${result})")
  endif()
endfunction()

file(REMOVE_RECURSE "${STAGING}")
file(MAKE_DIRECTORY "${STAGING}")
execute_process(COMMAND "${JAR}" --extract --file "${BASE_JAR}" WORKING_DIRECTORY "${STAGING}"
  RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "MakeVariantJar: cannot extract ${BASE_JAR}")
endif()

# jar writes its own manifest.
file(REMOVE_RECURSE "${STAGING}/META-INF")

foreach(entry IN LISTS REMOVE)
  if(NOT EXISTS "${STAGING}/${entry}")
    message(FATAL_ERROR "MakeVariantJar: ${BASE_JAR} has no ${entry} to remove")
  endif()
  file(REMOVE "${STAGING}/${entry}")
endforeach()

if(ADD_DIR)
  file(COPY "${ADD_DIR}/" DESTINATION "${STAGING}")
endif()

if(COMPILE)
  run("${JAVAC}" --release 17 -encoding UTF-8 -classpath "${BASE_JAR}" -d "${STAGING}" ${COMPILE})
endif()

file(REMOVE "${OUTPUT}")
run("${JAR}" --create --file "${OUTPUT}" -C "${STAGING}" .)
