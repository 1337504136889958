// The Java VM in a sanitizer build: it catches its own memory faults (SIGSEGV, for null
// checks and safepoints) and keeps what it allocates until the process ends. The address
// sanitizer leaves the first to it, and the leak checker overlooks what the VM holds while
// still checking everything the bridge allocates. Read by the sanitizers at start-up;
// options given in the environment come on top.
extern "C" {

const char* __asan_default_options() {
    return "handle_segv=0:allow_user_segv_handler=1";
}

const char* __lsan_default_suppressions() {
    return "leak:libjvm.so\n"
           "leak:libjli.so\n"
           "leak:libjava.so\n";
}
}
