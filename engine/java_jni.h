// The JNI backend of engine::java: static calls into an embedded JVM that has
// one jar on its class path. Built only where CMake found a JDK, which also
// defines SALON_HAVE_JNI (and SALON_ADS_JAR, the ads layer's jar) for code
// that links engine_jni.
//
// libjvm is loaded at run time, so a machine without a JVM still runs the
// game: it just gets no backend. A JVM can be created once per process; it
// lives until the process ends, and later backends share it.
#pragma once

#include <memory>
#include <string>

#include "engine/java.h"

namespace engine {

// A backend on the process's JVM, started on first use with `jar_path` as its
// class path. Null, with one logged message, when the jar is not a readable
// file, libjvm cannot be loaded, the JVM does not start, or the JVM already
// runs with another jar. `libjvm_path` defaults to the JVM found at build time.
std::unique_ptr<JavaBackend> make_jni_backend(const std::string& jar_path);
std::unique_ptr<JavaBackend> make_jni_backend(const std::string& jar_path,
                                              const std::string& libjvm_path);

// Lets the calling thread go from the process's JVM, if it runs. A helper
// thread that started the JVM calls it before it ends; calls from other
// threads attach them again by themselves.
void detach_from_jvm();

}  // namespace engine
