# The Java side of the ads layer (a jar) and the JNI backend of engine::java.
# Both need a JDK; without one the game builds and runs without ads.
#
# Provides, when a JDK is found:
#   plomero_ads      the jar; its path is in SALON_ADS_JAR
#   engine_jni       static library with engine/java_jni.cpp; linking it
#                    defines SALON_HAVE_JNI=1 and SALON_ADS_JAR="<path>"
# tests_java links engine_jni when both exist.

find_package(Java COMPONENTS Development)
find_package(JNI COMPONENTS JVM)

set(SALON_HAVE_JNI OFF)
if(Java_FOUND AND JNI_FOUND)
  include(UseJava)
  # An older class-file version than the compiler's own, so a newer javac
  # next to an older JVM still gives a jar it can load.
  set(CMAKE_JAVA_COMPILE_FLAGS --release 11 -Xlint:all -Werror)
  file(GLOB_RECURSE SALON_ADS_JAVA_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/ads/*.java)
  add_jar(plomero_ads SOURCES ${SALON_ADS_JAVA_SOURCES} OUTPUT_DIR ${CMAKE_BINARY_DIR}/ads)
  get_target_property(SALON_ADS_JAR plomero_ads JAR_FILE)

  # libjvm is opened at run time (dlopen), not linked: a machine without a
  # JVM must still start the game.
  add_library(engine_jni STATIC ${CMAKE_SOURCE_DIR}/engine/java_jni.cpp)
  target_include_directories(engine_jni PRIVATE ${JNI_INCLUDE_DIRS})
  target_link_libraries(engine_jni PUBLIC engine PRIVATE ${CMAKE_DL_LIBS})
  target_compile_definitions(engine_jni
    PRIVATE SALON_LIBJVM="${JAVA_JVM_LIBRARY}"
    PUBLIC SALON_HAVE_JNI=1 SALON_ADS_JAR="${SALON_ADS_JAR}")
  add_dependencies(engine_jni plomero_ads)
  set(SALON_HAVE_JNI ON)
  message(STATUS "JNI backend: ${JAVA_JVM_LIBRARY}; ads jar: ${SALON_ADS_JAR}")

  # The test programs are made after this file is read.
  function(salon_link_java_tests)
    if(TARGET tests_java)
      target_link_libraries(tests_java PRIVATE engine_jni)
    endif()
  endfunction()
  cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL salon_link_java_tests)
else()
  message(STATUS "No JDK found: building without the JNI backend and the ads jar "
                 "(install default-jdk-headless, as scripts/setup does, for the ads)")
endif()
