#include "engine/java_jni.h"

#include <dlfcn.h>
#include <jni.h>

#include <filesystem>
#include <set>
#include <string_view>
#include <vector>

#include "engine/log.h"

#ifndef SALON_LIBJVM
#define SALON_LIBJVM "libjvm.so"
#endif

namespace engine {

namespace {

constexpr const char* kTag = "java";
constexpr std::string_view kVoid = "V";
constexpr std::string_view kString = "Ljava/lang/String;";

using CreateJavaVM = jint (*)(JavaVM**, void**, void*);

// The one JVM of the process and the jar it was started with.
struct ProcessJvm {
  JavaVM* vm = nullptr;
  std::string jar;
};

ProcessJvm& process_jvm() {
  static ProcessJvm jvm;
  return jvm;
}

// The number of parameters of "(I…I)R" when every one is an int and R is
// `result`; nothing for any other shape, which this backend cannot pass.
std::optional<std::size_t> int_parameter_count(std::string_view signature,
                                               std::string_view result) {
  if (signature.empty() || signature.front() != '(') return std::nullopt;
  const std::size_t close = signature.find(')');
  if (close == std::string_view::npos || signature.substr(close + 1) != result) {
    return std::nullopt;
  }
  for (std::size_t i = 1; i < close; ++i) {
    if (signature[i] != 'I') return std::nullopt;
  }
  return close - 1;
}

void append_utf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

// JNI's own "UTF" is modified UTF-8 (NUL as two bytes, surrogates encoded one
// by one), so the text is read as UTF-16 and converted here. A lone
// surrogate becomes U+FFFD.
std::string to_utf8(JNIEnv* env, jstring text) {
  const jsize length = env->GetStringLength(text);
  std::vector<jchar> units(static_cast<std::size_t>(length));
  if (length > 0) env->GetStringRegion(text, 0, length, units.data());
  std::string out;
  out.reserve(units.size());
  for (std::size_t i = 0; i < units.size(); ++i) {
    const char32_t u = units[i];
    if (u >= 0xD800 && u <= 0xDBFF && i + 1 < units.size() && units[i + 1] >= 0xDC00 &&
        units[i + 1] <= 0xDFFF) {
      append_utf8(out, 0x10000 + ((u - 0xD800) << 10) + (units[i + 1] - 0xDC00));
      ++i;
    } else if (u >= 0xD800 && u <= 0xDFFF) {
      append_utf8(out, 0xFFFD);
    } else {
      append_utf8(out, u);
    }
  }
  return out;
}

class JniBackend final : public JavaBackend {
 public:
  explicit JniBackend(JavaVM* vm) : vm_(vm) {}

  bool call_void(const std::string& class_path, const std::string& method,
                 const std::string& signature, const std::vector<int>& args) override {
    Target t;
    if (!find(class_path, method, signature, kVoid, args, t)) return false;
    t.env->CallStaticVoidMethodA(t.cls, t.method, t.args.data());
    clear_thrown(t.env, class_path, method, signature);
    t.env->DeleteLocalRef(t.cls);
    return true;
  }

  std::optional<std::string> call_string(const std::string& class_path,
                                         const std::string& method,
                                         const std::string& signature,
                                         const std::vector<int>& args) override {
    Target t;
    if (!find(class_path, method, signature, kString, args, t)) return std::nullopt;
    auto result =
        static_cast<jstring>(t.env->CallStaticObjectMethodA(t.cls, t.method, t.args.data()));
    std::optional<std::string> text;
    if (!clear_thrown(t.env, class_path, method, signature) && result != nullptr) {
      text = to_utf8(t.env, result);
    }
    if (result != nullptr) t.env->DeleteLocalRef(result);
    t.env->DeleteLocalRef(t.cls);
    return text;
  }

 private:
  struct Target {
    JNIEnv* env = nullptr;
    jclass cls = nullptr;  // a local reference: the caller deletes it
    jmethodID method = nullptr;
    std::vector<jvalue> args;
  };

  // The engine has one thread, but a call from another one must not use a
  // JNIEnv that belongs to a different thread.
  JNIEnv* env() {
    JNIEnv* env = nullptr;
    const jint rc = vm_->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_8);
    if (rc == JNI_EDETACHED &&
        vm_->AttachCurrentThreadAsDaemon(reinterpret_cast<void**>(&env), nullptr) != JNI_OK) {
      return nullptr;
    }
    return rc == JNI_OK || rc == JNI_EDETACHED ? env : nullptr;
  }

  // Looks up a static method. False, with any Java exception cleared and one
  // message per method, when the class or method is missing or the signature
  // is not one this backend can call with these arguments.
  bool find(const std::string& class_path, const std::string& method,
            const std::string& signature, std::string_view result, const std::vector<int>& args,
            Target& t) {
    const std::string name = class_path + "." + method + signature;
    const auto params = int_parameter_count(signature, result);
    if (!params || *params != args.size()) {
      report_once(name, std::string("does not match a call with ") +
                            std::to_string(args.size()) + " int argument(s) and " +
                            (result == kVoid ? "no result" : "a String result") +
                            "; the call does nothing");
      return false;
    }
    t.env = env();
    if (t.env == nullptr) {
      report_once(name, "cannot be called: this thread has no JVM attached");
      return false;
    }
    t.cls = t.env->FindClass(class_path.c_str());
    if (t.cls == nullptr) {
      t.env->ExceptionClear();
      report_once(name, "not found (no such class); the call does nothing");
      return false;
    }
    t.method = t.env->GetStaticMethodID(t.cls, method.c_str(), signature.c_str());
    if (t.method == nullptr) {
      t.env->ExceptionClear();
      t.env->DeleteLocalRef(t.cls);
      t.cls = nullptr;
      report_once(name, "not found (no such static method); the call does nothing");
      return false;
    }
    t.args.resize(args.size());
    for (std::size_t i = 0; i < args.size(); ++i) t.args[i].i = static_cast<jint>(args[i]);
    return true;
  }

  // True when the call threw; the exception is cleared so the next call works.
  bool clear_thrown(JNIEnv* env, const std::string& class_path, const std::string& method,
                    const std::string& signature) {
    if (!env->ExceptionCheck()) return false;
    env->ExceptionClear();
    report_once(class_path + "." + method + signature, "threw an exception");
    return true;
  }

  // A method the game calls every second must not flood the log.
  void report_once(const std::string& name, const std::string& what) {
    if (reported_.insert(name + what).second) log_warning(kTag, name + " " + what);
  }

  JavaVM* vm_;
  std::set<std::string> reported_;
};

}  // namespace

std::unique_ptr<JavaBackend> make_jni_backend(const std::string& jar_path) {
  return make_jni_backend(jar_path, SALON_LIBJVM);
}

std::unique_ptr<JavaBackend> make_jni_backend(const std::string& jar_path,
                                              const std::string& libjvm_path) {
  namespace fs = std::filesystem;
  std::error_code ec;
  if (jar_path.empty() || !fs::is_regular_file(jar_path, ec)) {
    log_warning(kTag, "no jar at \"" + jar_path + "\": Java calls will find no method");
    return nullptr;
  }
  const std::string jar = fs::weakly_canonical(jar_path, ec).string();
  // The class path is a ':'-separated list: such a name would add entries.
  if (jar.find(':') != std::string::npos) {
    log_warning(kTag, "the jar path \"" + jar +
                          "\" holds ':' and cannot be a class path: Java calls will find no method");
    return nullptr;
  }

  void* libjvm = dlopen(libjvm_path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (libjvm == nullptr) {
    const char* why = dlerror();
    log_warning(kTag, "no JVM: cannot load \"" + libjvm_path + "\" (" +
                          (why ? why : "unknown error") +
                          "): Java calls will find no method. Install a Java runtime (Debian "
                          "package default-jdk-headless, which scripts/setup installs)");
    return nullptr;
  }

  ProcessJvm& process = process_jvm();
  if (process.vm != nullptr) {
    dlclose(libjvm);  // only drops the reference taken above
    if (process.jar == jar) return std::make_unique<JniBackend>(process.vm);
    log_warning(kTag, "the JVM already runs with \"" + process.jar + "\" and cannot load \"" +
                          jar + "\": Java calls will find no method");
    return nullptr;
  }

  auto create = reinterpret_cast<CreateJavaVM>(dlsym(libjvm, "JNI_CreateJavaVM"));
  if (create == nullptr) {
    dlclose(libjvm);
    log_warning(kTag, "\"" + libjvm_path +
                          "\" has no JNI_CreateJavaVM: Java calls will find no method");
    return nullptr;
  }

  std::string class_path = "-Djava.class.path=" + jar;
  std::string no_signals = "-Xrs";  // leave Ctrl-C and friends to the host
  std::string small_heap = "-Xmx64m";
  std::string serial_gc = "-XX:+UseSerialGC";
  JavaVMOption options[] = {{class_path.data(), nullptr},
                            {no_signals.data(), nullptr},
                            {small_heap.data(), nullptr},
                            {serial_gc.data(), nullptr}};
  JavaVMInitArgs init{};
  init.version = JNI_VERSION_1_8;
  init.nOptions = static_cast<jint>(std::size(options));
  init.options = options;
  init.ignoreUnrecognized = JNI_FALSE;

  JavaVM* vm = nullptr;
  JNIEnv* env = nullptr;
  const jint rc = create(&vm, reinterpret_cast<void**>(&env), &init);
  if (rc != JNI_OK || vm == nullptr) {
    // libjvm stays loaded: a JVM that failed half-way may still hold threads.
    log_warning(kTag, "the JVM did not start (error " + std::to_string(rc) +
                          "): Java calls will find no method");
    return nullptr;
  }
  // The JVM and libjvm stay until the process ends: a JVM cannot be created
  // twice in one process.
  process.vm = vm;
  process.jar = jar;
  return std::make_unique<JniBackend>(vm);
}

void detach_from_jvm() {
  if (JavaVM* vm = process_jvm().vm) vm->DetachCurrentThread();
}

}  // namespace engine
