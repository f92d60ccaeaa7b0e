/*
 * Registers a method table on a class looked up by name and folds failures into -1.
 */
#include "platform/JniRegister.h"

namespace orvik {
namespace platform {

int jniRegisterNativeMethods(JNIEnv* env, const char* className,
                             const JNINativeMethod* methods, int numMethods) {
  if (!env || !className || (!methods && numMethods > 0) || numMethods < 0) return -1;
  jclass clazz = env->FindClass(className);
  if (!clazz) return -1;
  jint result = env->RegisterNatives(clazz, methods, numMethods);
  // JNI allows this call even while an exception from RegisterNatives is pending.
  env->DeleteLocalRef(clazz);
  return result < 0 ? -1 : 0;
}

}  // namespace platform
}  // namespace orvik
