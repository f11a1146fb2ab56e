# Lean start-up: how tarvenna-table is built to start fast. A makefile or a script runs it once a
# table, so a short run is mostly the start of a process: the loader mapping and relocating the
# libraries, and the first touch of each page of the program. TARVENNA_LEAN_STARTUP=OFF builds it
# as any other program (a toolchain without a static C++ library, or to compare).
#
# What each flag buys:
# -ffunction-sections -fdata-sections  a section for each function and object, in every library of
#     the project, since the program's code lies in the layers' libraries; without them the
#     linker can only keep or drop whole object files.
# -Wl,--gc-sections  the program keeps only the sections it reaches, of its own code and of the C++
#     library's: fewer pages of code to fault in at start, each about a microsecond in a virtual
#     machine.
# -static-libstdc++ -static-libgcc  the program carries its own C++ and GCC runtime, so a run
#     loads no library but libc and libm, and the loader maps and relocates nothing else. The
#     formula parser, muParser among it, is built in too (engine/formula/).
# -Wl,--exclude-libs,ALL  the runtime carried in is exported to nothing, even where a library the
#     program loads (a sanitizer's runtime) defines the same name.
# -fuse-ld=lld  where the compiler can use it. Taken for the order file below; without one it
#     starts the program no faster than GNU ld (1.22 against 1.20 ms a --version, 3,000 runs of
#     each) and links it in about two thirds of the time.
# -Wl,--build-id=sha1  with lld, the 20-byte build id GNU ld writes rather than lld's 8-byte one,
#     so the program names its debug file as every other Debian program does.
#
# A symbol order file, which laid out first the code short runs use, was dropped: it decayed
# silently as the code changed (a clang build found 903 of its 1,108 names), tied the build to one
# linker, and bought 5 to 13% of about a millisecond.

option(TARVENNA_LEAN_STARTUP
       "Link tarvenna-table to start fast: its own C++ runtime, no unused code, lld" ON)

if(TARVENNA_LEAN_STARTUP)
    add_compile_options(-ffunction-sections -fdata-sections)
    include(CheckLinkerFlag)
    check_linker_flag(CXX -fuse-ld=lld TARVENNA_HAVE_LLD)
endif()

# Links the program target as above; with TARVENNA_LEAN_STARTUP off, as any other.
function(tarvenna_lean_startup target)
    if(NOT TARVENNA_LEAN_STARTUP)
        return()
    endif()
    target_link_options(${target} PRIVATE -static-libstdc++ -static-libgcc -Wl,--gc-sections
                        -Wl,--exclude-libs,ALL)
    if(TARVENNA_HAVE_LLD)
        target_link_options(${target} PRIVATE -fuse-ld=lld -Wl,--build-id=sha1)
    endif()
endfunction()
