// Registration of native methods on a Java class.
//
// Android's libnativehelper offers jniRegisterNativeMethods; the library
// needs only its contract, so it carries its own: find the class by its
// binary name ("com/orvik/OrvikCore"), register the table on it, answer 0, or
// a negative value when the class is missing or a method does not match its
// declaration (the JVM's exception is then left pending for the loader to
// report).
#pragma once

#include <jni.h>

namespace orvik {
namespace platform {

int jniRegisterNativeMethods(JNIEnv* env, const char* className,
                             const JNINativeMethod* methods, int numMethods);

}  // namespace platform
}  // namespace orvik
