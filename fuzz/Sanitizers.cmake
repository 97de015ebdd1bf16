# The fuzz build's instrumentation, for every layer of the game built after this file is
# included: libFuzzer's coverage, AddressSanitizer and UndefinedBehaviorSanitizer (with the
# float-to-integer overflow check that -fsanitize=undefined leaves out), each report fatal.
# The check of calls through function pointers of the wrong type is left out: clang 14 fails to
# compile the game's coroutines with it and the coverage together ("Cannot represent a difference
# across sections").
add_compile_options(-fsanitize=fuzzer-no-link,address,undefined,float-cast-overflow -fno-sanitize=function
                    -fno-sanitize-recover=all -fno-omit-frame-pointer -g)
add_link_options(-fsanitize=address,undefined,float-cast-overflow)
