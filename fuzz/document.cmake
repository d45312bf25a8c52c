# Harnesses of the editor's files: "macros.dat" with the macro steps in it, and "hotkeys.dat".
qv_add_fuzzer(fuzz_macros SOURCES fuzz_macros.cpp LIBS qvcore)
qv_add_fuzzer(fuzz_hotkeys SOURCES fuzz_hotkeys.cpp LIBS qvcore)
# The recovery store's entries, which a crash or a full disk may have left damaged.
qv_add_fuzzer(fuzz_recoveryfile SOURCES fuzz_recoveryfile.cpp LIBS qvcore)
