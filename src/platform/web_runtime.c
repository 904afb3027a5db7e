/* What the C++ runtime of a program with threads provides and Debian's single-threaded build for WebAssembly
 * leaves out. The module has one thread, which never ends (the host keeps the instance, or drops it whole), so the
 * destructors of its thread_local objects never have to run: registering one is a success that does nothing. */
int __cxa_thread_atexit(void (*destructor)(void*), void* object, void* dso) {
  (void)destructor;
  (void)object;
  (void)dso;
  return 0;
}
